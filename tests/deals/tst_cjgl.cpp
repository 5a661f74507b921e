// Deal management: the launcher, the signing-state list, the signing list's
// period, keyword and boxes, the contract documents and templates, the deal
// report, the advanced query, and the lists read again after a signing.
#include "dealsfixture.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "app/main.h"
#include "app/settings.h"
#include "db/changes.h"
#include "deals/cjgl.h"
#include "admin/xzgw.h"
#include "deals/fcxx.h"
#include "deals/qyxx.h"
#include "deals/xzhtwb.h"
#include "followups/fygjxx.h"
#include "listings/listingbrowser.h"
#include "listings/zsfcx.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace dealstest;
using listingstest::numbers;

namespace {

// Drives the deal management window as a user would and checks its lists, panes, messages, printed
// pages and the rows stored. Each test gets a new session filled by insertAgency, opens the window
// through the main form and does its work in a body that runs while the window is shown. Clicks go
// to controls looked up by name, and results are read from the datasets of tolvanerDMForm, which
// outlive the window. Expected messages and file answers are given to the seam before the click
// that needs them, and opened documents are read back from it as URLs.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(cjglForm, name); }
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
ui::TDateEdit *dateBox(const char *name) { return w<ui::TDateEdit>(name); }
// The datasets behind the window's two main lists. They belong to the data module and not to the
// window, so the tests can also look at them after it has closed.
db::Dataset *listingList() { return tolvanerDMForm->ADODS_cjgl; }
db::Dataset *signings() { return tolvanerDMForm->ADOQ_qycx; }

// Calls the change handler directly after setting the index. QComboBox sends no index change when
// the index stays the same, so choosing state 0 in a newly opened window would otherwise do
// nothing.
void chooseState(int index)
{
    w<QComboBox>("ComboBox1")->setCurrentIndex(index);
    cjglForm->ComboBox1Change();
}

// Types the dates as given, so a case can pass a short form such as 2025-2-4. The keyword box is
// overwritten too, with empty text by default, so a keyword from an earlier search can't narrow
// this one.
void search(const QString &from, const QString &to, const QString &keyword = QString())
{
    dateBox("DateEdit1")->setText(from);
    dateBox("DateEdit2")->setText(to);
    w("Edit26")->setText(keyword);
    w<QToolButton>("SpeedButton12")->click();
}

// A contract document in the program's contract folder.
void writeContract(const QString &contract)
{
    // QFile does not create missing folders, so the folder must exist before the file is opened
    // for writing. An existing folder is no error.
    QDir().mkpath(settings::programFolder() + s("contract"));
    QFile f(settings::programFolder() + s("contract/") + contract + s(".doc"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("doc");
}

} // namespace

class TestDealManagement : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and each of its data rows, so
    // signings, files or deletions of one case are not there in the next.
    void init() { session.begin(insertAgency); }
    void cleanup() { session.end(); }

    void launcherShowsFirstListingAndTodaysSignings();
    void signingState_data();
    void signingState();
    void signingListRules();
    void signingPeriod_data();
    void signingPeriod();
    void openContract_data();
    void openContract();
    void contractTemplates();
    void dealReport();
    void advancedQueryFiltersTheDealList();
    void signingNoticeReloadsTheLists();
    void followUpsOfTheListingShown();
    void signingFromTheDealWindow();

    void signingChangedFromTheDealWindow();
    void followUpChangedFromTheDealWindow();
    void shareNeedsAnEmployee();

private:
    // Opens the window from the main form's menu handler and runs the body while it is shown. Code
    // after this call sees the state the closed window left behind. A failed check inside the body
    // returns from the body alone, so the rest of the test still runs.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("cjglForm"), [] { mainForm->N9Click(); }, body);
    }
    querytest::Session session;
    // A short name for the session's own seam. It must stay declared after session, because
    // members are initialised in the order of their declaration.
    ScriptedSeam &seam = session.seam;
};

