#include "kygj.h"
#include "ui_kygj.h"

TkhgjForm *khgjForm = nullptr;

TkhgjForm::TkhgjForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhgjForm)
{
    ui->setupUi(this);
}

TkhgjForm::~TkhgjForm()
{
    delete ui;
}

bool TkhgjForm::PrepareForLaunch()
{
    return true;
}

bool TkhgjForm::ShowQueriedCustomer()
{
    return true;
}
