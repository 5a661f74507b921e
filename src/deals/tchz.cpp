#include "tchz.h"
#include "ui_tchz.h"

TtchzForm *tchzForm = nullptr;

TtchzForm::TtchzForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtchzForm)
{
    ui->setupUi(this);
}

TtchzForm::~TtchzForm()
{
    delete ui;
}

bool TtchzForm::PrepareForLaunch()
{
    return true;
}