void TestDealManagement::launcherShowsFirstListingAndTodaysSignings()
{
    whileOpen([] {
        // The list starts unfiltered, so L3 is shown although it is no longer valid, with the
        // newest listing number first.
        QCOMPARE(numbers(listingList()), (QStringList{kL1, kL2, kL3}));
        QVERIFY(!listingList()->filtered());
        QCOMPARE(w<QComboBox>("ComboBox1")->currentText(), s("所有房源"));
        QCOMPARE(w("Edit2")->text(), s("30"));
        QVERIFY(box("CheckBox5")->isChecked());
        for (const char *b : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox8", "CheckBox9"})
            QVERIFY2(!box(b)->isChecked(), b);
        // The first listing's follow-ups, newest first, and its panes.
        QCOMPARE(followUps(), (QStringList{s("带客户看房"), s("业主同意降价")}));
        auto *fu = w<ui::DBGrid>("DBGrid2");
        QVERIFY(fu->isColumnHidden(0) && fu->isColumnHidden(7));
        QCOMPARE(fu->columnWidth(3), 160);
        QCOMPARE(fu->columnWidth(6), 550);
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QVERIFY(box("CheckBox6")->isChecked());
        QVERIFY(!box("CheckBox7")->isChecked());
        // Today's signings only.
        QCOMPARE(dateBox("DateEdit1")->Text(), s("2025-03-07"));
        QCOMPARE(dateBox("DateEdit2")->Text(), s("2025-03-07"));
        // The program has to take 2025-03-07 as today. Of the six signings, the one of the day
        // before and the one of the day after are left out, and the higher contract number comes
        // first.
        QCOMPARE(contracts(), (QStringList{kToday2, kToday1}));
        auto *grid = w<ui::DBGrid>("DBGrid3");
        QCOMPARE(grid->columnWidth(1), 60);
        QCOMPARE(grid->columnWidth(11), 80);
        // First pages: 成交管理, and under the list the follow-ups.
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        auto *lower = w<QTabWidget>("PageControl2");
        QCOMPARE(lower->currentIndex(), 0);
        QCOMPARE(lower->tabText(0), s("房源跟进记录"));

        // Changed before the close, reset by the next opening.
        chooseState(2);
        box("CheckBox8")->setChecked(true);
        search(s("2025-01-01"), s("2025-12-31"));
    });
    // The datasets live on after the window, so closing it must both close them and take off their
    // filters, or another window using them would start with this one's rows hidden.
    QVERIFY(!listingList()->active() && !listingList()->filtered());
    QVERIFY(!signings()->active() && !signings()->filtered());
    QVERIFY(!tolvanerDMForm->ADOQ_fygj->active());
    whileOpen([] {
        QCOMPARE(w<QComboBox>("ComboBox1")->currentIndex(), 0);
        QCOMPARE(numbers(listingList()).size(), 3);
        QVERIFY(!box("CheckBox8")->isChecked());
        QCOMPARE(contracts(), (QStringList{kToday2, kToday1}));
    });
}

void TestDealManagement::signingState_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("estate");
    QTest::newRow("所有房源") << 0 << QStringList{kL1, kL2, kL3} << s("阳光花园");
    // L3 is not signed either, but its state is 已经失效, so leaving out the signed listings is not
    // enough.
    QTest::newRow("未签约 hides the invalid listing") << 1 << QStringList{kL1} << s("阳光花园");
    QTest::newRow("已签约") << 2 << QStringList{kL2} << s("翠湖苑");
}

void TestDealManagement::signingState()
{
    QFETCH(int, index);
    QFETCH(QStringList, shown);
    QFETCH(QString, estate);
    whileOpen([&] {
        QCOMPARE(w<QComboBox>("ComboBox1")->count(), 3);
        // A quick search and a box filter are replaced by the state's.
        box("CheckBox1")->setChecked(true);
        // The keyword fits 海景湾, the estate of L3, which neither the signed nor the unsigned state
        // shows. If the search were combined with the state instead of replaced by it, those lists
        // would come out empty.
        w("Edit1")->setText(s("海景"));
        w<QToolButton>("SpeedButton7")->click();
        chooseState(index);
        QCOMPARE(numbers(listingList()), shown);
        QVERIFY(w("Edit1")->text().isEmpty());
        // The keyword is cleared but the box keeps its tick, although its filter is no longer
        // applied.
        QVERIFY(box("CheckBox1")->isChecked());
        // The detail pane must follow the first row of the new list: 翠湖苑 for the signed L2, 阳光花园
        // for L1.
        QCOMPARE(w("Edit10")->text(), estate);
    });
}

