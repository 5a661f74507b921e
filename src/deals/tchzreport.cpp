#include "tchzreport.h"
#include "ui_tchzreport.h"

TtchzreportForm *tchzreportForm = nullptr;

TtchzreportForm::TtchzreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtchzreportForm)
{
    ui->setupUi(this);
}

TtchzreportForm::~TtchzreportForm()
{
    delete ui;
}
