// Customer follow-ups: the launcher's fresh start, the filter boxes with
// 只显示成交信息 and the recent days bound at midnight, the quick search,
// the customer query's filter, the row routine with the panes, flag boxes
// and follow-ups, an empty customer list, the page of today's customer
// follow-ups and the close.
#include "listings/listingsfixture.h"
#include "customers/queryfixture.h"
#include "common/periodlistrules.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/khcx.h"
#include "followups/fygjxx.h"
#include "followups/kygj.h"
#include "app/main.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;

// Lets QVariant carry a callable, which QTest::addColumn and QFETCH need for the "act" column of
// filters(). The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// Looks a control up by its object name in khgjForm as it is at the time of the call, so it
// belongs inside a whileOpen() body. Without a template argument it gives a QLineEdit.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(khgjForm, name); }
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
// The three datasets belong to the data module, not to the window. That is why
// closeSwitchesFiltersOff() can still ask them for their state after the window has closed.
db::Dataset *list() { return tolvanerDMForm->ADODS_khgjgl; }
db::Dataset *followUps() { return tolvanerDMForm->ADOQ_khgj; }
db::Dataset *period() { return tolvanerDMForm->ADOQ_khgjcx; }

// Gives one column as text in the dataset's current order. Rows are addressed by index, and an
// empty dataset gives an empty list.
QStringList column(db::Dataset *ds, const char *name)
{
    QStringList out;
    const int c = ds->fieldIndex(s(name));
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, c).toString();
    return out;
}
QStringList numbers() { return column(list(), "客户编号"); }

// Today is 2025-03-07. Newest number first: KH01 rents, registered today;
// KH02 buys, yesterday, reached on a mobile number; KH03 rents and buys and
// has signed; KH04 rents but is 已失效.
const QString K1 = QStringLiteral("KH202503070001");
// As text the four numbers fall from K1 to K4 (KH20250307... is greater than KH20250306...), so
// "newest number first" lists them in the order of their names.
const QString K2 = QStringLiteral("KH202503060001");
const QString K3 = QStringLiteral("KH202502010001");
const QString K4 = QStringLiteral("KH202501010001");

// Inserts one follow-up. The flags are fixed to 出租 true and 出售 false whatever the customer wants,
// so a ticked buying box cannot come from a follow-up row. 需要提醒 is set only when both numbers are
// empty, here for 开会 alone.
void followUp(const QString &listing, const QString &customer, const char *time, const char *content)
{
    insertRow(s("房源跟进"), {{s("房源编号"), listing}, {s("客户编号"), customer}, {s("跟进时间"), s(time)},
                             {s("跟进人"), s("张三")}, {s("跟进方式"), s("电话")}, {s("跟进内容"), s(content)},
                             {s("联系方式"), s("0000")}, {s("提醒类型"), s("当次提醒")},
                             {s("提醒日期"), s("2025-03-07")}, {s("提醒时间"), s("10:00:00")},
                             {s("需要提醒"), listing.isEmpty() && customer.isEmpty()}, {s("出租"), true},
                             {s("出售"), false}});
}

void insertRows()
{
    // over is taken by value because the date is added to it. What a call does not override comes
    // from customer(): K3 names only 求购 and still rents.
    const auto add = [](const QString &no, const char *day, Row over) {
        over.insert(s("登记日期"), s(day));
        insertRow(s("客户信息"), customer(no, over));
    };
    add(K1, "2025-03-07", {});
    add(K2, "2025-03-06", {{s("求租"), false}, {s("求购"), true}, {s("联系手机"), s("13987654321")}});
    add(K3, "2025-02-01", {{s("求购"), true}, {s("当前状态"), s("已签约")}});
    add(K4, "2025-01-01", {{s("当前状态"), s("已失效")}});
    followUp(QString(), K1, "2025-03-01 08:00:00", "第一次来电");
    followUp(QString(), K1, "2025-03-07 09:00:00", "约看房");
    followUp(QString(), K2, "2025-03-07 08:30:00", "问房价");
    // One second before midnight: this row must stay out of today's page and still be found when
    // the period is 2025-03-06 alone.
    followUp(QString(), K2, "2025-03-06 23:59:59", "昨天");
    // This row and the next are dated today but belong to no customer. The page of today's
    // customer follow-ups must leave both out.
    followUp(QStringLiteral("FC202503010001"), QString(), "2025-03-07 09:30:00", "业主来电");
    followUp(QString(), QString(), "2025-03-07 07:00:00", "开会");
}

} // namespace

