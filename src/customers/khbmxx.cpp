#include "khbmxx.h"
#include "ui_khbmxx.h"
#include "customermatching.h"
#include "app/rightrule.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"

ui::Instance<TkhbmxxForm> khbmxxForm;

TkhbmxxForm::TkhbmxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhbmxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(554, 264);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TkhbmxxForm::BitBtn1Click);
    // Lets the form's cancel action use the same button, and so the same handler, as a click.
    setCancelButton(ui->BitBtn1);
}

TkhbmxxForm::~TkhbmxxForm()
{
    delete ui;
}

void TkhbmxxForm::BitBtn1Click()
{
    close();
}

void TkhbmxxForm::ShowSecretData(const SecretData &data)
{
    ui->Edit1->setText(data.name);
    ui->Edit2->setText(data.telephone);
    ui->Edit3->setText(data.mobile);
    ui->Edit4->setText(data.address);
    ui->Memo1->setPlainText(data.remark);
    ui->Label1->setText(data.nameLabel);
    ui->Label4->setText(data.addressLabel);
    // Comes last because the modal call holds the caller until the window closes, so the boxes
    // must be filled by then.
    ShowModal();
}

bool TkhbmxxForm::ShowCustomerSecretData(const QString &customerNo)
{
    // Checked before the query, so a refused operator causes no read and ADOQ_khbhxx keeps its
    // current customer.
    if (!CheckRight(rights::kSecretData, rights::kCustomerSecretRefusal))
        return false;
    if (!customers::OpenCustomerRow(customerNo))
        return false;
    const db::Dataset *q = tolvanerDMForm->ADOQ_khbhxx;
    const auto text = [q](const char *column) { return q->fieldByName(QString::fromUtf8(column)).asString(); };
    // The values follow the member order of SecretData. All seven are QString, so a swapped pair
    // would compile and show up under the wrong caption.
    ShowSecretData({text("客户姓名"), text("联系电话"), text("联系手机"), text("联系地址"), text("备注说明"),
                    QStringLiteral("客户姓名："), QStringLiteral("联系地址：")});
    return true;
}

bool TkhbmxxForm::ShowMatchedCustomerSecret()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    // Guards the field read below, which needs a current row. The right is checked later, in
    // ShowCustomerSecretData, so an empty list brings no refusal message.
    if (!ds->active() || ds->isEmpty())
        return false;
    return ShowCustomerSecretData(ds->fieldByName(QStringLiteral("客户编号")).asString());
}

bool TkhbmxxForm::ShowOwnerSecretData(const QString &listingNo)
{
    if (!CheckRight(rights::kSecretData, rights::kOwnerSecretRefusal))
        return false;
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    // Reopened for each call so that the new listing number takes effect.
    q->close();
    q->setParam(QStringLiteral("fybh"), listingNo);
    q->open();
    if (q->isEmpty())
        return false;
    q->first();
    const auto text = [q](const char *column) { return q->fieldByName(QString::fromUtf8(column)).asString(); };
    // An owner has no separate contact address here: the address box shows the listing's 具体位置, and
    // the caption changes with it.
    ShowSecretData({text("业主姓名"), text("联系电话"), text("联系手机"), text("具体位置"), text("备注说明"),
                    QStringLiteral("业主姓名："), QStringLiteral("具体位置：")});
    return true;
}
