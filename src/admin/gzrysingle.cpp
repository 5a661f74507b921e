#include "gzrysingle.h"
#include "ui_gzrysingle.h"

TgzrysingleForm *gzrysingleForm = nullptr;

TgzrysingleForm::TgzrysingleForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TgzrysingleForm)
{
    ui->setupUi(this);
}

TgzrysingleForm::~TgzrysingleForm()
{
    delete ui;
}
