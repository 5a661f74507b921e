#include "databackup.h"
#include "ui_databackup.h"

TbackupForm *backupForm = nullptr;

TbackupForm::TbackupForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbackupForm)
{
    ui->setupUi(this);
}

TbackupForm::~TbackupForm()
{
    delete ui;
}

bool TbackupForm::PrepareForLaunch()
{
    return true;
}
