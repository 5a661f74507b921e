#include "mdzt.h"
#include "ui_mdzt.h"

TmdztForm *mdztForm = nullptr;

TmdztForm::TmdztForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TmdztForm)
{
    ui->setupUi(this);
}

TmdztForm::~TmdztForm()
{
    delete ui;
}

bool TmdztForm::PrepareForLaunch()
{
    return true;
}
