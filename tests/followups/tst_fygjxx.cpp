// The follow-up editor: the row it stores for each opener and reminder type,
// '' rather than null in the other subject column, the reminder group's
// layout, validation and conversion failures that write nothing, the flags
// of the follow-up's own subject on 修改, a method gone from its lookup, the
// agent picker, 增加 without a subject, and the report of an empty list.
#include "customers/queryfixture.h"
#include "common/useractions.h"
#include "listings/listingsfixture.h"
#include "admin/xzgw.h"
#include "followups/followuplists.h"
#include "followups/fygjreport.h"
#include "followups/fygjxx.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/sharedroutines.h"
#include "ui/spinedit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;
using querytest::takePreviews;

// Makes the type known to Qt's meta-type system, so that a data row can carry a lambda from
// QTest::addColumn to QFETCH. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// Finds a control of the editor by its object name. The type defaults to QLineEdit, which is why
// the masked boxes are fetched without a type while spin edits, date boxes and buttons name
// theirs.
template <typename T = QLineEdit>
T *e(const char *name) { return control<T>(fygjxxForm, name); }
db::Connection *conn() { return tolvanerDMForm->mainADOC; }

// L1 for rent, L2 for sale; C1 wants to buy. Follow-ups stored before:
// 1 daily of L1, 2 monthly of L1, 3 yearly of C1, 4 once of L2 (stored
// flags of a sale), 5 of a listing no longer stored (stored flags rent +
// sale), 6 of L1 by a method no longer in the lookup.
const QString kL1 = QStringLiteral("FC202503010001");
const QString kL2 = QStringLiteral("FC202503020001");
const QString kGone = QStringLiteral("FC202401010001");
const QString kC1 = QStringLiteral("KH202503010001");

// Stores one follow-up of a listing or of a customer; callers pass an empty QString for the other
// subject. The null count at the end of storedRow runs over the whole table, so these rows too
// must hold '' and not null in that column.
void insertFollowUp(const QString &listing, const QString &customer, const char *type, const char *date,
                    const char *time, bool rent, bool sale, const char *method = "电话")
{
    // The fixed texts are markers that later checks look for: 王五 and 09:30:15 must come back in
    // the editor on 修改, and 旧内容 must survive a refused save.
    insertRow(s("房源跟进"), {{s("房源编号"), listing}, {s("客户编号"), customer},
                             {s("跟进时间"), s("2025-02-01 09:30:15")}, {s("跟进人"), s("王五")},
                             {s("跟进方式"), s(method)}, {s("跟进内容"), s("旧内容")},
                             {s("联系方式"), s("旧电话")}, {s("提醒类型"), s(type)}, {s("提醒日期"), s(date)},
                             {s("提醒时间"), s(time)}, {s("需要提醒"), true}, {s("出租"), rent},
                             {s("出售"), sale}});
}

// The order of the follow-up inserts gives them the numbers 1 to 6, which the tests use as
// literals. A further row belongs at the end, otherwise those literals point at other follow-ups.
void insertAgency()
{
    insertRow(s("房源信息"), listing(kL1));
    insertRow(s("房源信息"), listing(kL2, {{s("出租"), false}, {s("出售"), true}}));
    insertRow(s("客户信息"), customer(kC1, {{s("求租"), false}, {s("求购"), true}}));
    // The one staff row stored here. 张三 therefore has a contact number to look up, while 王五, the
    // person of the stored follow-ups, has none.
    insertRow(s("员工信息"), {{s("员工编号"), s("E001")}, {s("员工姓名"), s("张三")}, {s("联系电话"), s("0000-1111")}});
    insertFollowUp(kL1, QString(), "每天提醒", "2025-01-01", "06:00:00", true, false);
    insertFollowUp(kL1, QString(), "每月提醒", "2025-01-20", "07:00:00", true, false);
    insertFollowUp(QString(), kC1, "每年提醒", "2024-07-09", "08:00:00", false, true);
    insertFollowUp(kL2, QString(), "当次提醒", "2025-05-05", "09:15:00", false, false);
    insertFollowUp(kGone, QString(), "当次提醒", "2025-05-05", "09:15:00", true, true);
    insertFollowUp(kL1, QString(), "当次提醒", "2025-05-05", "09:15:00", true, false, "传真");
}

