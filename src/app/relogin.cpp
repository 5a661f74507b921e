#include "relogin.h"
#include "ui_relogin.h"

#include "main.h"
#include "password.h"
#include "rights.h"
#include "tolvanerDM.h"
#include "windowframe.h"
#include "listings/homepage.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"

TreloginForm *reloginForm = nullptr;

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

void TreloginForm::ComboBox1Click()
{
    ui->Edit1->setFocus();
}

void TreloginForm::BitBtn1Click()
{
    const QString name = ui->ComboBox1->currentText();
    db::Dataset *q = tolvanerDMForm->ADOQ_change;
    q->setCommandText(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    q->setParam(QStringLiteral("czry"), name);
    q->open();
    if (q->isEmpty()) {
        q->close();
        ui::showMessage(QStringLiteral("查无此人！"), ui::MsgIcon::Error);
        ui->ComboBox1->setCurrentIndex(-1);
        ui->ComboBox1->setFocus();
        return;
    }
    q->first();
    const db::Value stored = q->fieldByName(QStringLiteral("操作密码")).value();
    q->close();
    if (!PasswordMatches(stored, ui->Edit1->text())) {
        ui::showMessage(QStringLiteral("您输入的密码不正确，不能登录！"), ui::MsgIcon::Error);
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }
    CurrentOperator = name;
    mainForm->ShowOperator(CurrentOperator);
    // A refill that finds nothing leaves the panes empty; the change holds.
    ui::guarded([] { mainForm->homePage->ShowHomePageListing(); });
    close();
}

void TreloginForm::BitBtn2Click()
{
    close();
}
