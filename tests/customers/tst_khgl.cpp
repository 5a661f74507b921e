// Customer management: the launcher's fresh start, the filter boxes and the
// quick search on a small list, the row routine with the detail panes and
// the fitting listings, the rights of the secret data, delete, print,
// export, and the refresh after a save.
#include "listings/listingsfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/khgl.h"
#include "customers/khxx.h"
#include "customers/khxxreport.h"
#include "listings/fyxx.h"
#include "admin/mypreview.h"
#include "app/main.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace listingstest;

// Lets a column of the test table hold an action, since QTest stores its columns as QVariant. It
// must come before the first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// Customer management's controls by name.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(khglForm, name); }
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
db::Dataset *list() { return tolvanerDMForm->ADODS_khxx; }
db::Dataset *fits() { return tolvanerDMForm->ADODS_khpp; }

// Takes column 0 by row index, so the expected lists below fix the order too, newest number first.
QStringList numbers(db::Dataset *ds)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, 0).toString();
    return out;
}

// Today is 2025-03-07. Five customers, newest number first: KH01 rents,
// registered today; KH02 buys, yesterday; KH03 both, 30 days ago; KH04
// neither, 31 days ago; KH05 rents but is 已失效. One listing, for rent,
// fits the renters.
const QString kRent = QStringLiteral("KH202503070001");
// The digits after KH are the registration date followed by a running number, and the fixture
// derives the date field from them. Changing a number therefore changes which "recent" filters the
// customer passes.
const QString kBuy = QStringLiteral("KH202503060001");
// 2025-02-05 is exactly 30 days before the fixed today and 2025-02-04 is 31, so these two
// customers sit on either side of the default limit.
const QString kBoth = QStringLiteral("KH202502050001");
const QString kNeither = QStringLiteral("KH202502040001");
const QString kInvalid = QStringLiteral("KH202501010001");
const QString kListing = QStringLiteral("FC202503010001");

// Needs a started program, since it writes to its database. It sets no operator or right; tests
// that need these add them through startWithRows.
void insertCustomers()
{
    // The price text fields are stored next to the numeric ones, and the panes are expected to
    // show the text, such as 50-100.
    const Row buyer{{s("求租"), false}, {s("求购"), true}, {s("求购价格1"), 50.0}, {s("求购价格2"), 100.0},
                    {s("求租价格"), s("0-0")}, {s("求购价格(万元)"), s("50-100")}};
    // Differs from the buyer only in also wanting to rent, so a difference in fitting listings
    // comes from that wish.
    Row both = buyer;
    both.insert(s("求租"), true);
    // Cuts the date out of the number: KH202503070001 gives 2025, 03 and 07, joined as 2025-03-07.
    const auto day = [](const QString &no) {
        return no.mid(2, 4) + QLatin1Char('-') + no.mid(6, 2) + QLatin1Char('-') + no.mid(8, 2);
    };
    // Takes the row by value in order to add to it. The telephone carries month and day, 0000-0307
    // for kRent, and is different for each of the five, so the tests use Edit23 to see whose data
    // the panes show. The address doesn't tell them apart: all the numbers end in 1.
    const auto add = [&](const QString &no, Row over) {
        over.insert(s("登记日期"), day(no));
        over.insert(s("联系电话"), s("0000-") + no.mid(6, 4));
        over.insert(s("联系地址"), s("解放路") + no.right(1) + s("号"));
        insertRow(s("客户信息"), customer(no, over));
    };
    // The quote in the name is there for the search that has to escape it.
    add(kRent, {{s("客户姓名"), s("O'Brien")}});
    add(kBuy, buyer);
    add(kBoth, both);
    add(kNeither, {{s("求租"), false}});
    add(kInvalid, {{s("当前状态"), s("已失效")}});
    insertRow(s("房源信息"), listing(kListing));
}

// Starts the program with the fixture (and whatever else) stored.
bool startWithRows(ProgramFolder &program, const std::function<void()> &more = {})
{
    // Inserts into a running program and restarts it, so that the program under test comes up with
    // the rows already stored. Login is left to the caller, since some tests log in as an operator
    // that more has just added.
    if (!program.start())
        return false;
    insertCustomers();
    if (more)
        more();
    program.stop();
    return program.start();
}

