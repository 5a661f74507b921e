#include "zhtj.h"
#include "ui_zhtj.h"

TzhtjForm *zhtjForm = nullptr;

TzhtjForm::TzhtjForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TzhtjForm)
{
    ui->setupUi(this);
}

TzhtjForm::~TzhtjForm()
{
    delete ui;
}

void TzhtjForm::FormCreate()
{
}

bool TzhtjForm::PrepareForLaunch()
{
    return true;
}
