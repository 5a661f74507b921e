#include "fycx.h"
#include "ui_fycx.h"

TfycxForm *fycxForm = nullptr;

TfycxForm::TfycxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfycxForm)
{
    ui->setupUi(this);
}

TfycxForm::~TfycxForm()
{
    delete ui;
}

bool TfycxForm::PrepareForLaunch()
{
    return true;
}
