/*
 * Lists the departments in a grid and hands adding and changing to bmxxForm, while deleting is
 * done here. The grid is bound to the data module's ADODS_bmxx, the same dataset bmxxForm closes
 * and reopens around its write, so a saved change shows without a refresh here. PrepareForLaunch
 * opens that dataset and FormClose closes it.
 */
#include "bmgl.h"
#include "ui_bmgl.h"
#include "bmxx.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ui::Instance<TbmglForm> bmglForm;

TbmglForm::TbmglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbmglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_bmxx);
    ui->DBGrid1->setColumnLayout({true, {{QStringLiteral("部门编号"), 100}, {QStringLiteral("部门名称"), 160}}});

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TbmglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TbmglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TbmglForm::SpeedButton3Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TbmglForm::SpeedButton2Click);
}

TbmglForm::~TbmglForm()
{
    delete ui;
}

bool TbmglForm::PrepareForLaunch()
{
    tolvanerDMForm->ADODS_bmxx->open();
    return true;
}

void TbmglForm::FormClose()
{
    tolvanerDMForm->ADODS_bmxx->close();
}

void TbmglForm::SpeedButton1Click()
{
    bmxxForm->OpenForAdd();
}

void TbmglForm::SpeedButton2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_bmxx;
    // A double click on an empty grid also ends up here, so there may be no current row to read
    // the number from.
    if (!ds->active() || ds->isEmpty())
        return;
    bmxxForm->OpenForEdit(ds->fieldByName(QStringLiteral("部门编号")).asString());
}

void TbmglForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_bmxx;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // Read before the delete, since afterwards this row is no longer there to give its name to the
    // notice.
    const QString name = ds->fieldByName(QStringLiteral("部门名称")).asString();
    ds->deleteRecord();
    ds->connection()->notices()->removed(db::Entity::Department, name);
}
