#include "tcmxreport.h"
#include "ui_tcmxreport.h"

TtcmxreportForm *tcmxreportForm = nullptr;

TtcmxreportForm::TtcmxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtcmxreportForm)
{
    ui->setupUi(this);
}

TtcmxreportForm::~TtcmxreportForm()
{
    delete ui;
}
