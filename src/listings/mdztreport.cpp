#include "mdztreport.h"
#include "ui_mdztreport.h"

TmdztreportForm *mdztreportForm = nullptr;

TmdztreportForm::TmdztreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TmdztreportForm)
{
    ui->setupUi(this);
}

TmdztreportForm::~TmdztreportForm()
{
    delete ui;
}
