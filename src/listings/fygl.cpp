#include "fygl.h"
#include "ui_fygl.h"

TfyglForm *fyglForm = nullptr;

TfyglForm::TfyglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfyglForm)
{
    ui->setupUi(this);
}

TfyglForm::~TfyglForm()
{
    delete ui;
}

bool TfyglForm::PrepareForLaunch()
{
    return true;
}

bool TfyglForm::RefreshAfterListingSave()
{
    return true;
}