void TestDealManagement::signingListRules()
{
    whileOpen([] {
        // A period of a whole year loads all six signings, so the shared rules have rentals and
        // sales to narrow.
        search(s("2025-01-01"), s("2025-12-31"));
        QVERIFY(checkPeriodListRules(signingListUse(w("Edit26"), w<QToolButton>("SpeedButton12"), box("CheckBox8"), box("CheckBox9"))));
        // The boxes narrow the loaded rows.
        box("CheckBox9")->setChecked(true);
        // Two of the six signings are sales. The check relies on the shared rules leaving the
        // year's period in place and the rent box clear.
        QCOMPARE(contracts(), (QStringList{kToday2, kFirstDay}));
    });
}

void TestDealManagement::signingPeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a day to the same day") << s("2025-03-06") << s("2025-03-06") << QString() << QStringList{kGoneDeal};
    QTest::newRow("both ends included") << s("2025-02-05") << s("2025-03-07") << QString()
                                        << QStringList{kToday2, kToday1, kGoneDeal, kFirstDay};
    // The short dates must be read as dates. As plain text, 2025-2-4 sorts after 2025-03-07,
    // because '2' is greater than '0', and the list would be empty.
    QTest::newRow("typed short") << s("2025-2-4") << s("2025-3-8") << QString()
                                 << QStringList{kFuture, kToday2, kToday1, kGoneDeal, kFirstDay, kTooOld};
    // A reversed period gives an empty list; the two dates are not swapped and no message is
    // expected.
    QTest::newRow("start after end") << s("2025-03-07") << s("2025-03-06") << QString() << QStringList();
    // The apostrophe must be doubled when the keyword goes into a quoted text, otherwise it would
    // end the quote early.
    QTest::newRow("keyword in the customer's name") << s("2025-01-01") << s("2025-12-31") << s("O'Ne")
                                                    << QStringList{kToday2};
    // The blanks around the name must be trimmed, since no stored value contains them.
    QTest::newRow("keyword in the agent") << s("2025-01-01") << s("2025-12-31") << s(" 赵六 ")
                                          << QStringList{kToday1};
    // Four signings hold 出租 in the 租售 column, but the keyword does not search that column, so
    // nothing is found.
    QTest::newRow("keyword not in 租售") << s("2025-01-01") << s("2025-12-31") << s("出租") << QStringList();
}

void TestDealManagement::signingPeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, keyword);
    QFETCH(QStringList, shown);
    whileOpen([&] {
        search(from, to, keyword);
        QCOMPARE(contracts(), shown);
        // Checked after the reload, because reading the list again must not leave the grid with
        // other column widths.
        QCOMPARE(w<ui::DBGrid>("DBGrid3")->columnWidth(1), 60);
    });
}

void TestDealManagement::openContract_data()
{
    QTest::addColumn<QString>("contract");  // empty: a day without signings
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");    // "missing": the missing-file text
    QTest::newRow("stored document") << kToday1 << true << true << QString();
    QTest::newRow("missing document") << kToday1 << false << false << s("missing");
    QTest::newRow("no row") << QString() << false << false << QString();
    QTest::newRow("doctored number") << s("KH../../x") << true << false
                                     << s("合同编号KH../../x无效，不能打开合同文件！");
    // Joined to the contract folder, this number leads to x.doc in the program folder, a file the
    // test creates. It must be refused for its form, as a check that the file exists would pass.
    QTest::newRow("a number leaving the folder") << s("../x") << true << false
                                                << s("合同编号../x无效，不能打开合同文件！");
    // The number is well formed up to its final line break. In many pattern syntaxes a closing $
    // also matches before such a break, so the whole text has to be compared.
    QTest::newRow("number with a line break") << s("KH202503070009\n") << true << false
                                              << s("合同编号KH202503070009\n无效，不能打开合同文件！");
}

