/*
 * Shows the incoming calls of a period and lets the user filter, add, change, delete, export and
 * print them. The rows live in the data module's ADOQ_ldxx, which the grid, the filters and the
 * report share. Adding and changing go through the call dialog, which writes to the database
 * itself and announces the write; callSaved hears the notice and reads the list again.
 * PrepareForLaunch loads the list and FormClose closes it, after which notices are ignored.
 */
#include "ldjl.h"
#include "ui_ldjl.h"
#include "ldjlreport.h"
#include "ldtx.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TldjlForm> ldjlForm;

namespace {

db::Dataset *calls() { return tolvanerDMForm->ADOQ_ldxx; }

// Must stay the first item of KindItems: the filters recognise "no kind chosen" by index 0, not by
// this text.
const QString kAllCalls = QStringLiteral("所有来电");

// The call list: every title centred, the key hidden.
ui::GridLayout callLayout()
{
    ui::GridLayout layout;
    layout.columns.emplace_back(QStringLiteral("编号"), 0, true);
    // Names and widths are paired by index, so both arrays and the loop bound change together.
    const char *const names[6] = {"客户类型", "客户姓名", "来电号码", "来电内容", "来电时间", "操作员"};
    const int widths[6] = {90, 90, 90, 320, 130, 90};
    for (int i = 0; i < 6; ++i)
        layout.columns.emplace_back(QString::fromUtf8(names[i]), widths[i]);
    return layout;
}

// Quotes in the kind are doubled to keep the literal whole; 陌生来电 gives [客户类型]='陌生来电'.
QString kindClause(const QString &kind)
{
    return QStringLiteral("[客户类型]='") + QString(kind).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

} // namespace

TldjlForm::TldjlForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TldjlForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    TtolvanerDMForm *dm = tolvanerDMForm;
    ui->DBGrid1->setDataset(dm->ADOQ_ldxx);
    ui->DBGrid1->setColumnLayout(callLayout());
    ui::PeriodListOptions o;
    o.list = dm->ADOQ_ldxx;
    o.bound = ui::PeriodBound::DateTime;
    m_period = new ui::PeriodList(this, {ui->DateEdit1, ui->DateEdit2, ui->Edit1, nullptr, nullptr, nullptr, nullptr}, o);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TldjlForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TldjlForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TldjlForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TldjlForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TldjlForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TldjlForm::SpeedButton6Click);
    ui::on(ui->SpeedButton12, &QToolButton::clicked, this, &TldjlForm::SpeedButton12Click);
    ui::searchOnEnter(ui->Edit1, ui->SpeedButton12);
    // activated fires only when the user picks an item, so the index reset in PrepareForLaunch
    // does not run the filter.
    ui::on(ui->ComboBox1, &QComboBox::activated, this, &TldjlForm::ComboBox1Change);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TldjlForm::SpeedButton2Click);

    // With this form as the context object, Qt drops the connection when the form is destroyed, so
    // the lambda cannot run on a dead form.
    connect(dm->mainADOC->notices(), &db::ChangeNotices::changed, this,
            [this](db::Change change, db::Entity entity, const QString &) { callSaved(change, entity); });
}

TldjlForm::~TldjlForm()
{
    delete ui;
}

QStringList TldjlForm::KindItems()
{
    return QStringList{kAllCalls} + TldtxForm::CallerKinds();
}

void TldjlForm::FormCreate()
{
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(KindItems());
}

bool TldjlForm::PrepareForLaunch()
{
    ui->ComboBox1->setCurrentIndex(0);
    const QDate today = db::Clock::today();
    m_period->OpenPeriod(today.addDays(-30), today);
    return true;
}

// Converts the box texts and raises db::Error on one that is no date. The call dialog also calls
// it before saving, just for that check, since the refresh after the save needs the same period.
TldjlForm::Period TldjlForm::SearchPeriod() const
{
    Period p;
    m_period->readPeriod(p.from, p.to);
    return p;
}

void TldjlForm::ReloadCalls(const Period &period)
{
    m_period->ReopenPeriod(period.from, period.to);
}

// Handles the notices for added and changed calls. A delete needs no reload because
// SpeedButton3Click removes the row through the list's own dataset.
void TldjlForm::callSaved(db::Change change, db::Entity entity)
{
    // Only while the window shows its list; a delete refreshes nothing.
    if (entity != db::Entity::CallLog || change == db::Change::Removed || !calls()->active())
        return;
    // Reported on its own: the write that announced it stays made.
    ui::guarded([this] { ReloadCalls(SearchPeriod()); });
}

// ---------------------------------------------------------------- filters

void TldjlForm::SpeedButton12Click()
{
    // Both boxes converted before the list is closed.
    const Period period = SearchPeriod();
    db::Dataset *ds = calls();
    ReloadCalls(period);
    ds->setFiltered(false);

    QString filter;
    // Kind and name combine with "and"; either may be missing. A name of blanks only counts as no
    // name.
    if (ui->ComboBox1->currentIndex() > 0)
        filter = kindClause(ui->ComboBox1->currentText());
    const QString name = ui::trimBlanks(ui->Edit1->text());
    if (!name.isEmpty()) {
        const QString like = ui::quickSearchFilterText(name, {QStringLiteral("客户姓名")});
        filter = filter.isEmpty() ? like : filter + QStringLiteral(" and ") + like;
    }
    // The filter was switched off above, so returning here leaves the whole period listed.
    if (filter.isEmpty())
        return;
    ds->setFilter(filter);
    ds->setFiltered(true);
}

// Filters the rows already loaded, without reading the database again. The kind alone makes up
// this filter; the name box takes part only in SpeedButton12Click, which also rereads the period.
void TldjlForm::ComboBox1Change()
{
    db::Dataset *ds = calls();
    ds->setFiltered(false);
    if (ui->ComboBox1->currentIndex() <= 0)
        return;
    ds->setFilter(kindClause(ui->ComboBox1->currentText()));
    ds->setFiltered(true);
}

// ---------------------------------------------------------------- records

void TldjlForm::SpeedButton1Click()
{
    ldtxForm->OpenForAdd();
}

void TldjlForm::SpeedButton2Click()
{
    // The grid's double click arrives here too, so there may be no row to edit.
    db::Dataset *ds = calls();
    if (!ds->active() || ds->isEmpty())
        return;
    ldtxForm->OpenForEdit(ds);
}

void TldjlForm::SpeedButton3Click()
{
    db::Dataset *ds = calls();
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // The key is read while the row is still current; after the delete the dataset no longer
    // stands on it.
    const QString key = ds->fieldByName(QStringLiteral("编号")).asString();
    ds->deleteRecord();
    // Announced only after the delete has gone through: if deleteRecord throws, no notice goes
    // out.
    ds->connection()->notices()->removed(db::Entity::CallLog, key);
}

void TldjlForm::SpeedButton4Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("来电记录"));
}

void TldjlForm::SpeedButton5Click()
{
    // The period line repeats the two date boxes as they read now, joined by 至.
    ldjlreportForm->PrintCallReport(calls(), QStringLiteral("来电时间：") + ui->DateEdit1->Text()
                                                 + QStringLiteral(" 至 ") + ui->DateEdit2->Text());
}

void TldjlForm::SpeedButton6Click()
{
    close();
}

// Closing the dataset also silences callSaved, which checks active(). Without the filter reset,
// the next launch could begin with rows hidden.
void TldjlForm::FormClose()
{
    db::Dataset *ds = calls();
    ds->setFiltered(false);
    ds->close();
}