// Maps an opener to its browse list. Whatever is neither the deal manager nor the listing
// follow-ups falls through to the customer list.
db::Dataset *browseList(int opener)
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    return opener == fuoDealManager ? dm->ADODS_cjgl : opener == fuoListingFollowUps ? dm->ADODS_fygjgl : dm->ADODS_khgjgl;
}

// The opener's browse list open on a subject, and its follow-ups in grid.
db::Dataset *openSubject(int opener, const QString &subject, ui::DBGrid *grid)
{
    // The list is closed before it gets its command text and is opened again afterwards, so each
    // call starts from freshly read rows, including changes a test made to the tables just before.
    db::Dataset *ds = browseList(opener);
    const bool customer = opener == fuoCustomerFollowUps;
    ds->close();
    ds->setCommandText(customer ? dmsql::kCustomerFollowUpList : dmsql::kListingList);
    ds->open();
    // The result is left unchecked because withoutSubjectOrRow passes a number that no row has.
    ds->locate(customer ? s("客户编号") : s("房源编号"), subject);
    if (customer)
        ShowCustomerFollowUps(grid, subject, kCustomerFollowUpWidths);
    else
        ShowListingFollowUps(grid, subject, kListingFollowUpWidths);
    // The caller gets the browse list; the follow-ups themselves are reached through
    // grid->dataset().
    return ds;
}

// Columns of one stored follow-up as text ("<null>" for null).
QStringList stored(qint64 id, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns) {
        // A column name cannot be a bound parameter, so it is built into the text and each column
        // takes its own query; the row number is bound. Because null turns into "<null>", an empty
        // string in a result proves that '' was stored.
        const db::Value v = conn()->scalar(QStringLiteral("select [%1] from [房源跟进] where [编号]=:bh").arg(c),
                                           {{s("bh"), id}});
        out << (v.isNull() ? s("<null>") : v.toString());
    }
    return out;
}

// Takes the highest number as the latest row, which holds as long as numbers rise with each
// insert.
qint64 newestId() { return conn()->scalar(s("select max([编号]) from [房源跟进]")).toInt(); }
int storedCount() { return int(conn()->scalar(s("select count(*) from [房源跟进]")).toInt()); }

// Picks a reminder type as a user would. QComboBox emits activated only on user interaction, not
// from setCurrentIndex, so the signal is sent by hand to reach code that listens for it. The rt
// constants serve directly as indexes of the box.
void chooseType(int type)
{
    auto *box = e<QComboBox>("ComboBox2");
    box->setCurrentIndex(type);
    emit box->activated(type);
}

// The reminder editors shown, by name.
QStringList shownEditors()
{
    // The result follows the order of this name list, not the order on screen, and the expected
    // lists in reminderLayout_data have to keep the same order. isHidden looks at the control's
    // own state and does not depend on whether its parents are shown.
    QStringList out;
    for (const char *n : {"DateEdit2", "MaskEdit2", "MaskEdit3", "RxSpinEdit1", "Label8", "MaskEdit4", "RxSpinEdit2",
                          "Label9", "RxSpinEdit3", "Label10", "MaskEdit5"})
        if (!control<QWidget>(fygjxxForm, n)->isHidden())
            out << QString::fromLatin1(n);
    return out;
}

} // namespace

// Runs the editor against a small agency that is stored anew for each data row. A test opens a
// browse list with openSubject, opens the editor through whileEditing, works its controls inside
// the modal call and afterwards reads the table with stored, so checks compare what was written
// and not just what the form shows.
class TestFollowUpEditor : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertAgency); }
    void cleanup()
    {
        // The grid still refers to a dataset of the running session, so it is released before the
        // session ends.
        grid.reset();
        session.end();
    }

    void storedRow_data();
    void storedRow();
    void reminderLayout_data();
    void reminderLayout();
    void validation_data();
    void validation();
    void modifyTakesTheSubjectsOwnFlags_data();
    void modifyTakesTheSubjectsOwnFlags();
    void methodGoneFromTheLookup();
    void agentPickerAndEnter();
    void withoutSubjectOrRow_data();
    void withoutSubjectOrRow();
    void reportOfAnEmptyOrFilteredList();

