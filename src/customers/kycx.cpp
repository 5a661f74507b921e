#include "kycx.h"
#include "ui_kycx.h"

TkycxForm *kycxForm = nullptr;

TkycxForm::TkycxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkycxForm)
{
    ui->setupUi(this);
}

TkycxForm::~TkycxForm()
{
    delete ui;
}

void TkycxForm::FormCreate()
{
}

bool TkycxForm::PrepareForLaunch()
{
    return true;
}