void TestDealManagement::openContract()
{
    QFETCH(QString, contract);
    QFETCH(bool, file);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    // The odd numbers are stored as signings dated 2025-03-05, inside the period searched below,
    // so the window meets them as ordinary rows.
    if (contract != kToday1 && !contract.isEmpty())
        insertSigning(contract, "出租", kL1, "2025-03-05");
    if (file && !contract.isEmpty()) {
        // A file the doctored number would reach.
        writeContract(kToday1);
        QFile(settings::programFolder() + s("x.doc")).open(QIODevice::WriteOnly);
    }
    // The message shows the path with the platform's own separators, so the expected text is built
    // the same way.
    const QString path = QDir::toNativeSeparators(settings::programFolder() + s("contract/") + kToday1 + s(".doc"));
    whileOpen([&] {
        if (message == s("missing"))
            seam.expectMessage(s("没有找到") + path + s("这个合同文件！"), ui::MsgIcon::Exclamation, ui::MsgResult::Ok,
                               s("提示信息"));
        else if (!message.isEmpty())
            seam.expectMessage(message, ui::MsgIcon::Exclamation, ui::MsgResult::Ok, s("提示信息"));
        if (contract.isEmpty()) {
            // January has no signings, so there is no current row. The click must then do nothing:
            // no message is expected and no URL opened.
            search(s("2025-01-01"), s("2025-01-31"));
        } else {
            search(s("2025-03-05"), s("2025-03-07"));
            // Makes the wanted signing the current row, since the button works on the current row
            // and the search also returns others.
            QVERIFY(signings()->locate(s("合同编号"), contract));
        }
        w<QToolButton>("SpeedButton9")->click();
    });
    // Compares the whole list, so a refused number must open nothing and a stored document must be
    // opened exactly once.
    QCOMPARE(seam.openedUrls(), opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
}

void TestDealManagement::contractTemplates()
{
    const QString doc = settings::programFolder() + s("demo/租赁合同.doc");
    QDir().mkpath(settings::programFolder() + s("demo"));
    QFile(doc).open(QIODevice::WriteOnly);
    // Empties the table first, so that the two rows inserted next are the whole list and the count
    // of 2 holds.
    tolvanerDMForm->mainADOC->exec(s("delete from [合同样本]"));
    insertRow(s("合同样本"), {{s("合同名称"), s("租赁合同")}, {s("存放路径"), doc}});
    insertRow(s("合同样本"), {{s("合同名称"), s("买卖合同")}, {s("存放路径"), s("/no/such/买卖合同.doc")}});
    whileOpen([&] {
        session.whileShown(s("xzhtwbForm"), [] { w<QToolButton>("SpeedButton3")->click(); }, [&] {
            // Only one template has a file on disk. The button opens one row and the double click
            // the other, so together they give this one message and one opened URL.
            seam.expectMessage(s("没有找到/no/such/买卖合同.doc这个合同文件！"), ui::MsgIcon::Exclamation);
            db::Dataset *ds = tolvanerDMForm->ADODS_htyb;
            QCOMPARE(ds->recordCount(), 2);
            auto *grid = control<ui::DBGrid>(xzhtwbForm, "DBGrid1");
            QVERIFY(grid->isColumnHidden(0));
            QCOMPARE(grid->columnWidth(1), 140);
            QCOMPARE(grid->columnWidth(2), 450);
            QCOMPARE(control<QLabel>(xzhtwbForm, "Label1")->text(),
                     s("注：签约后的合同文件保存在") + QDir::toNativeSeparators(settings::programFolder() + s("contract/"))
                         + s(" 目录下，"));
            // Several templates one after another; the chooser stays open.
            control<QPushButton>(xzhtwbForm, "BitBtn1")->click();
            // A double click on a template opens it too.
            doubleClickRow(xzhtwbForm, "DBGrid1", 1);
            QVERIFY(xzhtwbForm->isVisible());
            control<QPushButton>(xzhtwbForm, "BitBtn2")->click();
            QVERIFY(!xzhtwbForm->isVisible());
            // Closing the chooser must also close its dataset, which belongs to the data module.
            QVERIFY(!ds->active());
        });
    });
    QCOMPARE(seam.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(doc)});
}

