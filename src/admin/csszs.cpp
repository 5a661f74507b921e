#include "csszs.h"
#include "ui_csszs.h"

TcsszsForm *csszsForm = nullptr;

TcsszsForm::TcsszsForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcsszsForm)
{
    ui->setupUi(this);
}

TcsszsForm::~TcsszsForm()
{
    delete ui;
}
