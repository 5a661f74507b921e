#include "khcx.h"
#include "ui_khcx.h"

TkhcxForm *khcxForm = nullptr;

TkhcxForm::TkhcxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhcxForm)
{
    ui->setupUi(this);
}

TkhcxForm::~TkhcxForm()
{
    delete ui;
}

void TkhcxForm::FormCreate()
{
}