void TestDealManagement::dealReport()
{
    QStringList filled, empty;
    whileOpen([&] {
        // The period line reads the boxes at printing time.
        search(s("2025-02-01"), s("2025-03-07"));
        // The period loads five signings and the rent box leaves three of them: kToday1, kGoneDeal
        // and kTooOld.
        box("CheckBox8")->setChecked(true);
        // The date is changed without a new search. The heading must show the typed 2025-1-1,
        // while the rows stay those already loaded.
        dateBox("DateEdit1")->setText(s("2025-1-1"));
        w<QToolButton>("SpeedButton11")->click();
        filled = listingstest::takePreviews();
        // An empty list still prints its headings.
        search(s("2025-01-01"), s("2025-01-02"));
        w<QToolButton>("SpeedButton11")->click();
        empty = listingstest::takePreviews();
    });
    QCOMPARE(filled.size(), 1);
    for (const char *t : {"成交信息", "签约日期：2025-1-1 至 2025-03-07", "记录数：3", "租/售", "合同到期日"})
        QVERIFY2(filled[0].contains(s(t)), t);
    QVERIFY(filled[0].contains(kToday1) && filled[0].contains(kGoneDeal) && filled[0].contains(kTooOld));
    // A sale of the same period, so its absence shows that the report prints the filtered list and
    // not all loaded rows.
    QVERIFY(!filled[0].contains(kToday2));
    QCOMPARE(empty.size(), 1);
    QVERIFY(empty[0].contains(s("记录数：0")));
    // The column heading has to be there even though there is no row to print under it.
    QVERIFY(empty[0].contains(s("合同编号")));
}

void TestDealManagement::advancedQueryFiltersTheDealList()
{
    whileOpen([&] {
        session.whileShown(s("zsfcxForm"), [] { w<QToolButton>("SpeedButton13")->click(); }, [] {
            // The query window is told which list it was opened for, and its result must go to the
            // deal list.
            QCOMPARE(zsfcxForm->OpenMode, int(lqtDealManager));
            QCOMPARE(zsfcxForm->windowTitle(), s("房源查询"));
            control<QComboBox>(zsfcxForm, "ComboBox1")->setCurrentText(s("出售"));
            control<QPushButton>(zsfcxForm, "BitBtn1")->click();
        });
        QVERIFY(listingList()->filtered());
        // L3 is offered for sale and so is found, although it is no longer valid: the query does
        // not apply the rule of the 未签约 state.
        QCOMPARE(numbers(listingList()), (QStringList{kL2, kL3}));
        QCOMPARE(w("Edit10")->text(), s("翠湖苑"));
        // L2 has no follow-ups, so the follow-up list must have moved on from L1 to the listing
        // now shown first.
        QVERIFY(followUps().isEmpty());
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->columnWidth(6), 550);
    });
}

void TestDealManagement::signingNoticeReloadsTheLists()
{
    whileOpen([] {
        box("CheckBox8")->setChecked(true);
        // Today has two signings; the ticked rent box hides the sale, so one is left.
        QCOMPARE(contracts(), QStringList{kToday1});
        // A signing saved today on L1, which is marked signed with it.
        insertSigning(s("KH202503070003"), "出租", kL1, "2025-03-07");
        // Plain SQL tells no window about the change. The lists learn of it from the two notices,
        // which are sent after both rows are written, so that a reload finds the new state.
        tolvanerDMForm->mainADOC->exec(s("update [房源信息] set [当前状态]='已经成交' where [房源编号]=:n"),
                                       {{s("n"), kL1}});
        db::ChangeNotices *notices = tolvanerDMForm->mainADOC->notices();
        notices->added(db::Entity::Signing, s("KH202503070003"));
        notices->modified(db::Entity::Listing, kL1);
        // The rent filter stays; the new signing is in the list.
        QCOMPARE(contracts(), (QStringList{s("KH202503070003"), kToday1}));
        // The reload must come back to the listing that was shown, and the pane must show its new
        // state, not the values read before.
        QCOMPARE(listingList()->fieldByName(s("房源编号")).asString(), kL1);
        QCOMPARE(listingList()->fieldByName(s("当前状态")).asString(), s("已经成交"));
        QCOMPARE(w("Edit7")->text(), s("已经成交"));
        QCOMPARE(followUps().size(), 2);
    });
    // A closed window reads nothing.
    tolvanerDMForm->mainADOC->notices()->added(db::Entity::Signing, kToday1);
    QVERIFY(!signings()->active());
}

