#include "cjgl.h"
#include "ui_cjgl.h"

TcjglForm *cjglForm = nullptr;

TcjglForm::TcjglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcjglForm)
{
    ui->setupUi(this);
}

TcjglForm::~TcjglForm()
{
    delete ui;
}

void TcjglForm::FormCreate()
{
}

bool TcjglForm::PrepareForLaunch()
{
    return true;
}
