/*
 * Lets the user choose an employee from ADODS_zygw and hands the name to the box of the calling
 * window. Open opens the dataset before showing the list, and confirming reads the current row,
 * delivers the name and closes both.
 */
#include "xzgw.h"
#include "ui_xzgw.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"

ui::Instance<TxzgwForm> xzgwForm;

namespace {

ui::GridLayout agentLayout()
{
    ui::GridLayout l;
    l.columns = {{QStringLiteral("员工编号"), 80}, {QStringLiteral("员工姓名"), 120}};
    return l;
}

} // namespace

TxzgwForm::TxzgwForm(QWidget *parent)
    : ui::Picker(ptListingAgent, ptReminderPerson, parent), ui(new Ui::TxzgwForm)
{
    ui->setupUi(this);
    setUpPicker(ui->DBGrid1, ui->BitBtn2, ui->BitBtn3, tolvanerDMForm->ADODS_zygw, agentLayout(), true);
}

TxzgwForm::~TxzgwForm()
{
    delete ui;
}

void TxzgwForm::Open(int target, QLineEdit *box)
{
    pickerDataset()->open();
    showFor(target, box);
}

void TxzgwForm::BitBtn2Click()
{
    db::Dataset *ds = pickerDataset();
    if (!ds->active() || ds->isEmpty())
        return;
    // Writing the box runs its change handler, where it has one.
    deliver(ds->fieldByName(QStringLiteral("员工姓名")).asString());
    // Closed only after the name has been read from the current row.
    ds->close();
    close();
}
