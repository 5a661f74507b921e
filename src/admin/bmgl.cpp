#include "bmgl.h"
#include "ui_bmgl.h"

TbmglForm *bmglForm = nullptr;

TbmglForm::TbmglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbmglForm)
{
    ui->setupUi(this);
}

TbmglForm::~TbmglForm()
{
    delete ui;
}