// Runs body while customer management is shown by its launcher.
void whileOpen(ScriptedSeam &seam, const std::function<void()> &body)
{
    // Registered before the launcher is called, because the window is modal and N12Click returns
    // only after it has closed. A check that fails in body ends body alone, and the test goes on
    // after whileOpen.
    seam.expectModal(s("khglForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N12Click();
}

// The previews opened since the last call, their page texts joined.
QStringList takePreviews()
{
    // A preview counts if it is visible, has output and isn't the global DovrPreview. Its texts
    // are copied before it is closed.
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *p = qobject_cast<TDovrPreview *>(top);
        if (!p || p == DovrPreview || !p->isVisible() || !p->output())
            continue;
        QStringList texts;
        for (const auto &page : p->output()->pages)
            texts << page.texts();
        out << texts.join(QLatin1Char('|'));
        p->close();
    }
    // Deferred deletions otherwise wait for the event loop. Delivering them here clears the closed
    // previews away before the next call looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

} // namespace

class TestCustomerManagement : public QObject {
    Q_OBJECT
private slots:
    // The day has to be fixed because the "recent" filter and the number of a new customer depend
    // on it. Cleanup replaces the fixed time after each test, a failed one included.
    void init() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanup() { db::Clock::setNow(QDateTime()); }

    void launcherStartsFresh();
    void filters_data();
    void filters();
    void dayCountTooLargeKeepsTheFilter();
    void searchMatchingNothingEmptiesThePanes();
    void rowShowsCustomerAndFittingListings();
    void secretDataByRight_data();
    void secretDataByRight();
    void deleteKeepsThePanes();
    void printAndExport();
    void saveRefreshesTheList();
};

// The first opening leaves boxes, day count and search text changed; the second has to show none
// of it.
void TestCustomerManagement::launcherStartsFresh()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    whileOpen(seam, [] {
        box("CheckBox1")->setChecked(true);
        box("CheckBox5")->setChecked(false);
        w("Edit2")->setText(s("5"));
        // Typing into the search box does nothing until the button is pressed, so the list still
        // follows the two check boxes: renters without the lapsed one.
        w("Edit1")->setText(s("O'"));
        QCOMPARE(numbers(list()), (QStringList{kRent, kBoth}));
    });
    whileOpen(seam, [] {
        // By default lapsed customers are listed as well, which is what the ticked CheckBox5
        // stands for, and no filter is switched on.
        QCOMPARE(numbers(list()), (QStringList{kRent, kBuy, kBoth, kNeither, kInvalid}));
        QVERIFY(!list()->filtered());
        QVERIFY(!box("CheckBox1")->isChecked());
        QVERIFY(box("CheckBox5")->isChecked());
        QCOMPARE(w("Edit2")->text(), s("30"));
        QVERIFY(w("Edit1")->text().isEmpty());
        // The newest customer is shown, with the listings that fit him.
        QCOMPARE(w("Edit8")->text(), s("张三"));
        QCOMPARE(w("Edit16")->text(), s("2-3"));
        QCOMPARE(w("Edit18")->text(), s("0"));
        QCOMPARE(numbers(fits()), QStringList{kListing});
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        auto *grid = w<ui::DBGrid>("DBGrid1");
        // The widths are checked by grid column, here the first and the fourteenth, while hidden
        // columns are looked up by field name. Both work because the grid's columns follow the
        // order of the fields.
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->columnWidth(13), 150);
        QVERIFY(grid->isColumnHidden(list()->fieldIndex(s("联系电话"))));
        QVERIFY(w<ui::DBGrid>("DBGrid2")->isColumnHidden(fits()->fieldIndex(s("出租价格"))));
    });
    // Closing switched the filters off and closed both lists.
    QVERIFY(!list()->active());
    // Both lists are closed with the window, so the other tests read them inside the body passed
    // to whileOpen.
    QVERIFY(!fits()->active());
    VERIFY_SEAM(seam);
}