private:
    // Runs body while the editor is shown by open().
    void whileEditing(const std::function<void()> &open, const std::function<void()> &body)
    {
        // The handler is registered before open() runs, since the dialog is shown inside that call
        // and body has to run while it is up. Saving is done by clicking BitBtn1 in body; the
        // returned Rejected stands for no button. A failed QCOMPARE in body leaves just that
        // lambda, and the rest of the test goes on.
        seam.expectModal(s("fygjxxForm"), [body](QDialog *) {
            body();
            return QDialog::Rejected;
        });
        open();
    }

    querytest::Session session;
    // Refers into session, so session must stay declared above it: members are initialised in the
    // order of their declaration.
    ScriptedSeam &seam = session.seam;
    std::unique_ptr<ui::DBGrid> grid;
};

// Rows with modified 0 add a follow-up, the others change the stored one of that number. Dates
// expected on 修改 come from the stored date and from today together, which is why each row sets its
// own today.
void TestFollowUpEditor::storedRow_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<qint64>("modified");  // 0: 增加
    QTest::addColumn<QDate>("today");
    // Rows for 修改 hold -1 here: they keep the stored type, and chooseType is not called for them.
    QTest::addColumn<int>("type");         // chosen on 增加
    QTest::addColumn<std::function<void()>>("reminder");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("remind");        // 需要提醒 ticked before the save
    QTest::addColumn<QString>("storedType");

    const auto none = [] {};
    QTest::newRow("listing, once") << int(fuoListingFollowUps) << kL1 << qint64(0) << QDate(2025, 3, 7) << int(rtOnce)
                                   << std::function<void()>([] {
                                          e<ui::TDateEdit>("DateEdit2")->setText(s("2025-04-10"));
                                          e("MaskEdit2")->setText(s("08:30:00"));
                                      })
                                   << s("2025-04-10") << s("08:30:00") << true << s("当次提醒");
    QTest::newRow("deal, monthly day 31 in April")
        << int(fuoDealManager) << kL2 << qint64(0) << QDate(2025, 4, 15) << int(rtMonthly)
        << std::function<void()>([] {
               // The chosen day is joined to today's year and month without being cut to the
               // month's length: 31 on 2025-04-15 gives the text 2025-04-31, although April has 30
               // days.
               e<ui::TRxSpinEdit>("RxSpinEdit1")->setValue(31);
               e("MaskEdit4")->setText(s("18:00:00"));
           })
        << s("2025-04-31") << s("18:00:00") << false << s("每月提醒");
    QTest::newRow("customer, yearly in December")
        << int(fuoCustomerFollowUps) << kC1 << qint64(0) << QDate(2025, 12, 20) << int(rtYearly)
        << std::function<void()>([] {
               // RxSpinEdit2 holds the month and RxSpinEdit3 the day. The year is today's even
               // when the date has passed: 3 and 15 on 2025-12-20 give 2025-03-15, not a date in
               // 2026.
               e<ui::TRxSpinEdit>("RxSpinEdit2")->setValue(3);
               e<ui::TRxSpinEdit>("RxSpinEdit3")->setValue(15);
               e("MaskEdit5")->setText(s("07:05:09"));
           })
        << s("2025-03-15") << s("07:05:09") << true << s("每年提醒");
    // A daily reminder has no date box of its own, so the stored date is today, 2025-03-07.
    QTest::newRow("listing, daily") << int(fuoListingFollowUps) << kL1 << qint64(0) << QDate(2025, 3, 7) << int(rtDaily)
                                    << std::function<void()>([] { e("MaskEdit3")->setText(s("06:45:00")); })
                                    << s("2025-03-07") << s("06:45:00") << true << s("每天提醒");
    // Stored as 2025-01-01 and saved on 2025-04-15, the daily reminder takes the day of the save.
    // This row also unticks 需要提醒, which was stored as true.
    QTest::newRow("modified daily, re-dated to today")
        << int(fuoListingFollowUps) << kL1 << qint64(1) << QDate(2025, 4, 15) << -1 << std::function<void()>(none)
        << s("2025-04-15") << s("06:00:00") << false << s("每天提醒");
    // The day is kept while month and year become today's: 2025-01-20 saved on 2025-04-15 gives
    // 2025-04-20. The same listing follow-up is opened here from the deal manager.
    QTest::newRow("modified monthly, moved into this month")
        << int(fuoDealManager) << kL1 << qint64(2) << QDate(2025, 4, 15) << -1 << std::function<void()>(none)
        << s("2025-04-20") << s("07:00:00") << true << s("每月提醒");
    // Month and day are kept and the year becomes today's: 2024-07-09 gives 2025-07-09.
    QTest::newRow("modified yearly, this year")
        << int(fuoCustomerFollowUps) << kC1 << qint64(3) << QDate(2025, 4, 15) << -1 << std::function<void()>(none)
        << s("2025-07-09") << s("08:00:00") << true << s("每年提醒");
    // A single reminder is the one type whose stored date does not move with today.
    QTest::newRow("modified once, kept") << int(fuoListingFollowUps) << kL2 << qint64(4) << QDate(2025, 4, 15) << -1
                                         << std::function<void()>(none) << s("2025-05-05") << s("09:15:00") << true
                                         << s("当次提醒");
}

