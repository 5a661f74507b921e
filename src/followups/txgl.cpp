#include "txgl.h"
#include "ui_txgl.h"

TtxglForm *txglForm = nullptr;

TtxglForm::TtxglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtxglForm)
{
    ui->setupUi(this);
}

TtxglForm::~TtxglForm()
{
    delete ui;
}

bool TtxglForm::PrepareForLaunch()
{
    return true;
}