// Each test passes a body to whileOpen(), which opens the window through its launcher and returns
// once it is closed. Checks inside the body see the open window, checks after it see what closing
// left behind.
class TestCustomerFollowUps : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each test function and each data row, so a test may
    // delete or change rows without touching the next one.
    void init() { session.begin(insertRows); }
    void cleanup() { session.end(); }

    void launcherStartsFresh();
    void filters_data();
    void filters();
    void customerQueryFiltersThisWindow();
    void emptyCustomerList();
    void addStoresACustomerFollowUp();
    void modifyKeepsTheCustomersFlags();
    void deleteAsksFirst();
    void printBothLists();
    void queryPage();
    void closeSwitchesFiltersOff();

private:
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("khgjForm"), [] { mainForm->N14Click(); }, body);
    }

    // Must be declared before seam: members are initialised in declaration order, and seam is a
    // reference into session.
    querytest::Session session;
    ScriptedSeam &seam = session.seam;
};

void TestCustomerFollowUps::launcherStartsFresh()
{
    whileOpen([] {
        // Every customer, newest number first, the lapsed one too.
        QCOMPARE(numbers(), (QStringList{K1, K2, K3, K4}));
        // CheckBox5 starts ticked and stands for showing lapsed customers, so its ticked state
        // means no filter. Unticking it is what takes K4 away in filters().
        QVERIFY(!list()->filtered());
        QVERIFY(box("CheckBox5")->isChecked());
        // The 30 days do nothing until CheckBox4 is ticked: K3 was registered 34 days before today
        // and is listed all the same.
        QCOMPARE(w("Edit2")->text(), s("30"));
        // The first customer's panes, flag boxes and follow-ups, newest first.
        QCOMPARE(w("Edit7")->text(), s("有效客户"));
        // CheckBox6 shows the wish to rent and CheckBox7 the wish to buy. K1 only rents.
        QVERIFY(box("CheckBox6")->isChecked());
        QVERIFY(!box("CheckBox7")->isChecked());
        QCOMPARE(column(followUps(), "跟进内容"), (QStringList{s("约看房"), s("第一次来电")}));
        // Today's customer follow-ups, newest first.
        QCOMPARE(column(period(), "跟进内容"), (QStringList{s("约看房"), s("问房价")}));
        QCOMPARE(w<ui::TDateEdit>("DateEdit1")->Text(), s("2025-03-07"));
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        QCOMPARE(w<QTabWidget>("PageControl2")->tabText(0), s("客户跟进记录"));
        QCOMPARE(w<QTabWidget>("PageControl2")->currentIndex(), 0);

        auto *customers = w<ui::DBGrid>("DBGrid1");
        QCOMPARE(customers->columnTitle(1), s("置业顾问"));
        QCOMPARE(customers->columnWidth(0), 100);
        QCOMPARE(customers->columnWidth(13), 150);
        for (int c = 14; c < 29; ++c)
            QVERIFY(customers->isColumnHidden(c));
        auto *grid = w<ui::DBGrid>("DBGrid2");
        const int widths[4] = {160, 110, 110, 512};
        // Checks all 14 columns, so a column that is moved or added in front shows up too: 0 to 2
        // and 7 to 13 are hidden, 3 to 6 visible.
        for (int c = 0; c < 14; ++c)
            QCOMPARE(grid->isColumnHidden(c), c < 3 || c > 6);
        // The widths array starts at the first visible column: column 3 takes widths[0], 160, and
        // column 6 takes widths[3], 512.
        for (int c = 3; c <= 6; ++c)
            QCOMPARE(grid->columnWidth(c), widths[c - 3]);
        auto *query = w<ui::DBGrid>("DBGrid3");
        const int queryWidths[5] = {100, 150, 100, 100, 450};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(query->columnWidth(c), queryWidths[c]);
        QVERIFY(query->isColumnHidden(5) && query->isColumnHidden(6));
    });
}

