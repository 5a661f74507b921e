#include "htyb.h"
#include "ui_htyb.h"

ThtybForm *htybForm = nullptr;

ThtybForm::ThtybForm(QWidget *parent) : ui::Form(parent), ui(new Ui::ThtybForm)
{
    ui->setupUi(this);
}

ThtybForm::~ThtybForm()
{
    delete ui;
}

bool ThtybForm::PrepareForLaunch()
{
    return true;
}
