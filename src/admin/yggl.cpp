/*
 * Lists the employees in a grid on the shared dataset ADODS_ygxx and starts searching, editing,
 * exporting and printing from it. PrepareForLaunch opens the dataset and FormClose closes it, and
 * the handlers in between rely on its current row or its filter. Adding and changing are left to
 * ygxxForm, departments to bmglForm; deleting is done here and followed by a notice.
 */
#include "yggl.h"
#include "ui_yggl.h"
#include "bmgl.h"
#include "ygxx.h"
#include "ygxxreport.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "report/listexport.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ui::Instance<TygglForm> ygglForm;

namespace {

// The employee layout: every title centred, widths by column.
ui::GridLayout employeeLayout()
{
    // Names and widths are paired by index: 员工编号 gets 70 and 备注, the last, gets 150. A new column
    // needs an entry in both arrays and a higher bound in the loop.
    const char *const names[13] = {"员工编号", "员工姓名", "性别", "联系电话", "所属部门", "就职日期", "籍贯",
                                   "学历", "婚姻状况", "出生日期", "身份证号", "住址", "备注"};
    const int widths[13] = {70, 70, 50, 90, 90, 70, 100, 70, 70, 70, 100, 100, 150};
    ui::GridLayout layout;
    for (int i = 0; i < 13; ++i)
        layout.columns.emplace_back(QString::fromUtf8(names[i]), widths[i]);
    return layout;
}

} // namespace

TygglForm::TygglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_ygxx);
    ui->DBGrid1->setColumnLayout(employeeLayout());

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TygglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TygglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TygglForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TygglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TygglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TygglForm::SpeedButton6Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TygglForm::BitBtn1Click);
    ui::searchOnEnter(ui->Edit1, ui->BitBtn1);
    // The double click shares the handler of the modify button, whose test for an empty list
    // covers both.
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TygglForm::SpeedButton2Click);
}

TygglForm::~TygglForm()
{
    delete ui;
}

QStringList TygglForm::SearchColumns()
{
    return {QStringLiteral("员工编号"), QStringLiteral("员工姓名"), QStringLiteral("联系电话"),
            QStringLiteral("所属部门"), QStringLiteral("身份证号"), QStringLiteral("籍贯"),
            QStringLiteral("住址")};
}

bool TygglForm::PrepareForLaunch()
{
    tolvanerDMForm->ADODS_ygxx->open();
    // FormClose has dropped the filter of the last showing, so the old search text is cleared too;
    // otherwise the box would name a search that is not applied.
    ui->Edit1->clear();
    return true;
}

void TygglForm::FormClose()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    // The filter belongs to the shared dataset and not to this window, so it is taken off before
    // the dataset is closed.
    ds->setFiltered(false);
    ds->close();
}

void TygglForm::SpeedButton1Click()
{
    ygxxForm->OpenForAdd();
}

void TygglForm::SpeedButton2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    if (!ds->active() || ds->isEmpty())
        return;
    // Only the number is passed; ygxxForm looks the record up again by it.
    ygxxForm->OpenForEdit(ds->fieldByName(QStringLiteral("员工编号")).asString());
}

void TygglForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // Kept before the delete, since the notice needs the number of a row that is then gone.
    const QString number = ds->fieldByName(QStringLiteral("员工编号")).asString();
    ds->deleteRecord();
    ds->connection()->notices()->removed(db::Entity::Employee, number);
}

void TygglForm::SpeedButton4Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("员工信息"));
}

void TygglForm::SpeedButton5Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    if (!ds->active())
        return;
    // The report works on the same dataset object as the grid. An empty list is not held back
    // here, only a closed one.
    ygxxreportForm->QuickRep1.print(ds);
}

void TygglForm::SpeedButton6Click()
{
    // Follows the same order as a launch: prepare first, and show only if that succeeded.
    if (bmglForm->PrepareForLaunch())
        bmglForm->ShowModal();
}

void TygglForm::BitBtn1Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    // The previous filter is switched off first, so each search starts from the whole list and
    // does not narrow the last result.
    ds->setFiltered(false);
    ui::QuickSearchFilter(ds, ui->Edit1->text(), SearchColumns());
}