// The acts are stored here and run later by filters(), because they need the controls of the open
// window.
void TestCustomerFollowUps::filters_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("content");  // the newest follow-up shown
    QTest::newRow("lapsed hidden") << Act([] { box("CheckBox5")->setChecked(false); })
                                   << QStringList{K1, K2, K3} << s("约看房");
    // K3 is the only signed customer and has no follow-ups, so the expected content is empty.
    QTest::newRow("signed only") << Act([] { box("CheckBox3")->setChecked(true); }) << QStringList{K3}
                                 << QString();
    // Ticking CheckBox2 unticks CheckBox1, so only the wish to buy counts and K2 stays. Both
    // conditions together would leave K3 alone.
    QTest::newRow("rent, then buy") << Act([] {
        box("CheckBox1")->setChecked(true);
        box("CheckBox2")->setChecked(true);
        QVERIFY(!box("CheckBox1")->isChecked());
    }) << QStringList{K2, K3} << s("问房价");
    // The days count back from today's midnight: 0 gives 2025-03-07 00:00:00 and lists K1, 1 moves
    // the bound back a day and brings in K2. The number is typed before the tick so that the
    // filter is built from it and not from 30.
    QTest::newRow("recent, 0 days") << Act([] {
        w("Edit2")->setText(s("0"));
        box("CheckBox4")->setChecked(true);
        QVERIFY(list()->filter().contains(s("[登记日期]>='2025-03-07 00:00:00'")));
    }) << QStringList{K1} << s("约看房");
    QTest::newRow("recent, 1 day") << Act([] {
        w("Edit2")->setText(s("1"));
        box("CheckBox4")->setChecked(true);
    }) << QStringList{K1, K2} << s("约看房");
    // 87654 lies inside K2's mobile number 13987654321, and the blanks around it are dropped. K2
    // is not signed, so finding him proves that the search replaced the box's filter although the
    // tick stays.
    QTest::newRow("search by mobile") << Act([] {
        box("CheckBox3")->setChecked(true);
        w("Edit1")->setText(s(" 87654 "));
        w<QToolButton>("SpeedButton7")->click();
        QVERIFY(box("CheckBox3")->isChecked());
    }) << QStringList{K2} << s("问房价");
    // The quote must go into the filter as part of the text. No customer matches, so list, panes
    // and follow-ups all end up empty.
    QTest::newRow("search finding nothing") << Act([] {
        w("Edit1")->setText(s("O'Z"));
        w<QToolButton>("SpeedButton7")->click();
    }) << QStringList() << QString();
}

void TestCustomerFollowUps::filters()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QStringList, shown);
    QFETCH(QString, content);
    whileOpen([&] {
        act();
        QCOMPARE(numbers(), shown);
        // The panes and follow-ups follow the first customer shown.
        const QStringList contents = column(followUps(), "跟进内容");
        // value(0) gives an empty string on an empty list, so the rows without follow-ups need no
        // case of their own.
        QCOMPARE(contents.value(0), content);
        QCOMPARE(w("Edit7")->text().isEmpty(), shown.isEmpty());
        // Of the customers that come first in these rows only K1 does not buy. The isEmpty() test
        // stands in front because first() needs a list with an entry.
        QCOMPARE(box("CheckBox7")->isChecked(), !shown.isEmpty() && shown.first() != K1);
    });
}

void TestCustomerFollowUps::customerQueryFiltersThisWindow()
{
    whileOpen([&] {
        // This tick alone would show the renters K1, K3 and K4. K2 appearing below can therefore
        // only come from the query's filter.
        box("CheckBox1")->setChecked(true);
        // Registered before the click, because the dialog opens and closes inside click().
        seam.expectModal(s("khcxForm"), [](QDialog *d) {
            control<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);  // 求购
            control<QPushButton>(d, "BitBtn1")->click();
            return QDialog::Accepted;
        });
        w<QToolButton>("SpeedButton2")->click();
        // The query's filter replaced the box's; the box keeps its tick.
        QCOMPARE(numbers(), (QStringList{K2, K3}));
        QVERIFY(box("CheckBox1")->isChecked());
        QVERIFY(!box("CheckBox6")->isChecked());
        QVERIFY(box("CheckBox7")->isChecked());
        QCOMPARE(w("Edit7")->text(), s("有效客户"));
        QCOMPARE(column(followUps(), "跟进内容"), (QStringList{s("问房价"), s("昨天")}));
        // A row click shows that row's customer.
        list()->next();
        emit w<ui::DBGrid>("DBGrid1")->CellClick();
        QCOMPARE(w("Edit7")->text(), s("已签约"));
        QVERIFY(column(followUps(), "跟进内容").isEmpty());
    });
    // The filter set by the query has to go on closing as well, not only those of the boxes.
    QVERIFY(!list()->filtered());
}

