#include "sjql.h"
#include "ui_sjql.h"

TsjqlForm *sjqlForm = nullptr;

TsjqlForm::TsjqlForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TsjqlForm)
{
    ui->setupUi(this);
}

TsjqlForm::~TsjqlForm()
{
    delete ui;
}

bool TsjqlForm::PrepareForLaunch()
{
    return true;
}
