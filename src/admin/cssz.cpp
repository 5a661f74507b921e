#include "cssz.h"
#include "ui_cssz.h"

TcsszForm *csszForm = nullptr;

TcsszForm::TcsszForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcsszForm)
{
    ui->setupUi(this);
}

TcsszForm::~TcsszForm()
{
    delete ui;
}

bool TcsszForm::PrepareForLaunch()
{
    return true;
}