// Each row is an action on the open window and the state it leaves: the customers, the filter text
// and the ticked boxes.
void TestCustomerManagement::filters_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    // Must hold at least one customer in every row, because filters() takes its first entry to
    // check the panes. A search without result has its own test.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("filter");  // empty: unfiltered
    QTest::addColumn<QStringList>("ticked");
    const QStringList all{kRent, kBuy, kBoth, kNeither, kInvalid};
    QTest::newRow("rent only") << Act([] { box("CheckBox1")->setChecked(true); })
                               << QStringList{kRent, kBoth, kInvalid} << s("[求租]<>0")
                               << QStringList{s("CheckBox1"), s("CheckBox5")};
    QTest::newRow("buy only") << Act([] { box("CheckBox2")->setChecked(true); })
                              << QStringList{kBuy, kBoth} << s("[求购]<>0")
                              << QStringList{s("CheckBox2"), s("CheckBox5")};
    // The two trade boxes exclude each other: ticking the second unticks the first, and its clause
    // goes too.
    QTest::newRow("rent, then buy") << Act([] {
        box("CheckBox1")->setChecked(true);
        box("CheckBox2")->setChecked(true);
    }) << QStringList{kBuy, kBoth} << s("[求购]<>0") << QStringList{s("CheckBox2"), s("CheckBox5")};
    // The clause against lapsed customers is joined to the trade clause and survives the change
    // from buying to renting.
    QTest::newRow("buy, then rent, invalid hidden") << Act([] {
        box("CheckBox5")->setChecked(false);
        box("CheckBox2")->setChecked(true);
        box("CheckBox1")->setChecked(true);
    }) << QStringList{kRent, kBoth} << s("[求租]<>0 and [当前状态]<>'已失效'") << QStringList{s("CheckBox1")};
    QTest::newRow("invalid hidden") << Act([] { box("CheckBox5")->setChecked(false); })
                                    << QStringList{kRent, kBuy, kBoth, kNeither} << s("[当前状态]<>'已失效'")
                                    << QStringList();
    // With nothing left to restrict, the filter is switched off, not replaced by one that lets
    // everything pass.
    QTest::newRow("invalid shown again") << Act([] {
        box("CheckBox5")->setChecked(false);
        box("CheckBox5")->setChecked(true);
    }) << all << QString() << QStringList{s("CheckBox5")};
    // Zero days back gives today's date itself. The count is typed before the tick because it is
    // read when the box is clicked.
    QTest::newRow("recent, today only") << Act([] {
        w("Edit2")->setText(s("0"));
        box("CheckBox4")->setChecked(true);
    }) << QStringList{kRent} << s("[登记日期]>='2025-03-07'") << QStringList{s("CheckBox4"), s("CheckBox5")};
    // 30 days before 2025-03-07 is 2025-02-05: 7 days in March and 23 in February. The limit is
    // included, so kBoth stays and kNeither, a day older, goes.
    QTest::newRow("recent 30 days") << Act([] { box("CheckBox4")->setChecked(true); })
                                    << QStringList{kRent, kBuy, kBoth} << s("[登记日期]>='2025-02-05'")
                                    << QStringList{s("CheckBox4"), s("CheckBox5")};
    // The count is already on screen as 0, but the filter keeps the date worked out from 30 when
    // the box was ticked.
    QTest::newRow("a typed day count waits for a click") << Act([] {
        box("CheckBox4")->setChecked(true);
        w("Edit2")->setText(s("0"));
    }) << QStringList{kRent, kBuy, kBoth} << s("[登记日期]>='2025-02-05'")
       << QStringList{s("CheckBox4"), s("CheckBox5")};
    // A blank search lifts the filter altogether, although the ticked rent box remains.
    QTest::newRow("search of blanks") << Act([] {
        box("CheckBox1")->setChecked(true);
        w("Edit1")->setText(s("   "));
        press(khglForm, "SpeedButton7");
    }) << all << QString() << QStringList{s("CheckBox1"), s("CheckBox5")};
    // The search replaces the boxes' filter; the boxes keep their ticks.
    QTest::newRow("search by number") << Act([] {
        // The blanks around 0306 are trimmed and the text is looked for in seven fields, joined by
        // "or". It occurs in both the number and the telephone of kBuy.
        box("CheckBox1")->setChecked(true);
        w("Edit1")->setText(s(" 0306 "));
        press(khglForm, "SpeedButton7");
    }) << QStringList{kBuy}
       << s("[客户编号] like '*0306*' or [置业顾问] like '*0306*' or [物业名称] like '*0306*' or "
            "[具体地址] like '*0306*' or [客户姓名] like '*0306*' or [联系电话] like '*0306*' or "
            "[联系手机] like '*0306*'")
       << QStringList{s("CheckBox1"), s("CheckBox5")};
    // The hyphen keeps the text from matching a customer number, so this row can succeed only
    // through the telephone.
    QTest::newRow("search by telephone") << Act([] {
        w("Edit1")->setText(s("0000-0306"));
        press(khglForm, "SpeedButton7");
    }) << QStringList{kBuy} << s("*") << QStringList{s("CheckBox5")};
    // An undoubled quote would end the literal in the filter text. The expected hit is O'Brien, by
    // name.
    QTest::newRow("search with a quote") << Act([] {
        w("Edit1")->setText(s("O'B"));
        press(khglForm, "SpeedButton7");
    }) << QStringList{kRent} << s("*") << QStringList{s("CheckBox5")};
    // The box starts a new filter and adds nothing to the search: O'Brien, the one hit before,
    // doesn't buy and is gone.
    QTest::newRow("a box after a search") << Act([] {
        w("Edit1")->setText(s("O'B"));
        press(khglForm, "SpeedButton7");
        box("CheckBox2")->setChecked(true);
    }) << QStringList{kBuy, kBoth} << s("[求购]<>0") << QStringList{s("CheckBox2"), s("CheckBox5")};
}

