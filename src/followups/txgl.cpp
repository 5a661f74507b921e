#include "txgl.h"
#include "ui_txgl.h"
#include "txglreport.h"
#include "txxx.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"
#include <QScopedValueRollback>

ui::Instance<TtxglForm> txglForm;

namespace {

db::Dataset *reminders() { return tolvanerDMForm->ADOQ_txgl; }

// Every title centred, the key hidden.
ui::GridLayout reminderLayout()
{
    ui::GridLayout layout;
    layout.columns.emplace_back(QStringLiteral("编号"), 0, true);
    for (const char *name : {"提醒对象", "联系方式", "提醒类型", "提醒日期", "提醒时间"})
        layout.columns.emplace_back(QString::fromUtf8(name), 100);
    // Five columns of 100 and this one of 320 make 820 in all; the hidden key adds nothing.
    layout.columns.emplace_back(QStringLiteral("提醒内容"), 320);
    return layout;
}

// A row that belongs to a listing or a customer (a follow-up carrying a
// reminder) rather than a stand-alone reminder.
const QString kHasSubject = QStringLiteral(
    "select count(*) from [房源跟进] where [编号]=:bh and (coalesce([房源编号],'')<>'' or coalesce([客户编号],'')<>'')");
// Clears the flag alone; the reminder's type, date, time and text stay in the row.
const QString kEndReminder = QStringLiteral("update [房源跟进] set [需要提醒]=:xytx where [编号]=:bh");

} // namespace

TtxglForm::TtxglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtxglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    ui::PeriodListControls controls;
    controls.from = ui->DateEdit1;
    controls.to = ui->DateEdit2;
    controls.keyword = ui->Edit1;
    controls.grid = ui->DBGrid1;
    ui::PeriodListOptions options;
    options.list = reminders();
    options.bound = ui::PeriodBound::Date;
    options.keywordColumns = {QStringLiteral("提醒对象"), QStringLiteral("联系方式"), QStringLiteral("提醒内容")};
    options.layout = reminderLayout();
    m_period = new ui::PeriodList(this, controls, options);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TtxglForm::BitBtn1Click);
    ui::searchOnEnter(ui->Edit1, ui->BitBtn1);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TtxglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TtxglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TtxglForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TtxglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TtxglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TtxglForm::SpeedButton6Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TtxglForm::SpeedButton2Click);

    connect(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed, this,
            [this](db::Change change, db::Entity entity, const QString &) { reminderSaved(change, entity); });
}

TtxglForm::~TtxglForm()
{
    delete ui;
}

bool TtxglForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    m_period->OpenPeriod(today, today);
    return true;
}

void TtxglForm::ReminderPeriod(QDate &from, QDate &to) const
{
    from = ui->DateEdit1->Date();
    to = ui->DateEdit2->Date();
}

void TtxglForm::ReloadReminders()
{
    m_period->Reload();
}

// Reacts to any added or modified follow-up, without testing whether the row carries a reminder or
// falls in the period; the query behind the reload decides that.
void TtxglForm::reminderSaved(db::Change change, db::Entity entity)
{
    // Only while the window shows its list; its own deletes keep the list
    // themselves.
    if (entity != db::Entity::FollowUp || change == db::Change::Removed || m_ownWrite || !reminders()->active())
        return;
    // Reported on its own: the write that announced it stays made.
    ui::guarded([this] { ReloadReminders(); });
}

void TtxglForm::BitBtn1Click()
{
    m_period->Search();
}

void TtxglForm::SpeedButton1Click()
{
    txxxForm->PrepareNewReminder();
}

void TtxglForm::SpeedButton2Click()
{
    // A double click on an empty grid also lands here, so a closed or empty list has to return
    // before a row is read.
    db::Dataset *ds = reminders();
    if (!ds->active() || ds->isEmpty())
        return;
    txxxForm->LoadReminderIntoForm(ds);
}

void TtxglForm::SpeedButton3Click()
{
    db::Dataset *ds = reminders();
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // The number is taken before the row is deleted or the list reopened, since both move the
    // cursor and the notice afterwards still needs it.
    const qint64 no = ds->fieldByName(QStringLiteral("编号")).asInteger();
    const QString key = QString::number(no);
    db::Connection *conn = ds->connection();
    // Puts m_ownWrite back on every way out, a thrown exception included. Without the flag the
    // modified notice below would pass the test in reminderSaved and read the list a second time.
    const QScopedValueRollback<bool> own(m_ownWrite, true);
    if (conn->scalar(kHasSubject, {{QStringLiteral("bh"), no}}).toInt() == 0) {
        // A stand-alone reminder: the row goes.
        ds->deleteRecord();
        // Sent after the delete, so a delete that throws announces nothing.
        conn->notices()->removed(db::Entity::FollowUp, key);
        return;
    }
    // A follow-up that carries the reminder stays, its reminder ended.
    conn->exec(kEndReminder, {{QStringLiteral("xytx"), false}, {QStringLiteral("bh"), no}});
    // Reopening loses the position, and the ended reminder drops out of the list, so its old
    // number now points to the row that followed it. The cap covers the last row: ending row 5 of
    // 5 leaves 4 rows, and min(5, 4) selects row 4. An empty list has no row to select.
    const int at = ds->recNo();
    ds->reopen();
    if (!ds->isEmpty())
        ds->setRecNo(qMin(at, ds->recordCount()));
    conn->notices()->modified(db::Entity::FollowUp, key);
}

void TtxglForm::SpeedButton4Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("提醒管理"));
}

void TtxglForm::SpeedButton5Click()
{
    txglreportForm->PrintReminderReport(reminders());
}

void TtxglForm::SpeedButton6Click()
{
    close();
}

void TtxglForm::FormClose()
{
    m_period->Close();
}
