#include "sjys.h"
#include "ui_sjys.h"

TsjysForm *sjysForm = nullptr;

TsjysForm::TsjysForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TsjysForm)
{
    ui->setupUi(this);
}

TsjysForm::~TsjysForm()
{
    delete ui;
}

bool TsjysForm::PrepareForLaunch()
{
    return true;
}
