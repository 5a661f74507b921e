// Listing follow-ups: the launcher's opening with the first listing's
// follow-ups and today's query, the signing-state choice, the recent bound
// at midnight, the advanced query, the flags of 修改 after a keyboard move,
// 删除, the follow-up query's bounds and rules, print and the close.
#include "listings/listingsfixture.h"
#include "customers/queryfixture.h"
#include "common/periodlistrules.h"
#include "common/useractions.h"
#include "followups/fygj.h"
#include "followups/fygjxx.h"
#include "listings/zsfcx.h"
#include "app/main.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;
using querytest::takePreviews;

namespace {

// Drives the listing follow-up window through its own controls and compares what the datasets,
// grids and previews then hold. A test runs inside one session: the fixture rows go in first, the
// window is opened from the main form, and a body acts on it while it is shown. Dialogs and
// message boxes are announced to the seam before the click that raises them, because the click
// itself runs them. The datasets belong to the data module, not to the window, so they can still
// be checked after it closes.
QString s(const char *u) { return QString::fromUtf8(u); }
// The default type makes a bare w("Edit1") a line edit; other controls need their type named. The
// form pointer is read at each call, so nothing is kept from one opening to the next.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(fygjForm, name); }
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
db::Dataset *list() { return tolvanerDMForm->ADODS_fygjgl; }
db::Dataset *followUps() { return tolvanerDMForm->ADOQ_fygj; }
db::Dataset *query() { return tolvanerDMForm->ADOQ_fygjcx; }

// Reads rows by number in the dataset's current order. A closed dataset gives an empty list, just
// as an open one without rows does, so a test that cares about the difference must also check
// active().
QStringList column(db::Dataset *ds, const char *name)
{
    QStringList out;
    if (!ds->active())
        return out;
    const int c = ds->fieldIndex(s(name));
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, c).toString();
    return out;
}
QStringList contents(db::Dataset *ds) { return column(ds, "跟进内容"); }

// Today is 2025-03-07. Newest number first: L1 for rent, registered today;
// L2 for sale, 已经成交, yesterday; L3 for rent and sale, 已经失效.
const QString kL1 = QStringLiteral("FC202503070001");
const QString kL2 = QStringLiteral("FC202503060001");
const QString kL3 = QStringLiteral("FC202502010001");

// The two flags are stored on the follow-up row itself, apart from those of its listing, so
// callers pass values that agree with the listing: true and false for L1, false and true for L2,
// both true for L3.
void followUp(const QString &listing, const QString &customer, const char *time, const char *content,
              bool rent = true, bool sale = false)
{
    insertRow(s("房源跟进"), {{s("房源编号"), listing}, {s("客户编号"), customer}, {s("跟进时间"), s(time)},
                             {s("跟进人"), s("张三")}, {s("跟进方式"), s("电话")}, {s("跟进内容"), s(content)},
                             {s("联系方式"), QString()}, {s("提醒类型"), s("当次提醒")},
                             {s("提醒日期"), s("2025-03-07")}, {s("提醒时间"), s("09:00:00")},
                             {s("需要提醒"), true}, {s("出租"), rent}, {s("出售"), sale}});
}

// Eight follow-ups in all, a total that deleteAsks counts on. Their times sit on day edges,
// 00:00:00 and 23:59:59, so that a bound wrong by one second changes an expected list.
void insertAgency()
{
    insertRow(s("房源信息"), listing(kL1));
    insertRow(s("房源信息"), listing(kL2, {{s("出租"), false}, {s("出售"), true}, {s("当前状态"), s("已经成交")}}));
    insertRow(s("房源信息"), listing(kL3, {{s("出售"), true}, {s("当前状态"), s("已经失效")}}));
    followUp(kL1, QString(), "2025-03-01 10:00:00", "L1 上周");
    followUp(kL1, QString(), "2025-03-07 09:00:00", "L1 今天");
    followUp(kL2, QString(), "2025-03-07 00:00:00", "L2 零点", false, true);
    followUp(kL2, QString(), "2025-03-06 23:59:59", "L2 昨晚", false, true);
    followUp(kL3, QString(), "2025-03-08 00:00:00", "L3 明天", true, true);
    followUp(kL3, QString(), "2025-03-06 00:00:00", "L3 昨天", true, true);
    // Neither a customer's follow-up nor a stand-alone reminder is listed.
    followUp(QString(), s("KH202503010001"), "2025-03-07 08:00:00", "客户跟进");
    followUp(QString(), QString(), "2025-03-07 08:30:00", "单独提醒");
}