void TestDealManagement::followUpsOfTheListingShown()
{
    QStringList printed;
    whileOpen([&] {
        // 增加 for the signed listing: the editor's save refills this grid.
        chooseState(2);
        session.whileShown(s("fygjxxForm"), [] { w<QToolButton>("SpeedButton4")->click(); }, [] {
            QCOMPARE(control<QLineEdit>(fygjxxForm, "Edit1")->text(), kL2);
            control<QLineEdit>(fygjxxForm, "Edit2")->setText(s("张三"));
            control<QPlainTextEdit>(fygjxxForm, "Memo1")->setPlainText(s("签约回访"));
            control<QPushButton>(fygjxxForm, "BitBtn1")->click();
        });
        QCOMPARE(followUps(), QStringList{s("签约回访")});
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->columnWidth(6), 550);
        // 删除 asks first and removes the current follow-up only.
        chooseState(0);
        // The newest follow-up is the current row after the list is filled, so this is the one
        // removed and the older one stays.
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        w<QToolButton>("SpeedButton6")->click();
        QCOMPARE(followUps(), QStringList{s("业主同意降价")});
        // Prints after the deletion, so the report must count one record and not two.
        w<QToolButton>("SpeedButton8")->click();
        printed = listingstest::takePreviews();
        // 增加 with no listing shown.
        w("Edit1")->setText(s("无此房源"));
        w<QToolButton>("SpeedButton7")->click();
        seam.expectMessage(s("请先选择房源！"), ui::MsgIcon::Exclamation);
        w<QToolButton>("SpeedButton4")->click();
    });
    // Counts in the database itself, to show that the row was deleted there and not just taken off
    // the grid.
    QCOMPARE(listingstest::scalar(s("select count(*) from [房源跟进] where [房源编号]=:n"), {{s("n"), kL1}}).toInt(), 1);
    QCOMPARE(printed.size(), 1);
    QVERIFY(printed[0].contains(s("房源编号")) && printed[0].contains(s("记录数：1")));
}