void TestCustomerManagement::filters()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QStringList, shown);
    QFETCH(QString, filter);
    QFETCH(QStringList, ticked);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        // The action runs inside the open window, where its boxes and lists exist.
        act();
        QCOMPARE(numbers(list()), shown);
        // "*": filtered by the search, whatever its text.
        if (!filter.isEmpty() && filter != s("*"))
            QCOMPARE(list()->filter(), filter);
        // Holds for "*" as well: any text in this column, even the wildcard, means that the filter
        // must be on.
        QCOMPARE(list()->filtered(), !filter.isEmpty());
        QStringList now;
        // Gathered in this fixed order, so the ticked column of the table has to name its boxes in
        // the same order.
        for (const char *n : {"CheckBox1", "CheckBox2", "CheckBox4", "CheckBox5"})
            if (box(n)->isChecked())
                now << s(n);
        QCOMPARE(now, ticked);
        // The panes show the first customer of the narrowed list.
        QCOMPARE(w("Edit23")->text(), s("0000-") + shown.first().mid(6, 4));
    });
    VERIFY_SEAM(seam);
}

void TestCustomerManagement::dayCountTooLargeKeepsTheFilter()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        box("CheckBox1")->setChecked(true);
        // Beyond the largest 32-bit integer, 2147483647, so the conversion fails although the text
        // consists of digits only.
        w("Edit2")->setText(s("99999999999"));
        seam.expectErrorBox(s("'99999999999'不是有效的整数"));
        // The failed click must leave everything as before: the box unticked again, the rent box
        // ticked, and its filter still on with its three customers.
        box("CheckBox4")->click();
        QVERIFY(box("CheckBox1")->isChecked());
        QVERIFY(!box("CheckBox4")->isChecked());
        QCOMPARE(list()->filter(), s("[求租]<>0"));
        QVERIFY(list()->filtered());
        QCOMPARE(numbers(list()), (QStringList{kRent, kBoth, kInvalid}));
    });
    VERIFY_SEAM(seam);
}