// A mouse click on a row of the listing list.
void clickRow(int row)
{
    // The click goes to the viewport, which is the widget that receives a view's mouse events, at
    // the centre of the row's first cell. The row must therefore be scrolled into view.
    auto *grid = w<ui::DBGrid>("DBGrid1");
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void chooseState(int index)
{
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is emitted by hand.
    w<QComboBox>("ComboBox1")->setCurrentIndex(index);
    emit w<QComboBox>("ComboBox1")->activated(index);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows, so rows
// changed or deleted by one case do not reach the next.
class TestListingFollowUps : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertAgency); }
    void cleanup() { session.end(); }

    void launcherOpens();
    void emptyList();
    void signingState_data();
    void signingState();
    void recentDaysAtMidnight();
    void advancedQuery();
    void modifyAfterAKeyboardMove();
    void deleteAsks();
    void queryBounds_data();
    void queryBounds();
    void queryRules();
    void print();

private:
    // May be called more than once in a test: the window is then opened again over the same
    // session, with the database as the earlier body left it.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("fygjForm"), [] { mainForm->N10Click(); }, body);
    }

    querytest::Session session;
    // Must stay declared after session: members are initialised in declaration order, and this
    // reference is bound to a part of session.
    ScriptedSeam &seam = session.seam;
};

// Opens the window twice. The first body only leaves odd values in the controls; the second checks
// that launching put the opening state back.
void TestListingFollowUps::launcherOpens()
{
    // Left over from an earlier use: all reset by the launch.
    whileOpen([] {
        w("Edit1")->setText(s("旧"));
        w("Edit2")->setText(s("5"));
        chooseState(2);
        w("Edit26")->setText(s("旧"));
        box("CheckBox8")->setChecked(true);
        w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        w<QTabWidget>("PageControl2")->setCurrentIndex(2);
    });
    // Closing the window must close the three datasets and drop the filters, since they outlive it
    // and would carry old rows into the next opening.
    QVERIFY(!list()->active() && !list()->filtered());
    QVERIFY(!followUps()->active());
    QVERIFY(!query()->active() && !query()->filtered());

    whileOpen([this] {
        QCOMPARE(fygjForm->windowTitle(), s("房源跟进"));
        QCOMPARE(column(list(), "房源编号"), (QStringList{kL1, kL2, kL3}));
        QVERIFY(!list()->filtered());
        QVERIFY(w("Edit1")->text().isEmpty());
        QCOMPARE(w("Edit2")->text(), s("30"));
        QCOMPARE(w<QComboBox>("ComboBox1")->currentText(), s("所有房源"));
        QVERIFY(box("CheckBox5")->isChecked() && !box("CheckBox4")->isChecked());
        // The first listing's panes and follow-ups, newest first.
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QCOMPARE(contents(followUps()), (QStringList{s("L1 今天"), s("L1 上周")}));
        auto *grid2 = w<ui::DBGrid>("DBGrid2");
        QCOMPARE(grid2->dataset(), followUps());
        for (int c : {0, 1, 2, 7, 13})
            QVERIFY(grid2->isColumnHidden(c));
        QCOMPARE(grid2->columnWidth(3), 160);
        QCOMPARE(grid2->columnWidth(6), 550);
        auto *panes = w<QTabWidget>("PageControl2");
        QCOMPARE(panes->currentIndex(), 0);
        QCOMPARE(panes->tabText(0), s("房源跟进记录"));
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        // Today's listing follow-ups.
        QCOMPARE(w<ui::TDateEdit>("DateEdit1")->Text(), s("2025-03-07"));
        QCOMPARE(w<ui::TDateEdit>("DateEdit2")->Text(), s("2025-03-07"));
        QVERIFY(w("Edit26")->text().isEmpty() && !box("CheckBox8")->isChecked());
        // L2 零点 at 00:00:00 today is inside; L2 昨晚, one second earlier, and L3 明天, at the next
        // midnight, are outside. The two rows without a listing number are also dated today and
        // must not appear.
        QCOMPARE(contents(query()), (QStringList{s("L1 今天"), s("L2 零点")}));
        QVERIFY(!query()->filtered());
        auto *grid3 = w<ui::DBGrid>("DBGrid3");
        QCOMPARE(grid3->columnWidth(0), 100);
        QCOMPARE(grid3->columnWidth(1), 150);
        QCOMPARE(grid3->columnWidth(4), 506);
        QVERIFY(grid3->isColumnHidden(5) && grid3->isColumnHidden(6));
        // The double click on a follow-up is 修改.
        seam.expectModal(s("fygjxxForm"), [](QDialog *) {
            // The checks sit in an inner lambda without a result because a failing QCOMPARE does a
            // plain return, which would not compile in the outer one, whose result is the dialog
            // code.
            [] {
                QCOMPARE(fygjxxForm->AddMode, false);
                QCOMPARE(control<QPlainTextEdit>(fygjxxForm, "Memo1")->toPlainText(), s("L1 今天"));
            }();
            return QDialog::Rejected;
        });
        doubleClickRow(fygjForm, "DBGrid2");
    });
}

