#include "ygxxreport.h"
#include "ui_ygxxreport.h"

TygxxreportForm *ygxxreportForm = nullptr;

TygxxreportForm::TygxxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygxxreportForm)
{
    ui->setupUi(this);
}

TygxxreportForm::~TygxxreportForm()
{
    delete ui;
}