void TestCustomerManagement::searchMatchingNothingEmptiesThePanes()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    whileOpen(seam, [] {
        // Makes sure that panes and fitting listings are filled beforehand; otherwise finding them
        // empty later would prove nothing.
        QVERIFY(!w("Edit8")->text().isEmpty());
        QCOMPARE(fits()->recordCount(), 1);
        w("Edit1")->setText(s("没有这个客户"));
        press(khglForm, "SpeedButton7");
        QCOMPARE(list()->recordCount(), 0);
        for (const char *n : {"Edit3", "Edit8", "Edit18", "Edit22", "Edit23"})
            QVERIFY(w(n)->text().isEmpty());
        QCOMPARE(fits()->recordCount(), 0);
        // Without a customer, the listings are filtered by an estate name that the fixture doesn't
        // use, so none remains.
        QCOMPARE(fits()->filter(), s("[物业名称]='XXXYYYZZZ'"));
        // Modify and delete do nothing on an empty list.
        press(khglForm, "SpeedButton2");
        // Not even the question before a deletion may come up: no message is announced to the
        // seam.
        press(khglForm, "SpeedButton3");
    });
    VERIFY_SEAM(seam);
}

void TestCustomerManagement::rowShowsCustomerAndFittingListings()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        // The keyboard alone does not refresh the panes.
        list()->setRecNo(2);
        // Moving the record pointer changes the current row, yet the panes still show kRent. They
        // are refreshed by the row routine, which the click on the next line triggers.
        QCOMPARE(w("Edit23")->text(), s("0000-0307"));
        // Without a row argument the click lands on the current record, the second one, as the
        // 0306 below shows. Records count from 1 in setRecNo, but rows count from 0 in the double
        // clicks further down.
        clickGridRow(khglForm, "DBGrid1");
        QCOMPARE(w("Edit23")->text(), s("0000-0306"));
        QCOMPARE(w("Edit5")->text(), s("50-100"));
        QCOMPARE(w("Edit3")->text(), s("0-0"));
        // He only buys and the one listing is for rent.
        QCOMPARE(numbers(fits()), QStringList());
        list()->setRecNo(3);
        clickGridRow(khglForm, "DBGrid1");
        QCOMPARE(numbers(fits()), QStringList());  // wants both: the listing is for rent only
        list()->setRecNo(4);
        clickGridRow(khglForm, "DBGrid1");
        QCOMPARE(numbers(fits()), QStringList{kListing});  // wants neither
        // The fitting listing opens read-only.
        seam.expectModal(s("fyxxForm"), [](QDialog *dlg) {
            return control<QPushButton>(dlg, "BitBtn1")->isVisible() ? int(QDialog::Accepted)
                                                                      : int(QDialog::Rejected);
        });
        choose(khglForm, "N1");
        // Checked after each opening. The next step expects a window of the same name, so an unmet
        // expectation could otherwise be satisfied by the wrong action.
        VERIFY_SEAM(seam);
        // The same by a double click on the fitting listing.
        w<QTabWidget>("PageControl1")->setCurrentWidget(w<QWidget>("TabSheet3"));
        seam.expectModal(s("fyxxForm"), [](QDialog *) {
            // QCOMPARE uses a plain return, which doesn't fit a handler returning int. The inner
            // lambda returns void and takes the check.
            [] { QCOMPARE(control<QLineEdit>(fyxxForm, "Edit1")->text(), kListing); }();
            return int(QDialog::Rejected);
        });
        doubleClickRow(khglForm, "DBGrid2", 0);
        VERIFY_SEAM(seam);
        // A double click on the customer opens him for a change; 退出 closes.
        seam.expectModal(s("khxxForm"), [](QDialog *) {
            [] { QVERIFY(!khxxForm->AddMode); }();
            return int(QDialog::Rejected);
        });
        // Row 4 is the fifth customer. The window has to open for an existing record, so AddMode
        // must be false.
        doubleClickRow(khglForm, "DBGrid1", 4);
        VERIFY_SEAM(seam);
        press(khglForm, "SpeedButton6");
        QVERIFY(!khglForm->isVisible());
    });
    VERIFY_SEAM(seam);
}

// The 超级用户 sees the data without any stored right; the operator sees it only when the right is
// stored as true.
void TestCustomerManagement::secretDataByRight_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("right");
    QTest::newRow("超级用户") << s("超级用户") << true;
    QTest::newRow("with the right") << s("王五") << true;
    QTest::newRow("without it") << s("王五") << false;
}

