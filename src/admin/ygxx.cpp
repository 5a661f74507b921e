#include "ygxx.h"
#include "ui_ygxx.h"

TygxxForm *ygxxForm = nullptr;

TygxxForm::TygxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygxxForm)
{
    ui->setupUi(this);
}

TygxxForm::~TygxxForm()
{
    delete ui;
}
