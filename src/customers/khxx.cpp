#include "khxx.h"
#include "ui_khxx.h"

TkhxxForm *khxxForm = nullptr;

TkhxxForm::TkhxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhxxForm)
{
    ui->setupUi(this);
}

TkhxxForm::~TkhxxForm()
{
    delete ui;
}

void TkhxxForm::FormCreate()
{
}

bool TkhxxForm::PrepareForLaunch()
{
    return true;
}
