/*
 * Offers facility names as a check list and returns the ticked ones as a single text. Open
 * rebuilds [临时配套设施] from the caller's items and the box's text, then shows the rows through
 * ADODS_tmpptss. The ticks live in those rows and not in the form: a click writes to the row, and
 * confirming reads the rows back.
 */
#include "xzss.h"
#include "ui_xzss.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include <QLineEdit>

ui::Instance<TxzssForm> xzssForm;

namespace {

const QString kTicked = QStringLiteral("选中");
const QString kName = QStringLiteral("设施名称");

ui::GridLayout facilityLayout()
{
    ui::GridLayout l;
    l.columns = {{kTicked, 60}, {kName, 140}};
    return l;
}

} // namespace

TxzssForm::TxzssForm(QWidget *parent)
    : ui::Picker(ptListingBasicFacilities, ptCustomerFacilities, parent), ui(new Ui::TxzssForm)
{
    ui->setupUi(this);
    setUpPicker(ui->DBGrid1, ui->BitBtn2, ui->BitBtn3, tolvanerDMForm->ADODS_tmpptss, facilityLayout(), false);
    ui->DBGrid1->setBooleanColumn(0);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TxzssForm::DBGrid1CellClick);
}

TxzssForm::~TxzssForm()
{
    delete ui;
}

void TxzssForm::DBGrid1CellClick()
{
    db::Dataset *ds = pickerDataset();
    // The grid's column number also serves as a field number, so 选中 must stand at the same
    // position in the layout and in the dataset. Without a current cell the column is -1.
    const int column = ui->DBGrid1->currentIndex().column();
    if (!ds->active() || column < 0 || column >= ds->fieldCount() || ds->fieldName(column) != kTicked)
        return;
    if (ds->isEmpty())
        return;
    const bool ticked = ds->fieldByName(kTicked).asBoolean();
    ds->edit();
    ds->setFieldValue(kTicked, !ticked);
    ds->post();
}

QString TxzssForm::ResultText()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpptss;
    QString result;
    // This moves the cursor of the shared dataset to the end. Ticked 燃气 and 宽带 give "燃气;宽带;", and
    // no tick gives an empty text.
    for (ds->first(); !ds->eof(); ds->next()) {
        if (ds->fieldByName(kTicked).asBoolean())
            result += ds->fieldByName(kName).asString() + QLatin1Char(';');
    }
    return result;
}

void TxzssForm::BitBtn2Click()
{
    db::Dataset *ds = pickerDataset();
    // The rows must be read before the dataset closes; a closed dataset yields an empty result,
    // which is still delivered.
    const QString result = ds->active() ? ResultText() : QString();
    ds->close();
    deliver(result);
    close();
}

void TxzssForm::Open(int target, QLineEdit *box, const QStringList &items)
{
    db::Connection *conn = tolvanerDMForm->mainADOC;
    // Ticked by whole names: the box holds names each followed by ";".
    QStringList chosen;
    if (box) {
        // "燃气; 宽带;" gives 燃气 and 宽带: the empty part after the last ";" is skipped and the blank is
        // trimmed.
        for (const QString &name : box->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            chosen << name.trimmed();
    }
    db::Dataset *ds = pickerDataset();
    // Closed before the table is refilled, so that the open below reads the new rows.
    ds->close();
    {
        db::Transaction tx(conn);
        conn->exec(QStringLiteral("delete from [临时配套设施]"));
        const QString insert = QStringLiteral("insert into [临时配套设施] ([选中],[设施名称]) values(:xz,:ssmc)");
        for (const QString &name : items)
            conn->exec(insert, {{QStringLiteral("xz"), chosen.contains(name)}, {QStringLiteral("ssmc"), name}});
        tx.commit();
    }
    ds->open();
    const bool basic = target == ptListingBasicFacilities || target == ptCustomerBasicFacilities;
    setWindowTitle(basic ? QStringLiteral("基础设施") : QStringLiteral("配套设施"));
    showFor(target, box);
}

QStringList BasicFacilityItems()
{
    return {QStringLiteral("燃气"), QStringLiteral("暖气"), QStringLiteral("有线"), QStringLiteral("宽带")};
}

QStringList FacilityItems()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ptss;
    // Closed first in case it was open, so that the names are read afresh.
    ds->close();
    ds->open();
    QStringList items;
    for (ds->first(); !ds->eof(); ds->next())
        items << ds->fieldByName(QStringLiteral("名称")).asString();
    ds->close();
    return items;
}