void TestListingFollowUps::emptyList()
{
    tolvanerDMForm->mainADOC->exec(s("delete from [房源信息]"));
    whileOpen([] {
        QVERIFY(list()->isEmpty());
        // The follow-up rows are still in the table, two of them without a listing number. With no
        // current listing the query must be open yet match none of them.
        QVERIFY(followUps()->active() && followUps()->isEmpty());
        QVERIFY(w("Edit10")->text().isEmpty());
    });
    whileOpen([this] {
        seam.expectMessage(s("请先选择房源！"), ui::MsgIcon::Exclamation, ui::MsgResult::Ok, s("提示信息"));
        w<QToolButton>("SpeedButton4")->click();
        // 修改 and 删除 of the empty follow-up list do nothing.
        w<QToolButton>("SpeedButton5")->click();
        // No question is announced to the seam here, unlike in deleteAsks, where the same button
        // asks before deleting.
        w<QToolButton>("SpeedButton6")->click();
    });
}

void TestListingFollowUps::signingState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("firstFollowUp");
    QTest::newRow("所有房源") << 0 << QStringList{kL1, kL2, kL3} << s("L1 今天");
    QTest::newRow("未签约 hides 已经失效 too") << 1 << QStringList{kL1} << s("L1 今天");
    QTest::newRow("已签约") << 2 << QStringList{kL2} << s("L2 零点");
}

void TestListingFollowUps::signingState()
{
    QFETCH(int, state);
    QFETCH(QStringList, shown);
    QFETCH(QString, firstFollowUp);
    whileOpen([&] {
        box("CheckBox1")->setChecked(true);
        w("Edit1")->setText(s("阳光"));
        press(fygjForm, "SpeedButton7");
        // Confirms that a filter is really in force; otherwise the later checks could pass without
        // the choice of state having dropped anything.
        QVERIFY(list()->filtered());
        chooseState(state);
        QCOMPARE(column(list(), "房源编号"), shown);
        QVERIFY(w("Edit1")->text().isEmpty());
        // The box keeps its tick, its condition dropped.
        QVERIFY(box("CheckBox1")->isChecked());
        // value(0) gives an empty string for an empty list, so missing follow-ups show up as a
        // failed comparison and not as an access out of range.
        QCOMPARE(contents(followUps()).value(0), firstFollowUp);
    });
}