void TestFollowUpEditor::storedRow()
{
    QFETCH(int, opener);
    QFETCH(QString, subject);
    QFETCH(qint64, modified);
    QFETCH(QDate, today);
    QFETCH(int, type);
    QFETCH(std::function<void()>, reminder);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, remind);
    QFETCH(QString, storedType);

    // The clock is set before the editor is prepared, because a new follow-up fills its date and
    // time boxes from it; 10:11:12 is expected in MaskEdit1 below.
    db::Clock::setNow(QDateTime(today, QTime(10, 11, 12)));
    const bool customer = opener == fuoCustomerFollowUps;
    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(opener, subject, grid.get());
    // Kept from before the save, to show afterwards that the same dataset object is open again and
    // holds the saved row.
    db::Dataset *followUps = grid->dataset();
    // Stored numbers start at 1, so 0 is free to mean 增加.
    if (modified)
        QVERIFY(followUps->locate(s("编号"), modified));
    const int before = storedCount();
    whileEditing(
        [&] {
            if (modified)
                LoadFollowUpIntoForm(FollowUpOpener(opener), list, grid.get());
            else
                PrepareNewFollowUp(FollowUpOpener(opener), list, grid.get());
        },
        [&] {
            QCOMPARE(e("Edit1")->text(), subject);
            QVERIFY(!e("Edit1")->isEnabled());
            QCOMPARE(e<QLabel>("Label1")->text(), customer ? s("客户编号：") : s("房源编号："));
            QCOMPARE(fygjxxForm->AddMode, modified == 0);
            if (modified) {
                QCOMPARE(e("Edit2")->text(), s("王五"));
                // The single stored value 2025-02-01 09:30:15 is split over two boxes, the date
                // here and the time in MaskEdit1.
                QCOMPARE(e<ui::TDateEdit>("DateEdit1")->Text(), s("2025-02-01"));
                QCOMPARE(e("MaskEdit1")->text(), s("09:30:15"));
            } else {
                QCOMPARE(e<ui::TDateEdit>("DateEdit1")->Text(), db::dateText(today));
                QCOMPARE(e("MaskEdit1")->text(), s("10:11:12"));
                QCOMPARE(e<QComboBox>("ComboBox1")->currentText(), s("电话"));
                QCOMPARE(e<QComboBox>("ComboBox2")->currentText(), s("当次提醒"));
                // The box is read-only for typing, but setText still fills it, so this test does
                // without the agent picker.
                e("Edit2")->setText(s("张三"));
                chooseType(type);
            }
            // Blanks and line breaks around the content are trimmed on saving; the stored text is
            // compared without them below.
            e<QPlainTextEdit>("Memo1")->setPlainText(s("  带客户看房\n "));
            reminder();
            // Clicks just when the state differs, so the result does not depend on how the editor
            // set the box, and a change goes through the same signals as a user's click.
            if (e<QCheckBox>("CheckBox1")->isChecked() != remind)
                e<QCheckBox>("CheckBox1")->click();
            e<QPushButton>("BitBtn1")->click();
            // A successful save closes the editor by itself; after a refused one it would still be
            // visible.
            QVERIFY(!fygjxxForm->isVisible());
        });
    QCOMPARE(storedCount(), before + (modified ? 0 : 1));
    const qint64 id = modified ? modified : newestId();
    // The checks below pick values by position: date and time at 0 and 1, the two subjects at 2
    // and 3, content at 4, contact at 5, the flags at 6 and 7. A new column has to go at the end.
    const QStringList row = stored(id, {s("提醒日期"), s("提醒时间"), s("房源编号"), s("客户编号"), s("跟进内容"),
                                            s("联系方式"), s("出租"), s("出售")});
    QCOMPARE(row.mid(0, 2), (QStringList{date, time}));
    QCOMPARE(stored(id, {s("需要提醒"), s("提醒类型")}), (QStringList{QString::number(remind), storedType}));
    // The other subject column holds '' (never null); 修改 keeps the subject.
    QCOMPARE(row.mid(2, 2), (customer ? QStringList{QString(), subject} : QStringList{subject, QString()}));
    QCOMPARE(row.at(4), s("带客户看房"));
    // The contact number is looked up again by person on each save. 张三 gives 0000-1111; 王五 has no
    // staff row, so 修改 replaces the stored 旧电话 with ''.
    QCOMPARE(row.at(5), modified ? QString() : s("0000-1111"));
    // The subject's own flags: L1 for rent, L2 for sale, C1 wants to buy.
    const bool rent = subject == kL1;
    // One value serves both flags, because each subject used here has exactly one of them set.
    QCOMPARE(row.mid(6, 2), (QStringList{QString::number(rent), QString::number(!rent)}));
    QCOMPARE(conn()->scalar(s("select count(*) from [房源跟进] where [房源编号] is null or [客户编号] is null")).toInt(), 0);
    // The opener's grid shows the subject's follow-ups again, laid out.
    QCOMPARE(grid->dataset(), customer ? tolvanerDMForm->ADOQ_khgj : tolvanerDMForm->ADOQ_fygj);
    QVERIFY(followUps->active());
    QVERIFY(followUps->locate(s("编号"), id));
    // Widths and hidden columns are checked after the save because the editor refreshes the
    // follow-ups; columns 4 and 6 differ between listings and customers, so the refresh must use
    // the opener's own layout.
    QCOMPARE(grid->columnWidth(3), 160);
    QCOMPARE(grid->columnWidth(4), customer ? 110 : 120);
    QCOMPARE(grid->columnWidth(6), customer ? 512 : 550);
    QVERIFY(grid->isColumnHidden(0) && grid->isColumnHidden(7) && grid->isColumnHidden(13));
}

