#include "xzgw.h"
#include "ui_xzgw.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include <QHash>
#include <QLineEdit>
#include <QPointer>

TxzgwForm *xzgwForm = nullptr;

static QHash<int, QPointer<QLineEdit>> &agentTargets()
{
    static QHash<int, QPointer<QLineEdit>> targets;
    return targets;
}

TxzgwForm::TxzgwForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxzgwForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_zygw);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TxzgwForm::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &TxzgwForm::BitBtn3Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TxzgwForm::BitBtn2Click);
    setCancelButton(ui->BitBtn3);
}

TxzgwForm::~TxzgwForm()
{
    delete ui;
}

void TxzgwForm::setTargetBox(int target, QLineEdit *box)
{
    if (target >= ptListingAgent && target <= ptReminderPerson)
        agentTargets().insert(target, box);
}

QLineEdit *TxzgwForm::targetBox(int target)
{
    return agentTargets().value(target);
}

void TxzgwForm::BitBtn2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_zygw;
    if (!ds->active() || ds->isEmpty())
        return;
    const QString name = ds->fieldByName(QStringLiteral("员工姓名")).asString();
    // Writing the box runs its change handler, where it has one.
    if (QLineEdit *box = targetBox(TargetField))
        box->setText(name);
    ds->close();
    close();
}

void TxzgwForm::BitBtn3Click()
{
    tolvanerDMForm->ADODS_zygw->close();
    close();
}

void TxzgwForm::FormClose()
{
    tolvanerDMForm->ADODS_zygw->close();
}

void OpenAgentPicker(int target)
{
    tolvanerDMForm->ADODS_zygw->open();
    ui::DBGrid *grid = xzgwForm->ui->DBGrid1;
    grid->centreTitles();
    grid->setColumnWidth(0, 80);
    grid->setColumnWidth(1, 120);
    xzgwForm->TargetField = target;
    xzgwForm->ShowModal();
}
