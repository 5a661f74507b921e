#include "tcmx.h"
#include "ui_tcmx.h"

TtcmxForm *tcmxForm = nullptr;

TtcmxForm::TtcmxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtcmxForm)
{
    ui->setupUi(this);
}

TtcmxForm::~TtcmxForm()
{
    delete ui;
}

bool TtcmxForm::PrepareForLaunch()
{
    return true;
}
