#include "changemm.h"
#include "ui_changemm.h"

#include "password.h"
#include "rights.h"
#include "tolvanerDM.h"
#include "windowframe.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ui::Instance<TchangemmForm> changemmForm;

TchangemmForm::TchangemmForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TchangemmForm)
{
    ui->setupUi(this);
    shell::fixedDialogFrame(this, 204, 148);
    setCancelButton(ui->BitBtn2);
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

TchangemmForm::~TchangemmForm()
{
    delete ui;
}

bool TchangemmForm::PrepareForLaunch()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    // Noted at launch, so the check and the update are made for the same operator.
    OperatorName = CurrentOperator;
    return true;
}

void TchangemmForm::BitBtn1Click()
{
    // Blanks around the new password are dropped, so one made of blanks alone counts as empty and
    // is refused before the database is read.
    const QString newPassword = ui::trimBlanks(ui->Edit2->text());
    if (newPassword.isEmpty()) {
        ui::showMessage(QStringLiteral("操作密码不能为空！"), ui::MsgIcon::Error);
        ui->Edit2->setFocus();
        return;
    }
    db::Dataset *q = tolvanerDMForm->ADOQ_change;
    q->setCommandText(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    q->setParam(QStringLiteral("czry"), OperatorName);
    q->open();
    db::Value stored;
    if (!q->isEmpty()) {
        q->first();
        stored = q->fieldByName(QStringLiteral("操作密码")).value();
    }
    // The value has been copied out by now, and the same query object is given the update text
    // below.
    q->close();
    if (!PasswordMatches(stored, ui->Edit1->text())) {
        ui::showMessage(QStringLiteral("原密码不正确，不能更改密码！"), ui::MsgIcon::Error);
        // The new password stays in its box, so only the old one has to be typed again.
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }
    q->setCommandText(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
    q->setParam(QStringLiteral("czmm"), EncodePassword(newPassword));
    q->setParam(QStringLiteral("czry"), OperatorName);
    q->execSql();
    close();
}

void TchangemmForm::BitBtn2Click()
{
    close();
}
