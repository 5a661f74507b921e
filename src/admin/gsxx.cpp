#include "gsxx.h"
#include "ui_gsxx.h"

TgsxxForm *gsxxForm = nullptr;

TgsxxForm::TgsxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TgsxxForm)
{
    ui->setupUi(this);
}

TgsxxForm::~TgsxxForm()
{
    delete ui;
}

bool TgsxxForm::PrepareForLaunch()
{
    return true;
}
