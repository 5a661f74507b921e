#include "czysz.h"
#include "ui_czysz.h"

TczszForm *czszForm = nullptr;

TczszForm::TczszForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TczszForm)
{
    ui->setupUi(this);
}

TczszForm::~TczszForm()
{
    delete ui;
}

bool TczszForm::PrepareForLaunch()
{
    return true;
}
