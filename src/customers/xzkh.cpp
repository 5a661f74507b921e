#include "xzkh.h"
#include "ui_xzkh.h"

TxzkhForm *xzkhForm = nullptr;

TxzkhForm::TxzkhForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxzkhForm)
{
    ui->setupUi(this);
}

TxzkhForm::~TxzkhForm()
{
    delete ui;
}