void TestCustomerFollowUps::emptyCustomerList()
{
    // Done before the window opens, so its opening code meets an empty list.
    session.program->exec(s("delete from [客户信息]"));
    whileOpen([&] {
        QVERIFY(numbers().isEmpty());
        QVERIFY(w("Edit7")->text().isEmpty());
        // The follow-ups are open with no rows, not closed, even though there is no customer to
        // read them for.
        QVERIFY(followUps()->active());
        QCOMPARE(followUps()->recordCount(), 0);
        // Modify and delete without a follow-up do nothing.
        w<QToolButton>("SpeedButton5")->click();
        w<QToolButton>("SpeedButton6")->click();
        // Registered only after modify and delete were clicked, which ties the message to the add
        // button.
        seam.expectMessage(s("请先选择客户！"), ui::MsgIcon::Exclamation);
        w<QToolButton>("SpeedButton4")->click();
    });
}

void TestCustomerFollowUps::addStoresACustomerFollowUp()
{
    whileOpen([&] {
        // The second customer, who wants to buy.
        list()->next();
        emit w<ui::DBGrid>("DBGrid1")->CellClick();
        QString caption, subject;
        // caption and subject are captured by reference and compared after the click, when the
        // dialog is closed again.
        seam.expectModal(s("fygjxxForm"), [&](QDialog *d) {
            caption = control<QLabel>(d, "Label1")->text();
            subject = control<QLineEdit>(d, "Edit1")->text();
            control<QLineEdit>(d, "Edit2")->setText(s("张三"));
            control<QPlainTextEdit>(d, "Memo1")->setPlainText(s("新的跟进"));
            control<QPushButton>(d, "BitBtn1")->click();
            return QDialog::Accepted;
        });
        w<QToolButton>("SpeedButton4")->click();
        QCOMPARE(caption, s("客户编号："));
        QCOMPARE(subject, K2);
        QCOMPARE(column(followUps(), "跟进内容").value(0), s("新的跟进"));
    });
    // The customer's number, '' (not null) for the listing, his wishes.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [跟进内容]='新的跟进' and [客户编号]=:k and "
                      "[房源编号]='' and [出租]=0 and [出售]<>0"),
                    {{s("k"), K2}})
                 .toInt(),
             1);
}

void TestCustomerFollowUps::modifyKeepsTheCustomersFlags()
{
    // The stored flags of K1's follow-ups are wrong on purpose: a modify
    // writes the customer's wishes (to rent), whatever row the list's
    // cursor went to by keyboard (K2 wants to buy).
    session.program->exec(s("update [房源跟进] set [出租]=0,[出售]=1 where [客户编号]=:k"), {{s("k"), K1}});
    whileOpen([&] {
        // Moves only the cursor, with no CellClick, so the panes and follow-ups still belong to K1
        // while the list stands on K2.
        list()->next();
        QString subject;
        seam.expectModal(s("fygjxxForm"), [&](QDialog *d) {
            subject = control<QLineEdit>(d, "Edit1")->text();
            control<QPlainTextEdit>(d, "Memo1")->setPlainText(s("改过的跟进"));
            control<QPushButton>(d, "BitBtn1")->click();
            return QDialog::Accepted;
        });
        // A double click on a follow-up opens the same editor as the modify button. Its subject
        // must be K1, the customer shown, not K2 under the cursor.
        doubleClickRow(khgjForm, "DBGrid2");
        QCOMPARE(subject, K1);
        QCOMPARE(column(followUps(), "跟进内容").value(0), s("改过的跟进"));
    });
    // Before the save the row held 出租=0 and 出售=1. Finding it the other way round shows that the
    // save wrote both flags anew.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [跟进内容]='改过的跟进' and [客户编号]=:k and "
                      "[房源编号]='' and [出租]<>0 and [出售]=0"),
                    {{s("k"), K1}})
                 .toInt(),
             1);
}