void TestCustomerManagement::secretDataByRight()
{
    QFETCH(QString, op);
    QFETCH(bool, right);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program, [&] {
        if (op != s("超级用户")) {
            program.addOperator(op, s("1234"));
            // Customer management needs a right of its own. It is granted in both operator rows,
            // so 保密信息 is the only difference between them.
            program.setRight(op, s("客户管理"), true);
            program.setRight(op, s("保密信息"), right);
        }
    }));
    QVERIFY(op == s("超级用户") ? program.login() : program.login(op, s("1234")));
    whileOpen(seam, [&] {
        QCOMPARE(w("Edit22")->text(), right ? s("O'Brien") : QString());
        QCOMPARE(w("Edit25")->text(), right ? s("解放路1号") : QString());
        // Without the right the tab stays in place and its boxes are empty; the data is withheld,
        // not the page.
        QVERIFY(w<QTabWidget>("PageControl1")->isTabVisible(1));
        QCOMPARE(w("Edit7")->text(), s("有效客户"));
        // The names are secret data in the grids too.
        QCOMPARE(w<ui::DBGrid>("DBGrid1")->isColumnHidden(list()->fieldIndex(s("客户姓名"))), !right);
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->isColumnHidden(fits()->fieldIndex(s("业主姓名"))), !right);
        // The customer's name is the one column that depends on the right, which makes 14 or 13.
        // Export takes its columns from this same function.
        QCOMPARE(report::visibleColumns(w<ui::DBGrid>("DBGrid1")).size(), right ? 14 : 13);
        if (right) {
            // N2 belongs to the fitting listing, so the viewer shows the listing's owner: 李四 at
            // 3号楼501, under the captions for an owner and not those for a customer.
            seam.expectModal(s("khbmxxForm"), [](QDialog *dlg) {
                const bool ok = control<QLineEdit>(dlg, "Edit1")->text() == s("李四")
                                && control<QLineEdit>(dlg, "Edit4")->text() == s("3号楼501")
                                && control<QLabel>(dlg, "Label1")->text() == s("业主姓名：")
                                && control<QLabel>(dlg, "Label4")->text() == s("具体位置：")
                                && dlg->windowTitle() == s("客户保密信息");
                return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        } else {
            seam.expectMessage(s("对不起，您无权查看房源保密信息！"), ui::MsgIcon::Error, ui::MsgResult::Ok,
                               s("提示信息"));
        }
        choose(khglForm, "N2");
    });
    VERIFY_SEAM(seam);
}

void TestCustomerManagement::deleteKeepsThePanes()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program, [] {
        // A follow-up of the customer about to be deleted, stored to see what becomes of it.
        insertRow(s("房源跟进"), {{s("客户编号"), kRent}, {s("出租"), true}, {s("出售"), false}});
    }));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        // Answering 取消 first shows that the question really guards the deletion: all five are
        // still there.
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Cancel);
        press(khglForm, "SpeedButton3");
        QCOMPARE(list()->recordCount(), 5);
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        press(khglForm, "SpeedButton3");
        QCOMPARE(numbers(list()), (QStringList{kBuy, kBoth, kNeither, kInvalid}));
        // The list has moved on to kBuy, but the panes still show the deleted customer, since the
        // row routine isn't run after a deletion.
        QCOMPARE(w("Edit22")->text(), s("O'Brien"));
    });
    QCOMPARE(scalar(s("select count(*) from [客户信息]")).toInt(), 4);
    // Deleting removes the customer's own row only; his follow-up stays behind in its table.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [客户编号]=:n"), {{s("n"), kRent}}).toInt(), 1);
    VERIFY_SEAM(seam);
}

