#include "fcxx.h"
#include "ui_fcxx.h"

TfcxxForm *fcxxForm = nullptr;

TfcxxForm::TfcxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfcxxForm)
{
    ui->setupUi(this);
}

TfcxxForm::~TfcxxForm()
{
    delete ui;
}

void TfcxxForm::FormCreate()
{
}