void TestCustomerFollowUps::deleteAsksFirst()
{
    // Counts in the database and not in the grid, so a cancelled delete is checked against what is
    // really stored.
    const auto count = [] { return scalar(s("select count(*) from [房源跟进] where [客户编号]=:k"), {{s("k"), K1}}).toInt(); };
    whileOpen([&] {
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Cancel);
        w<QToolButton>("SpeedButton6")->click();
        QCOMPARE(count(), 2);
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        w<QToolButton>("SpeedButton6")->click();
        QCOMPARE(count(), 1);
        // The newest follow-up, 约看房, was the current row and is gone. The list was read again
        // after the delete.
        QCOMPARE(column(followUps(), "跟进内容"), QStringList{s("第一次来电")});
    });
}

void TestCustomerFollowUps::printBothLists()
{
    whileOpen([] {
        // SpeedButton8 prints the follow-ups of the current customer, K1. SpeedButton1 below
        // prints the period's list, so the keyword search has to run before it.
        w<QToolButton>("SpeedButton8")->click();
        w("Edit26")->setText(s("房价"));
        w<QToolButton>("SpeedButton12")->click();
        w<QToolButton>("SpeedButton1")->click();
        QStringList previews = querytest::takePreviews();
        // Sorted: the period's as filtered (KH...0306), then the customer's.
        previews.sort();
        QCOMPARE(previews.size(), 2);
        for (const QString &p : previews)
            QVERIFY2(p.contains(s("|客户编号|跟进人|")), qPrintable(p));
        // The keyword 房价 leaves only 问房价 of today's two rows, hence a count of 1. K1's own list is
        // untouched by that search and keeps its 2.
        QVERIFY(!previews[0].contains(s("约看房")) && previews[0].endsWith(s("记录数：1")));
        QVERIFY(previews[1].contains(s("第一次来电")) && previews[1].endsWith(s("记录数：2")));
    });
}

void TestCustomerFollowUps::queryPage()
{
    whileOpen([] {
        // Runs the shared checks for a list with a period and a keyword on this page's controls,
        // with the two flag boxes and the condition each one stands for.
        QVERIFY(checkPeriodListRules({w("Edit26"), w<QToolButton>("SpeedButton12"), box("CheckBox8"),
                                      box("CheckBox9"), period(),
                                      {s("客户编号"), s("跟进人"), s("跟进方式"), s("跟进内容")}, s("[出租]<>0"),
                                      s("[出售]<>0")}));
        // The period's bounds as datetimes: the day before ends at 23:59:59.
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-06"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-03-06"));
        // Removes what the checks above may have left in the keyword box, so that only the dates
        // decide.
        w("Edit26")->clear();
        w<QToolButton>("SpeedButton12")->click();
        QCOMPARE(column(period(), "跟进内容"), (QStringList{s("昨天")}));
    });
}

void TestCustomerFollowUps::closeSwitchesFiltersOff()
{
    whileOpen([] {
        box("CheckBox3")->setChecked(true);
        box("CheckBox8")->setChecked(true);
        QVERIFY(list()->filtered() && period()->filtered());
    });
    // Goes through all three datasets, although only the customer list and the period were
    // filtered above: the follow-ups must be closed and unfiltered too.
    for (db::Dataset *ds : {list(), followUps(), period()}) {
        QVERIFY(!ds->active());
        QVERIFY(!ds->filtered());
    }
    // The next opening starts from every customer again.
    whileOpen([] {
        QVERIFY(!box("CheckBox3")->isChecked());
        // A filter left over from the first opening would show here, since 已签约 alone would list
        // only K3.
        QCOMPARE(numbers(), (QStringList{K1, K2, K3, K4}));
    });
}

// Creates the application object that widgets need and runs the tests. The .moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCustomerFollowUps)
#include "tst_kygj.moc"
