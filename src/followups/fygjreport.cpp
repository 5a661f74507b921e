#include "fygjreport.h"
#include "ui_fygjreport.h"

TfygjreportForm *fygjreportForm = nullptr;

TfygjreportForm::TfygjreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfygjreportForm)
{
    ui->setupUi(this);
}

TfygjreportForm::~TfygjreportForm()
{
    delete ui;
}

void PrintFollowUpReport(db::Dataset *, const QString &)
{
}