void TestFollowUpEditor::reminderLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("once") << int(rtOnce) << QStringList{s("DateEdit2"), s("MaskEdit2")};
    QTest::newRow("daily") << int(rtDaily) << QStringList{s("MaskEdit3")};
    QTest::newRow("monthly") << int(rtMonthly) << QStringList{s("RxSpinEdit1"), s("Label8"), s("MaskEdit4")};
    QTest::newRow("yearly") << int(rtYearly)
                            << QStringList{s("RxSpinEdit2"), s("Label9"), s("RxSpinEdit3"), s("Label10"), s("MaskEdit5")};
}

void TestFollowUpEditor::reminderLayout()
{
    QFETCH(int, type);
    QFETCH(QStringList, shown);
    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(fuoListingFollowUps, kL1, grid.get());
    whileEditing([&] { PrepareNewFollowUp(fuoListingFollowUps, list, grid.get()); },
                 [&] {
                     // A new follow-up opens on the single reminder, whichever type the data row
                     // chooses next.
                     QCOMPARE(shownEditors(), (QStringList{s("DateEdit2"), s("MaskEdit2")}));
                     // Set while the monthly boxes are still hidden. The value has to outlast the
                     // switch to the row's type and the switch back.
                     e<ui::TRxSpinEdit>("RxSpinEdit1")->setValue(9);
                     chooseType(type);
                     QCOMPARE(shownEditors(), shown);
                     // Only what is shown changes; the values stay.
                     chooseType(rtOnce);
                     QCOMPARE(e<ui::TRxSpinEdit>("RxSpinEdit1")->value(), 9);
                 });
}

