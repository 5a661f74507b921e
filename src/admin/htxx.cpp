#include "htxx.h"
#include "ui_htxx.h"

ThtxxForm *htxxForm = nullptr;

ThtxxForm::ThtxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::ThtxxForm)
{
    ui->setupUi(this);
}

ThtxxForm::~ThtxxForm()
{
    delete ui;
}
