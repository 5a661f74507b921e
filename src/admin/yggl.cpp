#include "yggl.h"
#include "ui_yggl.h"

TygglForm *ygglForm = nullptr;

TygglForm::TygglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygglForm)
{
    ui->setupUi(this);
}

TygglForm::~TygglForm()
{
    delete ui;
}

bool TygglForm::PrepareForLaunch()
{
    return true;
}
