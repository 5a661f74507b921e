#include "txxx.h"
#include "ui_txxx.h"

TtxxxForm *txxxForm = nullptr;

TtxxxForm::TtxxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtxxxForm)
{
    ui->setupUi(this);
}

TtxxxForm::~TtxxxForm()
{
    delete ui;
}

void TtxxxForm::FormCreate()
{
}
