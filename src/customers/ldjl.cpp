#include "ldjl.h"
#include "ui_ldjl.h"

TldjlForm *ldjlForm = nullptr;

TldjlForm::TldjlForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TldjlForm)
{
    ui->setupUi(this);
}

TldjlForm::~TldjlForm()
{
    delete ui;
}

void TldjlForm::FormCreate()
{
}

bool TldjlForm::PrepareForLaunch()
{
    return true;
}
