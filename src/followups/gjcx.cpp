#include "gjcx.h"
#include "ui_gjcx.h"

TgjcxForm *gjcxForm = nullptr;

TgjcxForm::TgjcxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TgjcxForm)
{
    ui->setupUi(this);
}

TgjcxForm::~TgjcxForm()
{
    delete ui;
}

bool TgjcxForm::PrepareForLaunch()
{
    return true;
}
