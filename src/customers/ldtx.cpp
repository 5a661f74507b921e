#include "ldtx.h"
#include "ui_ldtx.h"

TldtxForm *ldtxForm = nullptr;

TldtxForm::TldtxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TldtxForm)
{
    ui->setupUi(this);
}

TldtxForm::~TldtxForm()
{
    delete ui;
}

void TldtxForm::FormCreate()
{
}
