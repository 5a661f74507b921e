/*
 * Shows the contract templates in a modal window and opens the document of the current row.
 * OpenTemplates reloads the dataset and blocks in ShowModal until the window closes; meanwhile the
 * button and the double click share BitBtn1Click, which takes the path from the dataset's current
 * row. The dataset belongs to tolvanerDMForm, and FormClose closes it again.
 */
#include "xzhtwb.h"
#include "ui_xzhtwb.h"
#include "admin/htyb.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"

ui::Instance<TxzhtwbForm> xzhtwbForm;

namespace {

db::Dataset *templates() { return tolvanerDMForm->ADODS_htyb; }

// Titles centred, the key hidden.
ui::GridLayout templateLayout()
{
    ui::GridLayout l;
    l.columns.emplace_back(QStringLiteral("编号"), 0, true);
    l.columns.emplace_back(QStringLiteral("合同名称"), 140);
    l.columns.emplace_back(QStringLiteral("存放路径"), 450);
    return l;
}

} // namespace

TxzhtwbForm::TxzhtwbForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxzhtwbForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(templates());
    ui->DBGrid1->setColumnLayout(templateLayout());
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TxzhtwbForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TxzhtwbForm::BitBtn2Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TxzhtwbForm::BitBtn1Click);
}

TxzhtwbForm::~TxzhtwbForm()
{
    delete ui;
}

void TxzhtwbForm::OpenTemplates(const QString &note)
{
    db::Dataset *ds = templates();
    // Closed first, so that the open starts a new read even if the shared dataset was left open.
    ds->close();
    ds->open();
    ui->Label1->setText(note);
    ShowModal();
}

void TxzhtwbForm::BitBtn1Click()
{
    db::Dataset *ds = templates();
    // A double click can arrive with no row to read, so an empty or closed list ends here without
    // opening anything.
    if (!ds->active() || ds->isEmpty())
        return;
    ThtybForm::OpenTemplateFile(ds->fieldByName(QStringLiteral("存放路径")).asString());
}

void TxzhtwbForm::BitBtn2Click()
{
    close();
}

void TxzhtwbForm::FormClose()
{
    templates()->close();
}
