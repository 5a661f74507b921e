#include "login.h"
#include "ui_login.h"

#include "main.h"
#include "password.h"
#include "splash.h"
#include "startup.h"
#include "tolvanerDM.h"
#include "windowframe.h"
#include "listings/homepage.h"
#include "ui/seam.h"
#include "ui/secretdata.h"

ui::Instance<TLoginForm> LoginForm;

TLoginForm::TLoginForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TLoginForm)
{
    ui->setupUi(this);
    shell::setSongFont(this, 14);
    shell::fixedDialogFrame(this, 344, 200);
    ui::on(ui->ComboBox1, qOverload<int>(&QComboBox::activated), this, &TLoginForm::ComboBox1Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);
}

TLoginForm::~TLoginForm()
{
    delete ui;
}

void TLoginForm::FormCreate()
{
    ui->ComboBox1->clear();
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    list->setCommandText(QStringLiteral("select [操作人员] from [操作人员]"));
    list->open();
    for (list->first(); !list->eof(); list->next())
        ui->ComboBox1->addItem(list->fieldByName(QStringLiteral("操作人员")).asString());
    list->close();
    if (ui->ComboBox1->count() > 0) {
        ui->ComboBox1->setCurrentIndex(0);
        CurrentOperator = ui->ComboBox1->itemText(0);
    } else {
        // No operator to choose: the opening starts in the list.
        ui->ComboBox1->setCurrentIndex(-1);
        ui->ComboBox1->setFocus();
    }
    ui->Edit1->clear();
}

void TLoginForm::ComboBox1Click()
{
    CurrentOperator = ui->ComboBox1->currentText();
    ui->Edit1->setFocus();
}

bool CheckOperatorPassword(const QString &name, QComboBox *operatorBox, QLineEdit *passwordBox)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_change;
    q->setCommandText(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    q->setParam(QStringLiteral("czry"), name);
    q->open();
    if (q->isEmpty()) {
        q->close();
        ui::showMessage(QStringLiteral("查无此人！"), ui::MsgIcon::Error);
        operatorBox->setCurrentIndex(-1);
        operatorBox->setFocus();
        return false;
    }
    q->first();
    // The stored password is taken out while the query is open, and the query is closed before a
    // message can wait on the user.
    const db::Value stored = q->fieldByName(QStringLiteral("操作密码")).value();
    q->close();
    if (!PasswordMatches(stored, passwordBox->text())) {
        ui::showMessage(QStringLiteral("您输入的密码不正确，不能登录！"), ui::MsgIcon::Error);
        passwordBox->clear();
        passwordBox->setFocus();
        return false;
    }
    return true;
}

void TLoginForm::BitBtn1Click()
{
    if (!CheckOperatorPassword(CurrentOperator, ui->ComboBox1, ui->Edit1))
        return;

    if (splashForm) {
        splashForm->hide();
        delete splashForm;
        splashForm = nullptr;
    }
    hide();
    // Damage found anywhere in the file is told before the work starts.
    startup::ReportFileCheck();

    // From here on the main window is shown whatever fails.
    QString agency;
    ui::guarded([&] { agency = TmainForm::ReadAgencyName(); });
    mainForm->ShowAgency(agency);
    mainForm->ShowOperator(CurrentOperator);
    ui::guarded([] { ui::SecretRightChanged(); });
    ui::guarded([] { mainForm->homePage->ShowHomePageListing(); });
    mainForm->ShowMaximised();
}

void TLoginForm::BitBtn2Click()
{
    tolvanerDMForm->mainADOC->close();
    close();
}

void TLoginForm::FormClose()
{
    if (tolvanerDMForm)
        tolvanerDMForm->mainADOC->close();
    startup::EndProgram();
}
