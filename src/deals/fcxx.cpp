/*
 * Edits one share of the signing dialog's split list and keeps that dialog's remaining percentage
 * in step. One of the two Prepare methods must run before the dialog is shown, since it sets the
 * total, the percentage already held and whether confirming appends or edits. Confirming checks
 * the input, posts the row, adjusts qyxxForm->RemainPercent and has qyxxForm recompute the
 * amounts. Cancelling leaves the list and the remainder as they were.
 */
#include "fcxx.h"
#include "ui_fcxx.h"
#include "qyxx.h"
#include "admin/xzgw.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/picker.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ui::Instance<TfcxxForm> fcxxForm;

QString shareLimitMessage(deals::Percent limit)
{
    return QStringLiteral("设置分成比例不能超过") + limit.text() + QStringLiteral("%！");
}

TfcxxForm::TfcxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfcxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(356, 228);
    ui::installDecimalKeyFilter(ui->Edit2);
    ui::installEmptyToZero(ui->Edit2);
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TfcxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TfcxxForm::BitBtn2Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfcxxForm::SpeedButton1Click);
    ui::installPickerOpener(ui->Edit1, [this] { SpeedButton1Click(); });
}

TfcxxForm::~TfcxxForm()
{
    delete ui;
}

void TfcxxForm::FormCreate()
{
    TotalCommission = {};
    OldPercent = {};
    AddMode = false;
}

// The title shows the total as typed; the conversion after it raises db::Error for a text that is
// no number.
void TfcxxForm::prepare(const QString &totalText)
{
    ui::FillLookupCombo(tolvanerDMForm->ADODS_list, ui->ComboBox1, QStringLiteral("分成说明"));
    ui->GroupBox1->setTitle(QStringLiteral("提成总额为[") + totalText + QStringLiteral("元]，请设置分成比例"));
    TotalCommission = deals::Decimal::fromText(totalText);
}

void TfcxxForm::PrepareNewShare(const QString &totalText, deals::Percent remain)
{
    prepare(totalText);
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    ui->Edit1->clear();
    ui->Edit2->setText(remain.text());
    OldPercent = {};
    AddMode = true;
}

// Reads the split list's current row, so the caller must have made sure that there is one.
void TfcxxForm::PrepareChangeShare(const QString &totalText)
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    prepare(totalText);
    // A stored note that is no longer among the choices gives index -1, which leaves nothing
    // selected.
    ui->ComboBox1->setCurrentIndex(
        ui->ComboBox1->findText(ds->fieldByName(QStringLiteral("说明")).asString(), Qt::MatchExactly));
    const deals::Percent old = deals::Percent::fromValue(ds->fieldByName(QStringLiteral("分成比例(%)")).asFloat());
    ui->Edit1->setText(ds->fieldByName(QStringLiteral("员工编号")).asString());
    ui->Edit2->setText(old.text());
    OldPercent = old;
    AddMode = false;
}

void TfcxxForm::SpeedButton1Click()
{
    xzgwForm->Open(ptShareEmployee, ui->Edit1);
}

void TfcxxForm::BitBtn1Click()
{
    const QString employee = ui::trimBlanks(ui->Edit1->text());
    if (employee.isEmpty()) {
        ui::showMessage(QStringLiteral("分成员工不能为空！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    ui::EmptyToZero(ui->Edit2);
    const deals::Percent p = deals::Percent::fromText(ui->Edit2->text());
    if (p < deals::Percent()) {
        ui::showMessage(QStringLiteral("分成比例不能小于0！"), ui::MsgIcon::Error);
        ui->Edit2->setFocus();
        return;
    }
    // The edited share's own percentage counts as free. With shares of 60 and 40 nothing remains,
    // yet the 40 may be kept or lowered: its limit is 0 + 40.
    const deals::Percent limit = qyxxForm->RemainPercent + OldPercent;
    if (p > limit) {
        ui::showMessage(shareLimitMessage(limit), ui::MsgIcon::Exclamation);
        ui->Edit2->setFocus();
        return;
    }
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    if (AddMode) {
        // Counted before the append, so that the new row itself is not included: two rows give
        // number 3.
        const int before = ds->recordCount();
        ds->append();
        ds->setFieldValue(QStringLiteral("序号"), before + 1);
    } else {
        ds->edit();
    }
    ds->setFieldValue(QStringLiteral("员工编号"), employee);
    ds->setFieldValue(QStringLiteral("分成比例(%)"), p.value());
    // A placeholder: the amount depends on the other shares too and is filled in by SpreadShares,
    // which reads the percentages from the posted rows.
    ds->setFieldValue(QStringLiteral("分成金额"), 0);
    ds->setFieldValue(QStringLiteral("说明"), ui->ComboBox1->currentText());
    ds->post();
    // Gives back the old percentage and takes the new one: 0 + 40 - 25 leaves 15.
    qyxxForm->RemainPercent = qyxxForm->RemainPercent + OldPercent - p;
    // The amounts of every share, this one's included, follow the split.
    qyxxForm->SpreadShares(TotalCommission);
    close();
}

void TfcxxForm::BitBtn2Click()
{
    close();
}
