#include "bmxx.h"
#include "ui_bmxx.h"

TbmxxForm *bmxxForm = nullptr;

TbmxxForm::TbmxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbmxxForm)
{
    ui->setupUi(this);
}

TbmxxForm::~TbmxxForm()
{
    delete ui;
}
