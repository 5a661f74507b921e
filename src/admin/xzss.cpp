#include "xzss.h"
#include "ui_xzss.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include <QHash>
#include <QLineEdit>
#include <QPointer>

TxzssForm *xzssForm = nullptr;

static QHash<int, QPointer<QLineEdit>> &facilityTargets()
{
    static QHash<int, QPointer<QLineEdit>> targets;
    return targets;
}

TxzssForm::TxzssForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxzssForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_tmpptss);
    ui->DBGrid1->setBooleanColumn(0);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TxzssForm::DBGrid1CellClick);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TxzssForm::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &TxzssForm::BitBtn3Click);
    setCancelButton(ui->BitBtn3);
}

TxzssForm::~TxzssForm()
{
    delete ui;
}

void TxzssForm::setTargetBox(int target, QLineEdit *box)
{
    if (target >= ptListingBasicFacilities && target <= ptCustomerFacilities)
        facilityTargets().insert(target, box);
}

QLineEdit *TxzssForm::targetBox(int target)
{
    return facilityTargets().value(target);
}

void TxzssForm::DBGrid1CellClick()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpptss;
    const int column = ui->DBGrid1->currentIndex().column();
    if (!ds->active() || column < 0 || column >= ds->fieldCount()
        || ds->fieldName(column) != QStringLiteral("选中"))
        return;
    if (ds->isEmpty())
        return;
    const bool ticked = ds->fieldByName(QStringLiteral("选中")).asBoolean();
    ds->edit();
    ds->setFieldValue(QStringLiteral("选中"), !ticked);
    ds->post();
}

QString TxzssForm::ResultText()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpptss;
    QString result;
    for (ds->first(); !ds->eof(); ds->next()) {
        if (ds->fieldByName(QStringLiteral("选中")).asBoolean())
            result += ds->fieldByName(QStringLiteral("设施名称")).asString() + QLatin1Char(';');
    }
    return result;
}

void TxzssForm::BitBtn2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpptss;
    const QString result = ds->active() ? ResultText() : QString();
    ds->close();
    if (QLineEdit *box = targetBox(TargetField))
        box->setText(result);
    close();
}

void TxzssForm::BitBtn3Click()
{
    tolvanerDMForm->ADODS_tmpptss->close();
    close();
}

void TxzssForm::FormClose()
{
    tolvanerDMForm->ADODS_tmpptss->close();
}

QStringList BasicFacilityItems()
{
    return {QStringLiteral("燃气"), QStringLiteral("暖气"), QStringLiteral("有线"), QStringLiteral("宽带")};
}

QStringList FacilityItems()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ptss;
    ds->close();
    ds->open();
    QStringList items;
    for (ds->first(); !ds->eof(); ds->next())
        items << ds->fieldByName(QStringLiteral("名称")).asString();
    ds->close();
    return items;
}

void OpenFacilityPicker(int target, const QStringList &items)
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    QLineEdit *box = TxzssForm::targetBox(target);
    const QString current = box ? box->text() : QString();
    dm->ADODS_tmpptss->close();
    db::Dataset *q = dm->ADOQ_change;
    q->close();
    q->setCommandText(QStringLiteral("delete from [临时配套设施]"));
    q->execSql();
    q->setCommandText(QStringLiteral("insert into [临时配套设施] ([选中],[设施名称]) values(:xz,:ssmc)"));
    for (const QString &name : items) {
        q->setParam(QStringLiteral("xz"), current.contains(name));
        q->setParam(QStringLiteral("ssmc"), name);
        q->execSql();
    }
    dm->ADODS_tmpptss->open();
    ui::DBGrid *grid = xzssForm->ui->DBGrid1;
    grid->centreTitles();
    grid->setColumnWidth(0, 60);
    grid->setColumnWidth(1, 140);
    const bool basic = target == ptListingBasicFacilities || target == ptCustomerBasicFacilities;
    xzssForm->setWindowTitle(basic ? QStringLiteral("基础设施") : QStringLiteral("配套设施"));
    xzssForm->TargetField = target;
    xzssForm->ShowModal();
}