void TestFollowUpEditor::validation_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("type");
    QTest::addColumn<std::function<void()>>("boxes");
    QTest::addColumn<QString>("message");  // an error box when focus is empty
    QTest::addColumn<QString>("focus");

    const auto none = std::function<void()>([] {});
    // A person of blanks counts as empty, and when both fields are missing the person is reported
    // first, so one message appears per attempt.
    QTest::newRow("no person") << QString() << s("看房") << int(rtOnce) << none << s("跟进员工不能为空！") << s("Edit2");
    QTest::newRow("neither, person first") << s("  ") << QString() << int(rtOnce) << none << s("跟进员工不能为空！")
                                           << s("Edit2");
    QTest::newRow("blank content") << s("张三") << s(" \n ") << int(rtOnce) << none << s("跟进内容不能为空！")
                                   << s("Memo1");
    QTest::newRow("reminder date 02-30")
        << s("张三") << s("看房") << int(rtOnce)
        << std::function<void()>([] { e<ui::TDateEdit>("DateEdit2")->setText(s("2026-02-30")); })
        << s("'2026-02-30'不是有效的日期") << QString();
    QTest::newRow("reminder time 25:99")
        << s("张三") << s("看房") << int(rtOnce) << std::function<void()>([] { e("MaskEdit2")->setText(s("25:99:00")); })
        << s("'25:99:00'不是有效的时间") << QString();
    // The message quotes '12:3:' for the typed 12:3, since the masked box keeps its second
    // separator when the digits after it are missing.
    QTest::newRow("daily time half typed")
        << s("张三") << s("看房") << int(rtDaily) << std::function<void()>([] { e("MaskEdit3")->setText(s("12:3")); })
        << s("'12:3:'不是有效的时间") << QString();
    QTest::newRow("yearly time 24:00")
        << s("张三") << s("看房") << int(rtYearly) << std::function<void()>([] { e("MaskEdit5")->setText(s("24:00:00")); })
        << s("'24:00:00'不是有效的时间") << QString();
    // The follow-up's date and time are joined with a blank and converted as one value, so the
    // message quotes both even when one alone is wrong. The reminder's date and time are converted
    // separately and quoted alone.
    QTest::newRow("follow-up date")
        << s("张三") << s("看房") << int(rtOnce)
        << std::function<void()>([] {
               e<ui::TDateEdit>("DateEdit1")->setText(s("2025-13-01"));
               e("MaskEdit1")->setText(s("10:00:00"));
           })
        << s("'2025-13-01 10:00:00'不是有效的日期和时间") << QString();
    QTest::newRow("follow-up time")
        << s("张三") << s("看房") << int(rtOnce) << std::function<void()>([] {
               e<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-07"));
               e("MaskEdit1")->setText(s("10:60:00"));
           })
        << s("'2025-03-07 10:60:00'不是有效的日期和时间") << QString();
}

void TestFollowUpEditor::validation()
{
    QFETCH(QString, person);
    QFETCH(QString, content);
    QFETCH(int, type);
    QFETCH(std::function<void()>, boxes);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(fuoListingFollowUps, kL1, grid.get());
    const QString before = stored(1, {s("提醒日期")}).join(QString());
    const int count = storedCount();
    // The boxes filled, 保存 refused: the editor stays open, nothing written.
    const auto attempt = [&] {
        e("Edit2")->setText(person);
        e<QPlainTextEdit>("Memo1")->setPlainText(content);
        chooseType(type);
        // Runs after chooseType, so that the boxes of the chosen type are filled last and
        // switching cannot replace what they hold.
        boxes();
        // The expected box is registered before the click, because it appears while the click is
        // being handled. An empty focus marks a conversion error, which has its own kind of box
        // and no field to return to.
        if (focus.isEmpty())
            seam.expectErrorBox(message);
        else
            seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
        e<QPushButton>("BitBtn1")->click();
        QVERIFY(fygjxxForm->isVisible());
        QCOMPARE(storedCount(), count);
        // A missing field gets the focus, so the user can fill it at once.
        if (!focus.isEmpty())
            QCOMPARE(fygjxxForm->focusWidget()->objectName(), focus);
    };
    whileEditing([&] { PrepareNewFollowUp(fuoListingFollowUps, list, grid.get()); }, attempt);
    // The same failure on 修改 leaves the stored row as it was.
    QVERIFY(grid->dataset()->locate(s("编号"), qint64(1)));
    whileEditing([&] { LoadFollowUpIntoForm(fuoListingFollowUps, list, grid.get()); }, attempt);
    QCOMPARE(stored(1, {s("提醒日期")}).join(QString()), before);
    // No data row uses 旧内容 as its content, so finding it here shows that the refused 修改 did not
    // write the row.
    QCOMPARE(stored(1, {s("跟进内容")}), QStringList{s("旧内容")});
}

// On 修改 the flags are read again from the follow-up's subject: follow-up 4 goes from 0,0 to 0,1
// and follow-up 1 from 1,0 to 0,1.
void TestFollowUpEditor::modifyTakesTheSubjectsOwnFlags_data()
{
    QTest::addColumn<qint64>("followUp");
    QTest::addColumn<QString>("current");  // the browse list's current row
    QTest::addColumn<QString>("flags");    // stored [出租],[出售] after 修改
    // Follow-up 4 of L2 was stored without flags; L2 is for sale now.
    QTest::newRow("L2's own flags, list on L1") << qint64(4) << kL1 << s("0,1");
    // L1 changed to sale only after its follow-ups were stored.
    QTest::newRow("L1 changed since") << qint64(1) << kL2 << s("0,1");
    // There is no listing row to read flags from, so the stored 1,1 stays. The current row of the
    // browse list is L1 with 0,1 at that point and must not be used in its place.
    QTest::newRow("listing gone: stored flags kept") << qint64(5) << kL1 << s("1,1");
}

