#include "ysgc.h"
#include "ui_ysgc.h"

TysgcForm *ysgcForm = nullptr;

TysgcForm::TysgcForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TysgcForm)
{
    ui->setupUi(this);
}

TysgcForm::~TysgcForm()
{
    delete ui;
}
