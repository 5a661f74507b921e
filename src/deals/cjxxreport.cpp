#include "cjxxreport.h"
#include "ui_cjxxreport.h"

TcjxxreportForm *cjxxreportForm = nullptr;

TcjxxreportForm::TcjxxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcjxxreportForm)
{
    ui->setupUi(this);
}

TcjxxreportForm::~TcjxxreportForm()
{
    delete ui;
}