void TestListingFollowUps::recentDaysAtMidnight()
{
    whileOpen([] {
        w("Edit2")->setText(s("0"));
        box("CheckBox4")->setChecked(true);
        // Zero days back gives today, and the bound is its midnight, not the present time, so a
        // listing registered at any hour today passes.
        QCOMPARE(list()->filter(), s("[登记日期]>='2025-03-07 00:00:00'"));
        QCOMPARE(column(list(), "房源编号"), QStringList{kL1});
        w("Edit2")->setText(s("1"));
        box("CheckBox3")->setChecked(true);
        // L1 is registered today and would pass a one-day bound by itself. Its absence shows that
        // the condition of CheckBox3 applies together with the date.
        QCOMPARE(column(list(), "房源编号"), QStringList{kL2});
        QCOMPARE(contents(followUps()).value(0), s("L2 零点"));
    });
}

void TestListingFollowUps::advancedQuery()
{
    whileOpen([this] {
        seam.expectModal(s("zsfcxForm"), [](QDialog *d) {
            [d] {
                QCOMPARE(d->windowTitle(), s("房源查询"));
                QCOMPARE(zsfcxForm->OpenMode, int(lqtListingFollowUps));
                QCOMPARE(control<QComboBox>(zsfcxForm, "ComboBox1")->currentText(), s("出租"));
            }();
            control<QComboBox>(zsfcxForm, "ComboBox1")->setCurrentText(s("出售"));
            control<QPushButton>(zsfcxForm, "BitBtn1")->click();
            return QDialog::Accepted;
        });
        w<QToolButton>("SpeedButton13")->click();
        // L3 is offered both for rent and for sale and still matches 出售; L1, for rent only, drops
        // out.
        QCOMPARE(column(list(), "房源编号"), (QStringList{kL2, kL3}));
        // The first listing left: its panes and follow-ups.
        QCOMPARE(w("Edit7")->text(), s("已经成交"));
        QCOMPARE(contents(followUps()), (QStringList{s("L2 零点"), s("L2 昨晚")}));
    });
}

void TestListingFollowUps::modifyAfterAKeyboardMove()
{
    whileOpen([this] {
        clickRow(0);
        auto *grid = w<ui::DBGrid>("DBGrid1");
        grid->setFocus();
        // The key moves the list's current record without reloading the follow-ups, which leaves
        // the two panes on different listings for the edit below.
        QTest::keyClick(grid, Qt::Key_Down);
        // The keyboard moved the list to L2; the follow-ups still show L1's.
        QCOMPARE(list()->fieldByName(s("房源编号")).asString(), kL2);
        QCOMPARE(contents(followUps()), (QStringList{s("L1 今天"), s("L1 上周")}));
        seam.expectModal(s("fygjxxForm"), [](QDialog *) {
            control<QPlainTextEdit>(fygjxxForm, "Memo1")->setPlainText(s("改过"));
            control<QPushButton>(fygjxxForm, "BitBtn1")->click();
            return QDialog::Accepted;
        });
        w<QToolButton>("SpeedButton5")->click();
        QCOMPARE(contents(followUps()), (QStringList{s("改过"), s("L1 上周")}));
    });
    // Read back from the table, not from the window. The saved row must keep L1's flags, 1 and 0;
    // taking them from the list's current record, L2, would give 0,1.
    const auto flags = scalar(s("select [出租]||','||[出售]||','||[房源编号] from [房源跟进] where [跟进内容]='改过'"));
    QCOMPARE(flags.toString(), s("1,0,") + kL1);
}

void TestListingFollowUps::deleteAsks()
{
    whileOpen([this] {
        const QString question = s("删除后将不能恢复，确定删除吗？");
        seam.expectMessage(question, ui::MsgIcon::Question, ui::MsgResult::Cancel, s("提示信息"));
        w<QToolButton>("SpeedButton6")->click();
        QCOMPARE(contents(followUps()), (QStringList{s("L1 今天"), s("L1 上周")}));
        // Record numbers start at 1, so this is L1 上周, and the deletion is shown to act on the
        // current row rather than on the first.
        followUps()->setRecNo(2);
        seam.expectMessage(question, ui::MsgIcon::Question, ui::MsgResult::Ok, s("提示信息"));
        w<QToolButton>("SpeedButton6")->click();
        QCOMPARE(contents(followUps()), QStringList{s("L1 今天")});
    });
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [跟进内容]='L1 上周'")).toInt(), 0);
    // Eight rows were inserted and one deleted. The cancelled attempt must have removed nothing.
    QCOMPARE(scalar(s("select count(*) from [房源跟进]")).toInt(), 7);
}

