#include "qyxx.h"
#include "ui_qyxx.h"

TqyxxForm *qyxxForm = nullptr;

TqyxxForm::TqyxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TqyxxForm)
{
    ui->setupUi(this);
}

TqyxxForm::~TqyxxForm()
{
    delete ui;
}

void TqyxxForm::FormCreate()
{
}

void TqyxxForm::NewSigning()
{
}

void TqyxxForm::ChangeSigning()
{
}
