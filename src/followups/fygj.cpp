#include "fygj.h"
#include "ui_fygj.h"

TfygjForm *fygjForm = nullptr;

TfygjForm::TfygjForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfygjForm)
{
    ui->setupUi(this);
}

TfygjForm::~TfygjForm()
{
    delete ui;
}

void TfygjForm::FormCreate()
{
}

bool TfygjForm::PrepareForLaunch()
{
    return true;
}