void TestListingFollowUps::queryBounds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("today") << s("2025-03-07") << s("2025-03-07") << QStringList{s("L1 今天"), s("L2 零点")};
    QTest::newRow("yesterday, both ends") << s("2025-03-06") << s("2025-03-06")
                                          << QStringList{s("L2 昨晚"), s("L3 昨天")};
    // L1 上周 of 1 March is the one listing follow-up left out; the other five come newest first.
    QTest::newRow("three days") << s("2025-03-06") << s("2025-03-08")
                                << QStringList{s("L3 明天"), s("L1 今天"), s("L2 零点"), s("L2 昨晚"), s("L3 昨天")};
    // A reversed period is no error: it gives an empty list and no message is expected.
    QTest::newRow("first after last") << s("2025-03-08") << s("2025-03-06") << QStringList();
}

void TestListingFollowUps::queryBounds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, shown);
    whileOpen([&] {
        w<ui::TDateEdit>("DateEdit1")->setText(from);
        w<ui::TDateEdit>("DateEdit2")->setText(to);
        w<QToolButton>("SpeedButton12")->click();
        QCOMPARE(contents(query()), shown);
        QCOMPARE(query()->param(s("time1")).toDateTime(), QDateTime(QDate::fromString(from, Qt::ISODate), QTime(0, 0)));
        // The last day runs to 23:59:59, which takes in L2 昨晚 on the 6th but not a row at the
        // following midnight.
        QCOMPARE(query()->param(s("time2")).toDateTime(), QDateTime(QDate::fromString(to, Qt::ISODate), QTime(23, 59, 59)));
    });
}

void TestListingFollowUps::queryRules()
{
    whileOpen([] {
        // Widens the period so that the shared rules, and the check after them, have more rows to
        // work on than today's two.
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-01"));
        PeriodListUse use;
        use.keyword = w("Edit26");
        use.search = w<QToolButton>("SpeedButton12");
        use.first = box("CheckBox8");
        use.second = box("CheckBox9");
        use.list = query();
        use.keywordColumns = QStringList{s("房源编号"), s("跟进人"), s("跟进方式"), s("跟进内容")};
        use.firstClause = s("[出租]<>0");
        use.secondClause = s("[出售]<>0");
        QVERIFY(checkPeriodListRules(use));
        box("CheckBox9")->setChecked(true);
        // Rows flagged for sale up to today. This relies on the rule check leaving the keyword
        // empty and the other box clear; L3 明天 lies past the last date.
        QCOMPARE(contents(query()), (QStringList{s("L2 零点"), s("L2 昨晚"), s("L3 昨天")}));
    });
}

void TestListingFollowUps::print()
{
    whileOpen([] {
        w<QToolButton>("SpeedButton8")->click();
        QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY2(previews.first().contains(s("记录数：2")) && previews.first().contains(s("L1 上周")),
                 qPrintable(previews.first()));
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-06"));
        w<QToolButton>("SpeedButton12")->click();
        // The period from the 6th to the 7th holds four follow-ups; this box leaves the two
        // flagged 出租, L1 今天 and L3 昨天. A count of 2 therefore shows that the printout follows the
        // filter.
        box("CheckBox8")->setChecked(true);
        w<QToolButton>("SpeedButton1")->click();
        previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY2(previews.first().contains(s("记录数：2")) && previews.first().contains(s("L3 昨天"))
                     && !previews.first().contains(s("L2 零点")),
                 qPrintable(previews.first()));
    });
}

QTEST_MAIN(TestListingFollowUps)
#include "tst_fygj.moc"
