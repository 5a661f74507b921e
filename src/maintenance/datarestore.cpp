#include "datarestore.h"
#include "ui_datarestore.h"

TrestoreForm *restoreForm = nullptr;

TrestoreForm::TrestoreForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TrestoreForm)
{
    ui->setupUi(this);
}

TrestoreForm::~TrestoreForm()
{
    delete ui;
}

bool TrestoreForm::PrepareForLaunch()
{
    return true;
}
