#include "zsfcx.h"
#include "ui_zsfcx.h"

TzsfcxForm *zsfcxForm = nullptr;

TzsfcxForm::TzsfcxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TzsfcxForm)
{
    ui->setupUi(this);
}

TzsfcxForm::~TzsfcxForm()
{
    delete ui;
}

void TzsfcxForm::FormCreate()
{
}

bool TzsfcxForm::PrepareListingQuery(int, const QString &, const QString &)
{
    return false;
}