void TestCustomerManagement::printAndExport()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    // Takes previews that are still open out of the way, so the counts below cover only those
    // opened by this test.
    takePreviews();
    const QString file = program.path() + s("customers.xlsx");
    whileOpen(seam, [&] {
        // Narrowed to the two buyers, so the report must print the filtered list: kBuy is in it,
        // kRent isn't, and the count reads 2.
        box("CheckBox2")->setChecked(true);
        press(khglForm, "SpeedButton5");
        QCOMPARE(khxxreportForm->QRLabel10->caption, s("记录数：2"));
        QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].contains(s("客户信息表")));
        QVERIFY(previews[0].contains(kBuy));
        QVERIFY(!previews[0].contains(kRent));
        w("Edit1")->setText(s("没有这个客户"));
        press(khglForm, "SpeedButton7");
        press(khglForm, "SpeedButton5");
        // An empty list still opens a preview, with its column headings and a count of 0.
        previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].contains(s("记录数：0")));
        QVERIFY(previews[0].contains(s("具体地址")));
        // The export writes the columns the grid shows.
        const auto columns = report::visibleColumns(w<ui::DBGrid>("DBGrid1"));
        // The full 14, since the 超级用户 is logged in and the name column is shown.
        QCOMPARE(columns.size(), 14);
        QCOMPARE(columns.first().title, s("客户编号"));
        QCOMPARE(columns.last().title, s("具体地址"));
        // The file dialog comes up while the button is being pressed, so its answer has to be
        // ready before.
        seam.answerSaveFile(file);
        press(khglForm, "SpeedButton4");
    });
    // Accepts the name as given or with .xlsx added once more.
    QVERIFY(QFile::exists(file) || QFile::exists(file + s(".xlsx")));
    VERIFY_SEAM(seam);
}

// Saves twice through the customer window, first a change and then a new customer, and checks each
// time that filter, current row, panes and fitting listings are in step again.
void TestCustomerManagement::saveRefreshesTheList()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithRows(program));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        box("CheckBox5")->setChecked(false);
        // Leaves the first row on purpose: kBuy is changed, so being back on kRent afterwards
        // shows that the list was really reopened.
        list()->setRecNo(2);
        clickGridRow(khglForm, "DBGrid1");
        seam.expectModal(s("khxxForm"), [](QDialog *) {
            control<QLineEdit>(khxxForm, "Edit2")->setText(s("王五"));
            control<QCheckBox>(khxxForm, "CheckBox1")->setChecked(true);
            press(khxxForm, "BitBtn1");
            return int(QDialog::Accepted);
        });
        press(khglForm, "SpeedButton2");
        // Reopened, still filtered, on its first row, with its panes and fits.
        QCOMPARE(numbers(list()), (QStringList{kRent, kBuy, kBoth, kNeither}));
        // Record 1 is kRent, whose name and fitting listing the next two checks expect, not those
        // of the customer just saved.
        QCOMPARE(list()->recNo(), 1);
        QCOMPARE(w("Edit22")->text(), s("O'Brien"));
        QCOMPARE(numbers(fits()), QStringList{kListing});
        // A new customer through 添加 is listed first.
        seam.expectModal(s("khxxForm"), [](QDialog *) {
            control<QLineEdit>(khxxForm, "Edit2")->setText(s("张三"));
            control<QCheckBox>(khxxForm, "CheckBox2")->setChecked(true);
            control<QLineEdit>(khxxForm, "Edit19")->setText(s("新客户"));
            control<QLineEdit>(khxxForm, "Edit21")->setText(s("13900000000"));
            control<QLineEdit>(khxxForm, "Edit22")->setText(s("和平路1号"));
            press(khxxForm, "BitBtn1");
            return int(QDialog::Accepted);
        });
        press(khglForm, "SpeedButton1");
        // Today's number 0001 is taken by kRent, so the new customer gets 0002 and sorts to the
        // top.
        QCOMPARE(numbers(list()).first(), s("KH202503070002"));
        QCOMPARE(w("Edit22")->text(), s("新客户"));
    });
    // Read from the table itself, to show that the change was stored and not only displayed in the
    // list.
    QCOMPARE(scalar(s("select [置业顾问] from [客户信息] where [客户编号]=:n"), {{s("n"), kBuy}}).toString(),
             s("王五"));
    VERIFY_SEAM(seam);
}

QTEST_MAIN(TestCustomerManagement)
#include "tst_khgl.moc"
