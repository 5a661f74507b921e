#include "selectdirecory.h"
#include "ui_selectdirecory.h"

TselctdirectoryForm *selctdirectoryForm = nullptr;

TselctdirectoryForm::TselctdirectoryForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TselctdirectoryForm)
{
    ui->setupUi(this);
}

TselctdirectoryForm::~TselctdirectoryForm()
{
    delete ui;
}