void TestDealManagement::signingFromTheDealWindow()
{
    whileOpen([&] {
        // The first listing, L1, signed to a new customer.
        session.whileShown(s("qyxxForm"), [] { w<QToolButton>("SpeedButton1")->click(); }, [&] {
            control<QLineEdit>(qyxxForm, "Edit2")->setText(s("王先生"));
            control<QLineEdit>(qyxxForm, "Edit3")->setText(s("13700000000"));
            control<QLineEdit>(qyxxForm, "Edit6")->setText(s("人民路2号"));
            // The answer has to be waiting before the save button is clicked, because the question
            // comes up while the click is still being handled.
            seam.expectMessage(s("确定签约保存吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
            control<QPushButton>(qyxxForm, "BitBtn4")->click();
        });
        // The contract number is made by the program while saving, so the test finds it by the
        // customer's name, which no other signing has.
        const QString signed_ = listingstest::scalar(s("select [合同编号] from [签约信息] where [客户姓名]='王先生'")).toString();
        QVERIFY(!signed_.isEmpty());
        // Today's signings read again, the listing shown in its new state.
        QCOMPARE(contracts(), (QStringList{signed_, kToday2, kToday1}));
        QCOMPARE(w<ui::DBGrid>("DBGrid3")->columnWidth(1), 60);
        // Saving changes the listing's state and rereads the lists, yet the same listing must stay
        // current.
        QCOMPARE(listingList()->fieldByName(s("房源编号")).asString(), kL1);
        QCOMPARE(w("Edit7")->text(), s("已经成交"));
    });
}

// 修改签约 by a double click on the signed listing, then by its button: a
// sale switched back to rental, the owner's commission left, the list
// exported.
void TestDealManagement::signingChangedFromTheDealWindow()
{
    const QString book = session.program->path() + s("signings.xlsx");
    whileOpen([&] {
        // Row 1 of the unfiltered list is L2, counting from 0. Its signing is the sale kToday2, so
        // the price is shown in 万元 until the kind is switched.
        session.whileShown(s("qyxxForm"), [] { doubleClickRow(cjglForm, "DBGrid1", 1); }, [&] {
            QCOMPARE(control<QLineEdit>(qyxxForm, "Edit7")->text(), kToday2);
            QVERIFY(control<QRadioButton>(qyxxForm, "RadioButton1")->isChecked());
            QCOMPARE(control<QLabel>(qyxxForm, "Label20")->text(), s("万元"));
            press(qyxxForm, "RadioButton2");
            QCOMPARE(control<QLabel>(qyxxForm, "Label20")->text(), s("元/月"));
            QVERIFY(control<QWidget>(qyxxForm, "DateEdit1")->isVisible());
            control<ui::TDateEdit>(qyxxForm, "DateEdit1")->setText(s("2026-09-30"));
            // 业主佣金 typed and left with Tab: 佣金总额 follows.
            qyxxForm->activateWindow();
            auto *owner = control<QLineEdit>(qyxxForm, "Edit10");
            control<QLineEdit>(qyxxForm, "Edit9")->clear();
            owner->setFocus();
            owner->setText(s("800"));
            QTest::keyClick(owner, Qt::Key_Tab);
            // The emptied commission is written back as 0.00, and the total is 0 + 800 = 800.00.
            QCOMPARE(control<QLineEdit>(qyxxForm, "Edit9")->text(), s("0.00"));
            QCOMPARE(control<QLineEdit>(qyxxForm, "Edit11")->text(), s("800.00"));
            // The fixture stores its signings without these two values, so they are filled in
            // before saving.
            control<QLineEdit>(qyxxForm, "Edit3")->setText(s("13700000000"));
            control<QLineEdit>(qyxxForm, "Edit6")->setText(s("人民路2号"));
            seam.expectMessage(s("确定签约保存吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
            press(qyxxForm, "BitBtn4");
        });
        // Opens the signing a second time, now by the button. It relies on L2 still being the
        // current listing after the save, and shows that the editor reads back what was stored.
        session.whileShown(s("qyxxForm"), [] { press(cjglForm, "SpeedButton2"); }, [] {
            QVERIFY(control<QRadioButton>(qyxxForm, "RadioButton2")->isChecked());
            QCOMPARE(control<ui::TDateEdit>(qyxxForm, "DateEdit1")->Text(), s("2026-09-30"));
            press(qyxxForm, "BitBtn5");
            QVERIFY(!qyxxForm->isVisible());
        });
        w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        seam.answerSaveFile(book);
        press(cjglForm, "SpeedButton10");
    });
    // Joins four columns into one text, so one comparison covers them. SQLite writes a real number
    // as 800.0, and a null in one column would make the whole result null.
    QCOMPARE(listingstest::scalar(s("select [租售]||'|'||[合同到期日]||'|'||[业主佣金]||'|'||[佣金总额] from [签约信息] "
                                    "where [合同编号]=:c"), {{s("c"), kToday2}}).toString(),
             s("出租|2026-09-30|800.0|800.0"));
    // The working list of shares is opened for the signing editor and must not stay open after it.
    QVERIFY(!tolvanerDMForm->ADODS_tmpqytc->active());
    const QString text = querytest::workbookText(book);
    // The window still has its starting period of one day, so the workbook must hold both of
    // today's signings.
    QVERIFY(text.contains(kToday2) && text.contains(kToday1));
}

// A follow-up's 修改 from the deal window, by its button and by a double
// click on the follow-up list; the editor's person picked, or 取消.
void TestDealManagement::followUpChangedFromTheDealWindow()
{
    // The editor picks its person from the employee table, so the one chosen below has to be
    // stored there before the window opens.
    insertRow(s("员工信息"), {{s("员工编号"), s("E001")}, {s("员工姓名"), s("王五")}});
    // The reminder columns as the editor writes them.
    session.program->exec(s("update [房源跟进] set [跟进方式]='电话',[提醒类型]='当次提醒',"
                            "[提醒日期]='2025-03-07',[提醒时间]='09:00:00',[需要提醒]=0"));
    whileOpen([&] {
        session.whileShown(s("fygjxxForm"), [] { press(cjglForm, "SpeedButton5"); }, [&] {
            QCOMPARE(control<QPlainTextEdit>(fygjxxForm, "Memo1")->toPlainText(), s("带客户看房"));
            session.whileShown(s("xzgwForm"), [] { press(fygjxxForm, "SpeedButton1"); }, [] {
                // Makes the wanted employee the current row of the chooser, as its confirm button
                // takes the current one.
                QVERIFY(tolvanerDMForm->ADODS_zygw->locate(s("员工姓名"), s("王五")));
                press(xzgwForm, "BitBtn2");
            });
            QCOMPARE(control<QLineEdit>(fygjxxForm, "Edit2")->text(), s("王五"));
            control<QPlainTextEdit>(fygjxxForm, "Memo1")->setPlainText(s("带客户二次看房"));
            press(fygjxxForm, "BitBtn1");
            QVERIFY(!fygjxxForm->isVisible());
        });
        // The edited follow-up keeps its place at the top, because the list is sorted by the time
        // of the follow-up, which the edit leaves as it was.
        QCOMPARE(followUps(), (QStringList{s("带客户二次看房"), s("业主同意降价")}));
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->columnWidth(6), 550);
        session.whileShown(s("fygjxxForm"), [] { doubleClickRow(cjglForm, "DBGrid2", 1); }, [] {
            QCOMPARE(control<QPlainTextEdit>(fygjxxForm, "Memo1")->toPlainText(), s("业主同意降价"));
            // Typed and then dropped with 取消. The query at the end finds the old text, so nothing
            // of it was stored.
            control<QPlainTextEdit>(fygjxxForm, "Memo1")->setPlainText(s("不保存"));
            press(fygjxxForm, "BitBtn2");
            QVERIFY(!fygjxxForm->isVisible());
        });
    });
    // The inner query sorts by time, so group_concat joins the oldest follow-up first. The
    // person's name is joined in front of the text, to show that both changes reached the database
    // and just for the edited row.
    QCOMPARE(listingstest::scalar(s("select group_concat([跟进人]||[跟进内容]) from (select * from [房源跟进] "
                                    "where [房源编号]=:n order by [跟进时间])"), {{s("n"), kL1}}).toString(),
             s("张三业主同意降价,王五带客户二次看房"));
}

// 确定 in the share dialog without an employee is refused; 取消 adds nothing.
void TestDealManagement::shareNeedsAnEmployee()
{
    whileOpen([&] {
        session.whileShown(s("qyxxForm"), [] { press(cjglForm, "SpeedButton1"); }, [&] {
            session.whileShown(s("fcxxForm"), [] { press(qyxxForm, "BitBtn1"); }, [&] {
                QVERIFY(control<QLineEdit>(fcxxForm, "Edit1")->text().isEmpty());
                seam.expectMessage(s("分成员工不能为空！"), ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
                press(fcxxForm, "BitBtn1");
                QVERIFY(fcxxForm->isVisible());
                // After the message the cursor must be in the empty employee field, ready for
                // typing.
                QCOMPARE(fcxxForm->focusWidget(), control<QWidget>(fcxxForm, "Edit1"));
                press(fcxxForm, "BitBtn2");
                QVERIFY(!fcxxForm->isVisible());
            });
            // A new signing starts with one share. The count is still 1, so neither the refused 确定
            // nor the 取消 added a second.
            QCOMPARE(tolvanerDMForm->ADODS_tmpqytc->recordCount(), 1);
            // 修改分成 by a double click on the share.
            session.whileShown(s("fcxxForm"), [] { doubleClickRow(qyxxForm, "DBGrid1", 0); }, [] {
                // The starting share takes the full 100 percent, and the dialog opens for changing
                // it and not for adding.
                QCOMPARE(control<QLineEdit>(fcxxForm, "Edit2")->text(), s("100"));
                QVERIFY(!fcxxForm->AddMode);
            });
        });
    });
    // The fixture has two signings on L1, kToday1 and kFuture. Still finding two shows that
    // leaving the signing window without saving stored nothing.
    QCOMPARE(listingstest::scalar(s("select count(*) from [签约信息] where [房源编号]=:n"), {{s("n"), kL1}}).toInt(), 2);
}

// These tests show widgets and so need a full QApplication, which this macro creates.
QTEST_MAIN(TestDealManagement)
#include "tst_cjgl.moc"
