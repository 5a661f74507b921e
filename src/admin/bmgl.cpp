#include "bmgl.h"
#include "ui_bmgl.h"
#include "bmxx.h"
#include "ui_bmxx.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

TbmglForm *bmglForm = nullptr;

TbmglForm::TbmglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbmglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_bmxx);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TbmglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TbmglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TbmglForm::SpeedButton3Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TbmglForm::SpeedButton2Click);
}

TbmglForm::~TbmglForm()
{
    delete ui;
}

void TbmglForm::LayoutDepartmentGrid()
{
    ui::DBGrid *grid = ui->DBGrid1;
    grid->centreTitles();
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 160);
}

void TbmglForm::FormClose()
{
    tolvanerDMForm->ADODS_bmxx->close();
}

void TbmglForm::SpeedButton1Click()
{
    Ui::TbmxxForm *d = bmxxForm->ui;
    d->Edit1->clear();
    d->Edit2->clear();
    d->Edit1->setEnabled(true);
    bmxxForm->AddMode = true;
    bmxxForm->ShowModal();
}

void TbmglForm::SpeedButton2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_bmxx;
    if (!ds->active() || ds->isEmpty())
        return;
    Ui::TbmxxForm *d = bmxxForm->ui;
    d->Edit1->setText(ds->fieldByName(QStringLiteral("部门编号")).asString());
    d->Edit2->setText(ds->fieldByName(QStringLiteral("部门名称")).asString());
    d->Edit1->setEnabled(false);
    bmxxForm->AddMode = false;
    bmxxForm->ShowModal();
}

void TbmglForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_bmxx;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    ds->deleteRecord();
}
