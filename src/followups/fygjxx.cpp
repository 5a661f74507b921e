#include "fygjxx.h"
#include "ui_fygjxx.h"

TfygjxxForm *fygjxxForm = nullptr;

TfygjxxForm::TfygjxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfygjxxForm)
{
    ui->setupUi(this);
}

TfygjxxForm::~TfygjxxForm()
{
    delete ui;
}

void TfygjxxForm::FormCreate()
{
}

void PrepareNewFollowUp(FollowUpOpener, db::Dataset *, ui::DBGrid *)
{
}

void LoadFollowUpIntoForm(FollowUpOpener, db::Dataset *, ui::DBGrid *)
{
}

bool DeleteCurrentFollowUp(db::Dataset *)
{
    return false;
}
