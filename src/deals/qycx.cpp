#include "qycx.h"
#include "ui_qycx.h"

TqycxForm *qycxForm = nullptr;

TqycxForm::TqycxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TqycxForm)
{
    ui->setupUi(this);
}

TqycxForm::~TqycxForm()
{
    delete ui;
}

bool TqycxForm::PrepareForLaunch()
{
    return true;
}
