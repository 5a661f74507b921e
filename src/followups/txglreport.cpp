#include "txglreport.h"
#include "ui_txglreport.h"

TtxglreportForm *txglreportForm = nullptr;

TtxglreportForm::TtxglreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtxglreportForm)
{
    ui->setupUi(this);
}

TtxglreportForm::~TtxglreportForm()
{
    delete ui;
}