void TestFollowUpEditor::modifyTakesTheSubjectsOwnFlags()
{
    QFETCH(qint64, followUp);
    QFETCH(QString, current);
    QFETCH(QString, flags);
    // Done before the list is opened, so the list and the listing table agree on L1's changed
    // flags.
    conn()->exec(s("update [房源信息] set [出租]=0,[出售]=1 where [房源编号]=:fybh"), {{s("fybh"), kL1}});
    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(fuoListingFollowUps, current, grid.get());
    const QString subject = stored(followUp, {s("房源编号")}).first();
    // Points the grid at the follow-up's own subject while the browse list stays on current, which
    // puts the two on different listings.
    ShowListingFollowUps(grid.get(), subject, kListingFollowUpWidths);
    QVERIFY(grid->dataset()->locate(s("编号"), followUp));
    whileEditing([&] { LoadFollowUpIntoForm(fuoListingFollowUps, list, grid.get()); },
                 [&] { e<QPushButton>("BitBtn1")->click(); });
    QCOMPARE(stored(followUp, {s("出租"), s("出售")}).join(QLatin1Char(',')), flags);
    QCOMPARE(stored(followUp, {s("房源编号")}).first(), subject);
}

void TestFollowUpEditor::methodGoneFromTheLookup()
{
    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(fuoListingFollowUps, kL1, grid.get());
    QVERIFY(grid->dataset()->locate(s("编号"), qint64(6)));
    whileEditing([&] { LoadFollowUpIntoForm(fuoListingFollowUps, list, grid.get()); },
                 [&] {
                     // 传真 matches no entry, so nothing is selected, and the count of 6 shows that
                     // the stored name is not added to the choices.
                     QCOMPARE(e<QComboBox>("ComboBox1")->currentIndex(), -1);
                     QCOMPARE(e<QComboBox>("ComboBox1")->count(), 6);
                     e<QPushButton>("BitBtn1")->click();
                 });
    const QStringList row = stored(6, {s("跟进方式")});
    // Saving without a selection replaces 传真 with ''. A null would have read "<null>".
    QCOMPARE(row, QStringList{QString()});
}

void TestFollowUpEditor::agentPickerAndEnter()
{
    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(fuoListingFollowUps, kL1, grid.get());
    whileEditing([&] { PrepareNewFollowUp(fuoListingFollowUps, list, grid.get()); },
                 [&] {
                     QVERIFY(e("Edit2")->isReadOnly());
                     QCOMPARE(e<QToolButton>("SpeedButton1")->toolTip(), s("选择跟进员工"));
                     // Registered inside the editor's own modal handler, because the picker opens
                     // on top of the editor while that is still up.
                     seam.expectModal(s("xzgwForm"), [](QDialog *) {
                         // QCOMPARE leaves its function with a plain return, which a lambda
                         // returning a dialog code cannot do, so the check sits in a small lambda
                         // of its own.
                         [] { QCOMPARE(xzgwForm->TargetField, int(ptFollowUpPerson)); }();
                         press(xzgwForm, "BitBtn2");
                         return QDialog::Accepted;
                     });
                     // A click on the empty box opens the picker.
                     QTest::mouseClick(e("Edit2"), Qt::LeftButton);
                     QCOMPARE(e("Edit2")->text(), s("张三"));
                     e<QPlainTextEdit>("Memo1")->setPlainText(s("电话回访"));
                     // Enter moves on, also out of the content.
                     fygjxxForm->activateWindow();
                     // Focus changes and QApplication::focusWidget work only in an active window,
                     // so the test waits for activation before it sends keys.
                     QVERIFY(QTest::qWaitForWindowActive(fygjxxForm));
                     e<QPlainTextEdit>("Memo1")->setFocus();
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                     QVERIFY(QApplication::focusWidget() != e<QPlainTextEdit>("Memo1"));
                     // The Return key must not reach the text as a line break; it just moves the
                     // focus.
                     QCOMPARE(e<QPlainTextEdit>("Memo1")->toPlainText(), s("电话回访"));
                     e<QPushButton>("BitBtn1")->click();
                 });
    // The contact number was not typed anywhere: it comes from the staff row of the person picked.
    QCOMPARE(stored(newestId(), {s("跟进人"), s("联系方式")}), (QStringList{s("张三"), s("0000-1111")}));
}

