#include "khbmxx.h"
#include "ui_khbmxx.h"

TkhbmxxForm *khbmxxForm = nullptr;

TkhbmxxForm::TkhbmxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhbmxxForm)
{
    ui->setupUi(this);
}

TkhbmxxForm::~TkhbmxxForm()
{
    delete ui;
}
