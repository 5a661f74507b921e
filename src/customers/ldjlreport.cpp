#include "ldjlreport.h"
#include "ui_ldjlreport.h"

TldjlreportForm *ldjlreportForm = nullptr;

TldjlreportForm::TldjlreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TldjlreportForm)
{
    ui->setupUi(this);
}

TldjlreportForm::~TldjlreportForm()
{
    delete ui;
}
