#include "khgl.h"
#include "ui_khgl.h"

TkhglForm *khglForm = nullptr;

TkhglForm::TkhglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhglForm)
{
    ui->setupUi(this);
}

TkhglForm::~TkhglForm()
{
    delete ui;
}

bool TkhglForm::PrepareForLaunch()
{
    return true;
}