void TestFollowUpEditor::withoutSubjectOrRow_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("message");
    QTest::newRow("deal, closed") << int(fuoDealManager) << true << s("请先选择房源！");
    QTest::newRow("listing, empty") << int(fuoListingFollowUps) << false << s("请先选择房源！");
    QTest::newRow("customer, empty") << int(fuoCustomerFollowUps) << false << s("请先选择客户！");
}

void TestFollowUpEditor::withoutSubjectOrRow()
{
    QFETCH(int, opener);
    QFETCH(bool, closed);
    QFETCH(QString, message);
    grid = std::make_unique<ui::DBGrid>();
    db::Dataset *list = openSubject(opener, s("无此编号"), grid.get());
    // The number exists nowhere, so the filter leaves an open list without rows. The failed locate
    // alone would leave the list's other rows in place.
    list->setFilter(opener == fuoCustomerFollowUps ? s("[客户编号]='无此编号'") : s("[房源编号]='无此编号'"));
    list->setFiltered(true);
    if (closed) {
        // The other state to cover: a list that is not open at all, together with closed
        // follow-ups.
        list->close();
        grid->dataset()->close();
    }
    // One message is expected for the three calls that follow, and it belongs to 增加. No modal is
    // scripted, as the editor must not open.
    seam.expectMessage(message, ui::MsgIcon::Exclamation, ui::MsgResult::Ok, s("提示信息"));
    PrepareNewFollowUp(FollowUpOpener(opener), list, grid.get());
    // 修改 and 删除 of an empty or closed follow-up list do nothing.
    LoadFollowUpIntoForm(FollowUpOpener(opener), list, grid.get());
    QVERIFY(!DeleteCurrentFollowUp(grid->dataset()));
    // The list belongs to the shared data module, so the filter is taken off again.
    list->setFiltered(false);
}

void TestFollowUpEditor::reportOfAnEmptyOrFilteredList()
{
    db::Dataset *ds = tolvanerDMForm->ADOQ_khgj;
    // The first report gets a closed dataset, the second an open one without rows. Both must still
    // print headings and a count of 0.
    ds->close();
    PrintFollowUpReport(ds, s("客户编号"));
    // The list can be opened without a grid to lay out; NoRowKey makes it an open list that holds
    // no rows.
    ShowListingFollowUps(nullptr, ui::NoRowKey, kListingFollowUpWidths);
    PrintFollowUpReport(tolvanerDMForm->ADOQ_fygj, s("房源编号"));
    QStringList previews = takePreviews();
    QCOMPARE(previews.size(), 2);
    for (const QString &p : previews) {
        QVERIFY2(p.contains(s("跟进记录")) && p.contains(s("跟进内容")) && p.contains(s("记录数：0")), qPrintable(p));
        QVERIFY(!p.contains(s("记录数：1")));
    }
    // The subject's heading comes from the second argument, so the two reports differ in it.
    QVERIFY(previews.join(QString()).contains(s("客户编号")));
    QVERIFY(previews.join(QString()).contains(s("房源编号")));
    // A filtered list prints and counts the rows that pass.
    ShowListingFollowUps(nullptr, kL1, kListingFollowUpWidths);
    db::Dataset *fu = tolvanerDMForm->ADOQ_fygj;
    // L1 has three follow-ups, numbers 1, 2 and 6, and just number 2 is monthly, so the report
    // must count 1 and not 3.
    fu->setFilter(s("[提醒类型]='每月提醒'"));
    fu->setFiltered(true);
    PrintFollowUpReport(fu, s("房源编号"));
    fu->setFiltered(false);
    previews = takePreviews();
    // The earlier call took the first two previews away, so one remains.
    QCOMPARE(previews.size(), 1);
    QVERIFY2(previews.first().contains(s("记录数：1")) && previews.first().contains(kL1), qPrintable(previews.first()));
    // The listing's number is printed once per row, so a single occurrence means a single row.
    QCOMPARE(previews.first().count(kL1), 1);
}

QTEST_MAIN(TestFollowUpEditor)
#include "tst_fygjxx.moc"
