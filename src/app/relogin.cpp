/*
 * Lets another operator take over the running program. PrepareForLaunch refills the operator list
 * from the database, choosing a name moves the focus to the password box, and BitBtn1Click changes
 * CurrentOperator only after CheckOperatorPassword accepts the pair; until then the previous
 * operator stays in force.
 */
#include "relogin.h"
#include "ui_relogin.h"

#include "login.h"
#include "main.h"
#include "password.h"
#include "rights.h"
#include "tolvanerDM.h"
#include "windowframe.h"
#include "listings/homepage.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/secretdata.h"

ui::Instance<TreloginForm> reloginForm;

TreloginForm::TreloginForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TreloginForm)
{
    ui->setupUi(this);
    shell::fixedDialogFrame(this, 216, 146);
    setCancelButton(ui->BitBtn2);
    ui::installEnterAsTab(this);
    ui::on(ui->ComboBox1, qOverload<int>(&QComboBox::activated), this, &TreloginForm::ComboBox1Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TreloginForm::BitBtn2Click);
}

TreloginForm::~TreloginForm()
{
    delete ui;
}

bool TreloginForm::PrepareForLaunch()
{
    QComboBox *list = ui->ComboBox1;
    list->clear();
    // ADODS_list gets no SQL from the data module, so its text is set here at each launch.
    db::Dataset *ds = tolvanerDMForm->ADODS_list;
    ds->setCommandText(QStringLiteral("select [操作人员] from [操作人员]"));
    ds->open();
    for (ds->first(); !ds->eof(); ds->next())
        list->addItem(ds->fieldByName(QStringLiteral("操作人员")).asString());
    ds->close();
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    // No operator to choose: the opening starts in the list.
    if (list->currentIndex() < 0)
        list->setFocus();
    ui->Edit1->clear();
    return true;
}

void TreloginForm::ComboBox1Click()
{
    ui->Edit1->setFocus();
}

void TreloginForm::BitBtn1Click()
{
    const QString name = ui->ComboBox1->currentText();
    if (!CheckOperatorPassword(name, ui->ComboBox1, ui->Edit1))
        return;
    // The name changes before the refreshes because HasRight answers for CurrentOperator. Each
    // refresh runs under its own guard, so an error in the first skips neither the second nor the
    // close.
    CurrentOperator = name;
    mainForm->ShowOperator(CurrentOperator);
    ui::guarded([] { ui::SecretRightChanged(); });
    // A refill that finds nothing leaves the panes empty; the change holds.
    ui::guarded([] { mainForm->homePage->ShowHomePageListing(); });
    close();
}

void TreloginForm::BitBtn2Click()
{
    close();
}
