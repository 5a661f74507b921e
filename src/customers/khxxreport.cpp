#include "khxxreport.h"
#include "ui_khxxreport.h"

TkhxxreportForm *khxxreportForm = nullptr;

TkhxxreportForm::TkhxxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhxxreportForm)
{
    ui->setupUi(this);
}

TkhxxreportForm::~TkhxxreportForm()
{
    delete ui;
}
