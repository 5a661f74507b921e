#include "xzhtwb.h"
#include "ui_xzhtwb.h"

TxzhtwbForm *xzhtwbForm = nullptr;

TxzhtwbForm::TxzhtwbForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxzhtwbForm)
{
    ui->setupUi(this);
}

TxzhtwbForm::~TxzhtwbForm()
{
    delete ui;
}
