/*
 * Manages operators and their rights in two linked grids. The left grid shows ADODS_gzry;
 * ShowOperatorRights reruns the query ADOQ_czqx for its current row to fill the right one. That
 * must be called after whatever may move or change the operator list, which is why launching,
 * clicking an operator and deleting one all end in it, and gzrysingleForm calls it after adding
 * one. A click on a right's granted cell is written at once, with no save step.
 */
#include "czysz.h"
#include "ui_czysz.h"
#include "gzrysingle.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/dbgrid.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

#include <QStyle>

ui::Instance<TczszForm> czszForm;

namespace {

// This column name is used on both datasets: it names the operator in the list and the owner of
// each rights row.
const QString kOperator = QStringLiteral("操作人员");
const QString kGranted = QStringLiteral("操作权限");

} // namespace

TczszForm::TczszForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TczszForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    QPalette blue = palette();
    blue.setColor(QPalette::Text, Qt::blue);
    for (ui::DBGrid *grid : {ui->DBGrid1, ui->DBGrid2}) {
        grid->setPalette(blue);
        grid->setCellSelection(true);
    }
    ui->DBGrid1->setColumnLayout({true, {{kOperator, 80}}});
    ui->DBGrid2->setColumnLayout({true,
                                  {{kOperator, 0, true},
                                   {QStringLiteral("系统功能类别"), 122},
                                   {QStringLiteral("系统功能名称"), 150},
                                   {kGranted, 80}}});
    // Column 3 is the kGranted column of the layout above, counting from 0.
    ui->DBGrid2->setBooleanColumn(3);
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_gzry);
    ui->DBGrid2->setDataset(tolvanerDMForm->ADOQ_czqx);

    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TczszForm::DBGrid1CellClick);
    ui::on(ui->DBGrid2, &ui::DBGrid::CellClick, this, &TczszForm::DBGrid2CellClick);
    ui::on(ui->BitBtn1, &QToolButton::clicked, this, &TczszForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QToolButton::clicked, this, &TczszForm::BitBtn2Click);
}

TczszForm::~TczszForm()
{
    delete ui;
}

void TczszForm::ShowOperatorRights()
{
    db::Dataset *ops = tolvanerDMForm->ADODS_gzry;
    db::Dataset *rights = tolvanerDMForm->ADOQ_czqx;
    // The query is closed, given its new operator and opened again, so the rows are those of the
    // new parameter.
    rights->close();
    const bool none = !ops->active() || ops->isEmpty();
    // With no current operator there is no name to read, so ui::NoRowKey stands in as the key.
    rights->setParam(QStringLiteral("czry"), none ? ui::NoRowKey : ops->fieldByName(kOperator).asString());
    rights->open();
}

bool TczszForm::PrepareForLaunch()
{
    tolvanerDMForm->ADODS_gzry->open();
    ShowOperatorRights();
    return true;
}

void TczszForm::FormClose()
{
    tolvanerDMForm->ADOQ_czqx->close();
    tolvanerDMForm->ADODS_gzry->close();
}

void TczszForm::DBGrid1CellClick()
{
    db::Dataset *ops = tolvanerDMForm->ADODS_gzry;
    if (!ops->active() || ops->isEmpty())
        return;
    ShowOperatorRights();
}

void TczszForm::DBGrid2CellClick()
{
    db::Dataset *rights = tolvanerDMForm->ADOQ_czqx;
    if (!rights->active() || rights->isEmpty())
        return;
    const QModelIndex cell = ui->DBGrid2->currentIndex();
    // The grid's column number is used as the dataset's field number, so both must keep the same
    // order. Clicks on the category or function name stop here.
    if (!cell.isValid() || rights->fieldName(cell.column()) != kGranted)
        return;
    // The row is written by its own rowid: exactly this right changes.
    const bool granted = rights->fieldByName(kGranted).asBoolean();
    // The value was read before editing and its opposite is posted. If that fails, the pending
    // edit is dropped, so the next click starts from the stored value.
    try {
        rights->edit();
        rights->setFieldValue(kGranted, !granted);
        rights->post();
    } catch (...) {
        rights->cancel();
        throw;
    }
    rights->connection()->notices()->modified(db::Entity::Right,
                                              rights->fieldByName(kOperator).asString());
}

void TczszForm::BitBtn1Click()
{
    gzrysingleForm->OpenForAdd();
}

void TczszForm::BitBtn2Click()
{
    db::Dataset *ops = tolvanerDMForm->ADODS_gzry;
    if (!ops->active() || ops->isEmpty())
        return;
    if (ui::showMessage(QStringLiteral("确定删除该操作人员吗？"), ui::MsgIcon::Question, ui::MsgButtons::OkCancel,
                        QStringLiteral("删除"))
        != ui::MsgResult::Ok)
        return;
    // Kept before the delete: the rights rows, the notices and the row itself all depend on this
    // name, and the current row changes once he is removed.
    const QString name = ops->fieldByName(kOperator).asString();
    db::Connection *conn = ops->connection();
    {
        // His rights rows and he go together, or neither does.
        db::Transaction t(conn);
        conn->exec(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"),
                   {{QStringLiteral("czry"), name}});
        ops->deleteRecord();
        conn->notices()->removed(db::Entity::Right, name);
        conn->notices()->removed(db::Entity::Operator, name);
        t.commit();
    }
    // The list now stands on another operator or is empty, so the rights grid is refilled to
    // match.
    ShowOperatorRights();
}
