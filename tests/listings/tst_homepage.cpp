// The home page: start-up fill, the memos, the secret pane and the name
// column by right, the filter boxes and the quick search, printing, the
// openers, the reset. Buttons, grids and menu items are fired as the user
// fires them.
#include "listingsfixture.h"
#include "programfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "customers/khxx.h"
#include "listings/fyxx.h"
#include "listings/fyxxreport.h"
#include "listings/zsfcx.h"
#include "listings/homepage.h"
#include "listings/listingdetails.h"
#include "app/main.h"
#include "admin/mypreview.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "report/reportlayout.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace listingstest;

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// Read through mainForm at each call, so that no test holds a page pointer across the stop and
// second start that startWithRows makes.
THomePage *home() { return mainForm->homePage; }
// The home page's controls by their names.
template <typename T>
T *hp(const char *name)
{
    return control<T>(home(), name);
}
// The dataset behind DBGrid1, not the widget. In clickRow and doubleClickRow the parameter of the
// same name hides this function.
db::Dataset *grid() { return tolvanerDMForm->ADODS_mainfyxx; }

// Column 0 holds the listing number. The rows come in the dataset's order with its filter applied,
// so one comparison checks both sorting and filtering. Rows count from 0 here, while recNo and
// setRecNo count from 1.
QStringList gridNumbers()
{
    QStringList out;
    for (int r = 0; r < grid()->recordCount(); ++r)
        out << grid()->value(r, 0).toString();
    return out;
}

// A closed dataset gives an empty list, just as an open one without rows does. A test that must
// tell the two apart has to ask active() as well, as emptyGridEmptiesThePanes does.
QStringList matchedCustomers()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    QStringList out;
    if (!ds->active())
        return out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, 0).toString();
    return out;
}

// A mouse click and a double click on a row of a grid (0 the first).
void clickRow(ui::DBGrid *grid, int row)
{
    // An item view takes its mouse events on the viewport, and visualRect gives viewport
    // coordinates, so both must refer to the same widget. Row 1 here is record 2 of the dataset.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}
void doubleClickRow(ui::DBGrid *grid, int row)
{
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}
// A button clicked or a menu item chosen, by its designer name.
void fire(const char *name)
{
    // Menu items are QActions and not widgets, so the action is looked up first. A null result
    // means that the name belongs to a button.
    if (auto *a = home()->findChild<QAction *>(QString::fromLatin1(name)))
        a->trigger();
    else
        hp<QAbstractButton>(name)->click();
}

// QPlainTextEdit gives its text back with bare line feeds, so a text built with CR LF would never
// compare equal to it. The copy is needed because replace changes the string in place.
QString memoText(const QString &crlf) { return QString(crlf).replace(s("\r\n"), s("\n")); }

// Today is 2025-03-07. Four listings, newest number first:
// FC202503070002 rent 2000 (fits KH01), FC202503070001 sale only,
// FC202502050001 (30 days ago) 已经成交 for rent and sale,
// FC202502040001 (31 days ago) 已经失效 for rent.
void insertListings()
{
    // Number 0001 goes in before 0002, so the newest-first order the tests expect cannot come from
    // the order of insertion.
    insertRow(s("房源信息"), listing(s("FC202503070001"), {{s("出租"), false}, {s("出售"), true},
                                                       {s("出售价格(万元)"), 80.0}, {s("置业顾问"), s("王五")}}));
    insertRow(s("房源信息"), listing(s("FC202503070002"), {{s("出租价格"), 2000.0}}));
    // The date lies exactly 30 days before the fixed clock, the edge of the default day count. The
    // property name is what the quick search for a part of a name looks for.
    insertRow(s("房源信息"), listing(s("FC202502050001"), {{s("出售"), true}, {s("当前状态"), s("已经成交")},
                                                       {s("物业名称"), s("碧水湾")}}));
    // One day beyond the 30 days. The status is the one CheckBox5 filters out when unticked, and
    // the quote in the owner's name tests how the search text is put into a filter.
    insertRow(s("房源信息"), listing(s("FC202502040001"), {{s("当前状态"), s("已经失效")},
                                                       {s("业主姓名"), s("O'Neil")}}));
    insertRow(s("客户信息"), customer(s("KH202503010001")));
    // The 1500 in 求租价格2 is below the rent of 2000, so this customer must stay out of the matches
    // for FC202503070002 and KH202503010001 is left alone.
    insertRow(s("客户信息"), customer(s("KH202503010002"), {{s("求租价格2"), 1500.0}}));
}

// Start-up on a database that already holds the rows (a second start).
bool startWithRows(ProgramFolder &program, const std::function<void()> &rows)
{
    // The rows are written while the program runs, and the stop and second start make them rows
    // that start-up finds. A failed first start returns before rows() is called. The caller still
    // has to log in if its test needs an operator.
    if (!program.start())
        return false;
    rows();
    program.stop();
    return program.start();
}

} // namespace

// Each test works on a session begun in init() and ended in cleanup(), so rows, rights and ticks
// are set up anew by the test that needs them. The clock is the one thing set for the whole run.
class TestHomePage : public QObject {
    Q_OBJECT
    ProgramSession session;
    // References to the session's own pointers, so they follow whatever objects begin() puts
    // there. They stand after session because members are initialised in the order of their
    // declaration.
    std::unique_ptr<ScriptedSeam> &seam = session.seam;
    std::unique_ptr<ProgramFolder> &program = session.program;

private slots:
    void init() { session.begin(); }
    void cleanup() { session.end(); }
    // Runs once, before the first init(). The date bounds in the filter texts and the next free
    // listing number FC202503070003 are worked out from this day, so another date here breaks
    // those expectations.
    void initTestCase() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanupTestCase() { db::Clock::setNow(QDateTime()); }

    void startUpFillsTheGridBeforeLogin();
    void secretPaneAndNameColumnByRight_data();
    void secretPaneAndNameColumnByRight();
    void shiftChangeRefillsThePanes();
    void rentAndSaleUntickEachOther();
    void dayCountAndInvalidListings();
    void quickSearchReplacesTheBoxes();
    void emptyGridEmptiesThePanes();
    void failedRentQueryEmptiesThePanes();
    void rowClickOnAVanishedListingChangesNothing();
    void failedMatchingKeepsTheNameHidden();
    void printPrintsTheFilteredRows();
    void printAndNewListingNeedTheirRights();
    void detailsOpensTheListingReadOnly();
    void menuItemsDoWhatTheButtonsDo_data();
    void menuItemsDoWhatTheButtonsDo();
    void matchedCustomerViews();
    void resetMainWindow();
    void followsChangeNotices();
    void detailTabsCanBeDragged();
};

// The page fills in two stages. The grid, the first memo and the layout are there after start-up
// alone; the secret memo and the matched customers appear with the login.
void TestHomePage::startUpFillsTheGridBeforeLogin()
{
    QVERIFY(startWithRows(*program, insertListings));
    // Four rows show that start-up sets no filter: even the listing marked 已经失效 is in the list.
    QCOMPARE(gridNumbers(), (QStringList{s("FC202503070002"), s("FC202503070001"), s("FC202502050001"),
                                         s("FC202502040001")}));
    QCOMPARE(hp<QPlainTextEdit>("Memo1")->toPlainText(),
             s("此房出租：出租价格：2000元/月：出租不包括水电费用\n\n基础设施：燃气;暖气;\n配套设施：学校;\n\n"
               "详细信息：南北通透"));
    QVERIFY(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    // The matching waits for the login: nobody sees the page before it.
    QVERIFY(matchedCustomers().isEmpty());
    QCOMPARE(hp<QTabWidget>("PageControl1")->currentIndex(), 0);
    // The layout: widths, hidden columns, centred titles.
    QCOMPARE(hp<ui::DBGrid>("DBGrid1")->columnWidth(0), 100);
    QCOMPARE(hp<ui::DBGrid>("DBGrid1")->columnWidth(13), 150);
    QVERIFY(!hp<ui::DBGrid>("DBGrid1")->isColumnHidden(13));
    // Checks columns 14 to 23. Column 13 is tested by itself just above, as the last one before
    // the hidden block.
    for (int c = 14; c < 24; ++c)
        QVERIFY(hp<ui::DBGrid>("DBGrid1")->isColumnHidden(c));
    QCOMPARE(hp<ui::DBGrid>("DBGrid2")->columnWidth(13), 150);

    QVERIFY(program->login());
    // The expected text comes from the program's own ListingSecretDetails, fed with the fixture's
    // values for the first row. The test thus checks that the page shows the secret data of the
    // right listing, not how that text is worded.
    QCOMPARE(hp<QPlainTextEdit>("Memo2")->toPlainText(),
             memoText(listings::ListingSecretDetails([](const QString &c) {
                 return listing(s("FC202503070002")).value(c);
             })));
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    VERIFY_SEAM(*seam);
}

// Three cases and not two: an operator without a rights row must be treated like one whose right
// is false.
void TestHomePage::secretPaneAndNameColumnByRight_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVariant>("right");  // invalid: no rights row
    QTest::addColumn<bool>("sees");
    QTest::newRow("right true") << s("王五") << QVariant(true) << true;
    QTest::newRow("right false") << s("李六") << QVariant(false) << false;
    QTest::newRow("no row") << s("赵七") << QVariant() << false;
}

void TestHomePage::secretPaneAndNameColumnByRight()
{
    QFETCH(QString, op);
    QFETCH(QVariant, right);
    QFETCH(bool, sees);
    QVERIFY(startWithRows(*program, [&] {
        insertListings();
        program->addOperator(op, s("1234"));
        // QVariant(false) is valid and writes a row with the right refused; only the empty
        // QVariant() skips the call and leaves the operator without a row.
        if (right.isValid())
            program->setRight(op, s("保密信息"), right.toBool());
    }));
    QVERIFY(program->login(op, s("1234")));
    // Compared with !sees, the same line proves both that an operator with the right gets the text
    // and that one without it gets none.
    QCOMPARE(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty(), !sees);
    QCOMPARE(hp<ui::DBGrid>("DBGrid2")->isColumnHidden(1), !sees);
    // Column 0 must stay visible for everyone, which shows that the rule hides the name column and
    // not the whole grid.
    QVERIFY(!hp<ui::DBGrid>("DBGrid2")->isColumnHidden(0));
    // A row click keeps the rule.
    clickRow(hp<ui::DBGrid>("DBGrid1"), 1);
    QCOMPARE(grid()->recNo(), 2);
    QCOMPARE(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty(), !sees);
    QCOMPARE(hp<ui::DBGrid>("DBGrid2")->isColumnHidden(1), !sees);
    VERIFY_SEAM(*seam);
}

void TestHomePage::shiftChangeRefillsThePanes()
{
    QVERIFY(startWithRows(*program, [&] {
        insertListings();
        program->addOperator(s("王五"), s("1234"));
        program->addOperator(s("赵七"), s("5678"));
        program->setRight(s("王五"), s("保密信息"), true);
    }));
    QVERIFY(program->login(s("王五"), s("1234")));
    QVERIFY(!hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    // Moves the dataset without a click, so the panes still show the first listing. After the
    // shift change they must show record 2, FC202503070001, which proves that the refill reads the
    // current row and not the first one.
    grid()->setRecNo(2);
    // The script has to be in place before SpeedButton30Click is called, because the dialog runs
    // inside that call. It picks the operator without the right and enters that operator's
    // password.
    seam->expectModal(s("reloginForm"), [](QDialog *w) {
        auto *list = control<QComboBox>(w, "ComboBox1");
        list->setCurrentIndex(list->findText(s("赵七")));
        control<QLineEdit>(w, "Edit1")->setText(s("5678"));
        control<QPushButton>(w, "BitBtn1")->click();
        return QDialog::Accepted;
    });
    mainForm->SpeedButton30Click();
    // Refilled for the grid's current row, without the secret data.
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().startsWith(s("此房出售：出售价格：80万元：")));
    QVERIFY(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    QVERIFY(hp<ui::DBGrid>("DBGrid2")->isColumnHidden(1));
    VERIFY_SEAM(*seam);
}

// The test clicks sale, then rent, then sale again, and at last unticks sale, so it covers the
// change in both directions and the way back to no filter.
void TestHomePage::rentAndSaleUntickEachOther()
{
    QVERIFY(startWithRows(*program, insertListings));
    hp<QCheckBox>("CheckBox2")->click();
    QCOMPARE(grid()->filter(), s("[出售]<>0"));
    QCOMPARE(gridNumbers(), (QStringList{s("FC202503070001"), s("FC202502050001")}));
    // The first row is now FC202503070001, which is for sale only, so no customer who wants to
    // rent can match it. Nobody has logged in here; the match expected after the next click shows
    // that a box click runs the matching by itself.
    QVERIFY(matchedCustomers().isEmpty());

    hp<QCheckBox>("CheckBox1")->click();
    QVERIFY(!hp<QCheckBox>("CheckBox2")->isChecked());
    QVERIFY(grid()->filtered());
    QCOMPARE(grid()->filter(), s("[出租]<>0"));
    // FC202502050001 is for rent and for sale, so it stands in both lists.
    QCOMPARE(gridNumbers(), (QStringList{s("FC202503070002"), s("FC202502050001"), s("FC202502040001")}));
    // The panes follow the first row of the filtered list.
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().startsWith(s("此房出租：出租价格：2000元/月")));
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});

    hp<QCheckBox>("CheckBox2")->click();
    QVERIFY(!hp<QCheckBox>("CheckBox1")->isChecked());
    QCOMPARE(grid()->filter(), s("[出售]<>0"));
    // The second click on the ticked box unticks it. No box adds a condition any more, so the
    // filter is switched off and the four listings return.
    hp<QCheckBox>("CheckBox2")->click();
    QVERIFY(!hp<QCheckBox>("CheckBox2")->isChecked());
    QVERIFY(!grid()->filtered());
    QCOMPARE(grid()->recordCount(), 4);
    VERIFY_SEAM(*seam);
}

// CheckBox4 limits the list by age, CheckBox3 to listings marked 已经成交, and CheckBox5, ticked from
// the start, lets those marked 已经失效 through.
void TestHomePage::dayCountAndInvalidListings()
{
    QVERIFY(startWithRows(*program, insertListings));
    // A new day count takes effect at the next box click.
    hp<QLineEdit>("Edit2")->setText(s("0"));
    QCOMPARE(grid()->recordCount(), 4);
    hp<QCheckBox>("CheckBox4")->click();
    // With 0 days the bound is today itself, and since the comparison includes the bound, the two
    // listings of 2025-03-07 stay.
    QCOMPARE(grid()->filter(), s("[登记日期]>='2025-03-07'"));
    QCOMPARE(gridNumbers(), (QStringList{s("FC202503070002"), s("FC202503070001")}));
    hp<QLineEdit>("Edit2")->setText(s("30"));
    hp<QCheckBox>("CheckBox3")->click();
    // 30 days back from 2025-03-07 is 2025-02-05. The listing of that very day is kept and the one
    // of 2025-02-04 falls out. The status stands before the date, and the text comparison depends
    // on that order.
    QCOMPARE(grid()->filter(), s("[当前状态]='已经成交' and [登记日期]>='2025-02-05'"));
    QCOMPARE(gridNumbers(), QStringList{s("FC202502050001")});
    // Set by code and not by a click: the list must follow the change of the box's state, whatever
    // caused it.
    hp<QCheckBox>("CheckBox3")->setChecked(false);
    QCOMPARE(gridNumbers(), (QStringList{s("FC202503070002"), s("FC202503070001"), s("FC202502050001")}));
    hp<QCheckBox>("CheckBox4")->click();
    hp<QCheckBox>("CheckBox5")->click();
    // Unticking CheckBox5 adds a condition, the reverse of the other boxes. Only FC202502040001
    // has this status, so three of four rows remain.
    QCOMPARE(grid()->filter(), s("[当前状态]<>'已经失效'"));
    QCOMPARE(grid()->recordCount(), 3);
    QVERIFY(!gridNumbers().contains(s("FC202502040001")));
    hp<QCheckBox>("CheckBox5")->click();
    QVERIFY(hp<QCheckBox>("CheckBox5")->isChecked());
    QVERIFY(!grid()->filtered());
    QCOMPARE(grid()->recordCount(), 4);
    VERIFY_SEAM(*seam);
}

void TestHomePage::quickSearchReplacesTheBoxes()
{
    QVERIFY(startWithRows(*program, insertListings));
    hp<QCheckBox>("CheckBox2")->setChecked(true);
    QCOMPARE(grid()->recordCount(), 2);
    // The search replaces the box filter; the boxes keep their ticks.
    hp<QLineEdit>("Edit1")->setText(s("  王五 "));
    hp<QToolButton>("SpeedButton1")->click();
    QVERIFY(hp<QCheckBox>("CheckBox2")->isChecked());
    QCOMPARE(gridNumbers(), QStringList{s("FC202503070001")});
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().startsWith(s("此房出售：出售价格：80万元：")));
    // A quote is searched as typed.
    hp<QLineEdit>("Edit1")->setText(s("O'Neil"));
    hp<QToolButton>("SpeedButton1")->click();
    // This listing is for rent only, so the sale filter of the still ticked CheckBox2 would hide
    // it. Finding it proves that the search takes the place of the box filter and is not added to
    // it.
    QCOMPARE(gridNumbers(), QStringList{s("FC202502040001")});
    hp<QLineEdit>("Edit1")->setText(s("碧水"));
    home()->SpeedButton1Click();
    // Two characters of the name 碧水湾 are enough: the search finds a part of a value.
    QCOMPARE(gridNumbers(), QStringList{s("FC202502050001")});
    // The next box click drops the search again.
    hp<QCheckBox>("CheckBox3")->setChecked(true);
    // The filter is built again from the boxes' ticks, and CheckBox2 has kept its tick through the
    // searches, so both conditions appear and the search text does not.
    QCOMPARE(grid()->filter(), s("[出售]<>0 and [当前状态]='已经成交'"));
    // An empty search removes every filter, the boxes' included.
    hp<QLineEdit>("Edit1")->setText(s("   "));
    home()->SpeedButton1Click();
    QVERIFY(!grid()->filtered());
    QCOMPARE(grid()->recordCount(), 4);
    VERIFY_SEAM(*seam);
}

void TestHomePage::emptyGridEmptiesThePanes()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    QVERIFY(!hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    hp<QLineEdit>("Edit1")->setText(s("没有这个房源"));
    home()->SpeedButton1Click();
    QCOMPARE(grid()->recordCount(), 0);
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QVERIFY(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    QVERIFY(matchedCustomers().isEmpty());
    // matchedCustomers() would also be empty for a closed dataset. The two checks here show that
    // the dataset is open and that the table behind it has no rows.
    QVERIFY(tolvanerDMForm->ADODS_tmpfypp->active());
    QCOMPARE(scalar(s("select count(*) from [临时房源匹配]")).toInt(), 0);
    // A row click on the empty grid does nothing; so does a closed grid.
    home()->DBGrid1CellClick();
    // From here on there is no current record at all, so both the refresh and the row click have
    // to cope with a closed dataset.
    grid()->close();
    home()->ShowHomePageListing();
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    home()->DBGrid1CellClick();
    VERIFY_SEAM(*seam);
}

// A rent query the list cannot evaluate ends with the error box and leaves
// nothing of the former listing in view: the list's filter is off, the
// panes and the matched customers are empty. (A day count the filter cannot
// take is tested over the three listing browsers.)
void TestHomePage::failedRentQueryEmptiesThePanes()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    QVERIFY(!hp<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    const QString error = s("过滤条件有误：'5..0'不是字段[建筑面积]的有效数值");
    // Set to whether the query window is still open after the failed OK, so that the user can
    // correct the entry. It stays false if the script never reaches the click, and the check at
    // the end then fails.
    bool shown = false;
    seam->expectModal(s("zsfcxForm"), [&](QDialog *w) {
        auto *area = control<QLineEdit>(w, "Edit1");
        auto *ok = control<QPushButton>(w, "BitBtn1");
        // The script has to return a dialog result, so QVERIFY, which returns nothing, cannot be
        // used here. A missing control closes the window instead.
        if (!area || !ok)
            return int(QDialog::Rejected);
        area->setText(s("5..0"));
        // Expected from inside the first script, because the error box opens on top of the query
        // window during the click.
        seam->expectErrorBox(error);
        ok->click();
        shown = w->isVisible();
        return int(QDialog::Rejected);
    });
    hp<QPushButton>("BitBtn1")->click();
    VERIFY_SEAM(*seam);
    QVERIFY(shown);
    // The former filter must not stay on either, or the list would look like an answer to the
    // failed query.
    QVERIFY(!grid()->filtered());
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QVERIFY(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    QVERIFY(matchedCustomers().isEmpty());
}

void TestHomePage::rowClickOnAVanishedListingChangesNothing()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    const QString before = hp<QPlainTextEdit>("Memo1")->toPlainText();
    // Deleted by plain SQL and without a notice, so the grid still lists the row and record 2 can
    // still be chosen. The click then finds no listing behind it and leaves memo and matches of
    // the first row standing.
    program->exec(s("delete from [房源信息] where [房源编号]='FC202503070001'"));
    grid()->setRecNo(2);
    home()->DBGrid1CellClick();
    QCOMPARE(hp<QPlainTextEdit>("Memo1")->toPlainText(), before);
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    // Every other refresh empties the panes.
    home()->ShowHomePageListing();
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QVERIFY(matchedCustomers().isEmpty());
    VERIFY_SEAM(*seam);
}

// The operator has no rights row, so the name column is hidden after the login. A matching run
// that breaks off halfway must not bring the names back into view.
void TestHomePage::failedMatchingKeepsTheNameHidden()
{
    QVERIFY(startWithRows(*program, [&] {
        insertListings();
        program->addOperator(s("王五"), s("1234"));
    }));
    QVERIFY(program->login(s("王五"), s("1234")));
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    QVERIFY(hp<ui::DBGrid>("DBGrid2")->isColumnHidden(1));
    // A customer whose bound is no number makes the next run fail; the
    // table keeps the last result, and its names stay hidden.
    insertRow(s("客户信息"), customer(s("KH202503010003"), {{s("建筑面积1"), s("abc")}}));
    const QString error = s("'abc'不是有效的浮点数");
    seam->expectErrorBox(error);
    // The slot is called directly and not through a click, so the call is wrapped in ui::guarded;
    // the failure must arrive as the error box expected above.
    ui::guarded([] { home()->DBGrid1CellClick(); });
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    QVERIFY(hp<ui::DBGrid>("DBGrid2")->isColumnHidden(1));
    // The width shows that the grid keeps its layout as well after the failure.
    QCOMPARE(hp<ui::DBGrid>("DBGrid2")->columnWidth(13), 150);
    // Expected once more, since the refresh runs the matching a second time and fails on the same
    // customer.
    seam->expectErrorBox(error);
    ui::guarded([] { home()->ShowHomePageListing(); });
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    QVERIFY(hp<ui::DBGrid>("DBGrid2")->isColumnHidden(1));
    VERIFY_SEAM(*seam);
}

// The previews opened since the last call, their page texts joined.
static QStringList takePreviews()
{
    QStringList out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *p = qobject_cast<TDovrPreview *>(w);
        // The shared DovrPreview is passed over, as are windows that are hidden or have no output,
        // so the count tells how many previews the last action opened.
        if (!p || p == DovrPreview || !p->isVisible() || !p->output())
            continue;
        QStringList texts;
        for (const auto &page : p->output()->pages)
            texts << page.texts();
        out << texts.join(QLatin1Char('|'));
        p->close();
    }
    // A widget closed for deletion lives on until its deferred delete is handled, which normally
    // waits for the event loop. Sending the event here, after the loop over the windows, clears
    // them away before the next call looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

void TestHomePage::printPrintsTheFilteredRows()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    // Closes previews that may still be open, so that the sizes below count this test's printouts
    // alone.
    takePreviews();
    hp<QCheckBox>("CheckBox1")->setChecked(true);
    QCOMPARE(grid()->recordCount(), 3);
    hp<QPushButton>("BitBtn4")->click();
    QCOMPARE(fyxxreportForm->QRLabel10->caption, s("记录数：3"));
    QStringList previews = takePreviews();
    QCOMPARE(previews.size(), 1);
    QVERIFY(previews[0].contains(s("FC202503070002")));
    QVERIFY(previews[0].contains(s("FC202502040001")));
    // FC202503070001 is the one listing not for rent. Its absence proves that the report follows
    // the filter and not the whole table.
    QVERIFY(!previews[0].contains(s("FC202503070001")));
    QVERIFY(previews[0].contains(s("记录数：3")));
    // An empty list still prints, with the count 0.
    hp<QLineEdit>("Edit1")->setText(s("没有这个房源"));
    home()->SpeedButton1Click();
    hp<QAction>("N41")->trigger();
    previews = takePreviews();
    QCOMPARE(previews.size(), 1);
    QVERIFY(previews[0].contains(s("记录数：0")));
    // The numbers inserted here all begin with FC2025, so one check rules out every row.
    QVERIFY(!previews[0].contains(s("FC2025")));
    VERIFY_SEAM(*seam);
}

void TestHomePage::printAndNewListingNeedTheirRights()
{
    QVERIFY(startWithRows(*program, [&] {
        insertListings();
        program->addOperator(s("王五"), s("1234"));
    }));
    QVERIFY(program->login(s("王五"), s("1234")));
    seam->expectMessage(s("对不起，您无权进行打印房源操作！"), ui::MsgIcon::Error);
    hp<QPushButton>("BitBtn4")->click();
    seam->expectMessage(s("对不起，您无权进行新增房源操作！"), ui::MsgIcon::Error);
    hp<QPushButton>("BitBtn3")->click();
    seam->expectMessage(s("对不起，您无权进行房源查询操作！"), ui::MsgIcon::Error);
    hp<QPushButton>("BitBtn1")->click();
    // Settles the three refusals first, so that a fault in them is not mixed up with the window
    // opened below.
    VERIFY_SEAM(*seam);

    // Granted while the operator is logged in: the right must count at the next menu choice,
    // without a new login.
    program->setRight(s("王五"), s("新增房源"), true);
    seam->expectModal(s("fyxxForm"), [](QDialog *w) {
        auto *f = static_cast<TfyxxForm *>(w);
        // QVERIFY and QCOMPARE leave the enclosing function with a plain return, which a script
        // that returns a dialog result does not allow. The inner lambda takes that return, and the
        // window is still closed with Rejected after a failed check.
        [&] {
            QVERIFY(f->AddMode);
            QCOMPARE(f->OpenMode, int(lfoMainWindow));
            // 0001 and 0002 are taken for the fixed day, so the new listing is offered 0003.
            QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), s("FC202503070003"));
            QVERIFY(control<QPushButton>(f, "BitBtn1")->isVisible());
            QVERIFY(control<QTabWidget>(f, "PageControl1")->isTabVisible(1));
        }();
        return QDialog::Rejected;
    });
    hp<QAction>("N40")->trigger();
    VERIFY_SEAM(*seam);
}

void TestHomePage::detailsOpensTheListingReadOnly()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    // Both ways must open the same listing: the first goes through the menu with record 2 current,
    // the second double clicks row 1, which is that record counted from 0.
    for (int way = 0; way < 2; ++way) {
        seam->expectModal(s("fyxxForm"), [](QDialog *w) {
            auto *f = static_cast<TfyxxForm *>(w);
            [&] {
                QVERIFY(!f->AddMode);
                QCOMPARE(f->OpenMode, int(lfoViewOnly));
                QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), s("FC202503070001"));
                QVERIFY(!control<QPushButton>(f, "BitBtn1")->isVisible());
                auto *tabs = control<QTabWidget>(f, "PageControl1");
                QVERIFY(!tabs->isTabVisible(1));
                QCOMPARE(tabs->currentIndex(), 0);
            }();
            return QDialog::Rejected;
        });
        if (way == 0) {
            grid()->setRecNo(2);
            hp<QAction>("N36")->trigger();
        } else {
            doubleClickRow(hp<ui::DBGrid>("DBGrid1"), 1);
        }
    }
    VERIFY_SEAM(*seam);
    // A vanished listing opens nothing.
    program->exec(s("delete from [房源信息] where [房源编号]='FC202503070001'"));
    // The grid still shows the deleted row as the current one. No window is scripted here, so none
    // may open.
    home()->N36Click();
    VERIFY_SEAM(*seam);
}

// Each of 租房查询, 买房查询 and 新增房源 opens the same from its button and
// from the grid's menu.
void TestHomePage::menuItemsDoWhatTheButtonsDo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");  // of the rent/sale query
    QTest::newRow("租房查询") << s("BitBtn1") << s("N38") << s("zsfcxForm") << s("租房查询");
    QTest::newRow("买房查询") << s("BitBtn2") << s("N39") << s("zsfcxForm") << s("买房查询");
    // The empty caption tells the test that this row opens the listing window, where the modes are
    // checked instead of a title.
    QTest::newRow("新增房源") << s("BitBtn3") << s("N40") << s("fyxxForm") << QString();
}

void TestHomePage::menuItemsDoWhatTheButtonsDo()
{
    QFETCH(QString, button);
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    // The script captures the row's values by reference and checks the same state for both
    // sources. Each one is verified before the next is fired, so a failure names the button or
    // item at fault.
    for (const QString &source : {button, item}) {
        seam->expectModal(window, [&](QDialog *w) {
            [&] {
                if (caption.isEmpty()) {
                    QVERIFY(fyxxForm->AddMode);
                    QCOMPARE(fyxxForm->OpenMode, int(lfoMainWindow));
                } else {
                    QCOMPARE(w->windowTitle(), caption);
                    QCOMPARE(zsfcxForm->OpenMode, int(lqtMainWindow));
                }
            }();
            return int(QDialog::Rejected);
        });
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout fire().
        fire(source.toLatin1().constData());
        QVERIFY2(seam->verifyDone(), qPrintable(source + u' ' + seam->report()));
    }
}

// The matched customer: a double click and 显示详细信息 show him, 显示保密信息
// his secret data.
void TestHomePage::matchedCustomerViews()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});
    auto *tabs = hp<QTabWidget>("PageControl1");
    // The page is brought to the front first, because a double click on DBGrid2 needs the row laid
    // out at a real position.
    tabs->setCurrentIndex(2);
    for (int way = 0; way < 2; ++way) {
        seam->expectModal(s("khxxForm"), [](QDialog *w) {
            [&] { QCOMPARE(control<QLineEdit>(w, "Edit1")->text(), s("KH202503010001")); }();
            return int(QDialog::Rejected);
        });
        if (way == 0)
            doubleClickRow(hp<ui::DBGrid>("DBGrid2"), 0);
        else
            fire("N34");
        QVERIFY2(seam->verifyDone(), qPrintable(seam->report()));
    }
    seam->expectModal(s("khbmxxForm"), [](QDialog *) { return int(QDialog::Rejected); });
    fire("N35");
    VERIFY_SEAM(*seam);
}

void TestHomePage::resetMainWindow()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    // Each of these four controls is moved away from its starting value, so the checks below
    // cannot pass by default.
    hp<QCheckBox>("CheckBox1")->setChecked(true);
    hp<QCheckBox>("CheckBox5")->setChecked(false);
    hp<QLineEdit>("Edit2")->setText(s("7"));
    hp<QLineEdit>("Edit1")->setText(s("王五"));
    home()->ResetMainWindow();
    QVERIFY(hp<QLineEdit>("Edit1")->text().isEmpty());
    QCOMPARE(hp<QLineEdit>("Edit2")->text(), s("30"));
    QVERIFY(!hp<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(hp<QCheckBox>("CheckBox5")->isChecked());
    QVERIFY(!grid()->filtered());
    QCOMPARE(grid()->recordCount(), 4);
    // The grid holds four rows again, yet the panes stay empty: the reset clears them and, unlike
    // start-up, does not show the first listing.
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QVERIFY(hp<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
    QVERIFY(matchedCustomers().isEmpty());
    QCOMPARE(hp<ui::DBGrid>("DBGrid1")->columnWidth(0), 100);
    VERIFY_SEAM(*seam);
}

// Saved records reach the home page through the connection's notices, sent
// after the write: a listing or signing reloads the grid and refills the
// panes, a deleted listing reloads the grid alone, a customer refills the
// matched customers, a replaced file resets the page.
void TestHomePage::followsChangeNotices()
{
    QVERIFY(startWithRows(*program, insertListings));
    QVERIFY(program->login());
    db::ChangeNotices *notices = tolvanerDMForm->mainADOC->notices();
    QCOMPARE(matchedCustomers(), QStringList{s("KH202503010001")});

    // Writing the row alone does not touch the page; the notice after it does. The new number
    // sorts before KH202503010001 and so comes first.
    insertRow(s("客户信息"), customer(s("KH202503010000")));
    notices->added(db::Entity::Customer, s("KH202503010000"));
    QCOMPARE(matchedCustomers(), (QStringList{s("KH202503010000"), s("KH202503010001")}));

    insertRow(s("房源信息"), listing(s("FC202503070003"), {{s("出租价格"), 2500.0}}));
    notices->added(db::Entity::Listing, s("FC202503070003"));
    // The highest number goes to the top, and the reload makes it the current record, so the memo
    // shows its rent of 2500.
    QCOMPARE(gridNumbers().first(), s("FC202503070003"));
    QCOMPARE(grid()->recNo(), 1);
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().startsWith(s("此房出租：出租价格：2500元/月")));

    // A deletion reloads the grid and leaves the panes as they were.
    const QString panes = hp<QPlainTextEdit>("Memo1")->toPlainText();
    program->exec(s("delete from [房源信息] where [房源编号]='FC202503070001'"));
    notices->removed(db::Entity::Listing, s("FC202503070001"));
    QVERIFY(!gridNumbers().contains(s("FC202503070001")));
    QCOMPARE(hp<QPlainTextEdit>("Memo1")->toPlainText(), panes);

    // A signing reloads the grid with its filter kept.
    hp<QCheckBox>("CheckBox3")->setChecked(true);
    QCOMPARE(gridNumbers(), QStringList{s("FC202502050001")});
    program->exec(s("update [房源信息] set [当前状态]='已经成交' where [房源编号]='FC202503070002'"));
    notices->added(db::Entity::Signing, s("KH202503070001"));
    // FC202503070002 now passes the filter for 已经成交 and becomes the first row. FC202503070003
    // stays out, so the memo has to change from 2500 to 2000.
    QCOMPARE(gridNumbers(), (QStringList{s("FC202503070002"), s("FC202502050001")}));
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().startsWith(s("此房出租：出租价格：2000元/月")));

    // A notice sent inside a transaction waits for its commit.
    {
        db::Transaction tx(tolvanerDMForm->mainADOC);
        program->exec(s("update [房源信息] set [当前状态]='已经成交' where [房源编号]='FC202503070003'"));
        notices->modified(db::Entity::Listing, s("FC202503070003"));
        // The update and the notice are both done, but the grid still has the two rows from
        // before. After the commit it reloads and FC202503070003 is the third.
        QCOMPARE(gridNumbers().size(), 2);
        tx.commit();
    }
    QCOMPARE(gridNumbers().size(), 3);

    // The reset by notice goes further than ResetMainWindow() alone: the boxes and the filter are
    // cleared, and the panes are then filled from the first row.
    notices->announceReset();
    QVERIFY(!hp<QCheckBox>("CheckBox3")->isChecked());
    QVERIFY(!grid()->filtered());
    QCOMPARE(grid()->recNo(), 1);
    QVERIFY(hp<QPlainTextEdit>("Memo1")->toPlainText().startsWith(s("此房出租：出租价格：2500元/月")));
    VERIFY_SEAM(*seam);
}

// The detail tabs start 180 pixels high and follow the splitter above them.
void TestHomePage::detailTabsCanBeDragged()
{
    // A plain start is enough, as the layout does not depend on rows.
    QVERIFY(program->start());
    QVERIFY(program->login());
    auto *splitter = hp<QSplitter>("Splitter1");
    QVERIFY(splitter);
    QVERIFY(home()->isVisible());
    QCOMPARE(splitter->indexOf(hp<QTabWidget>("PageControl1")), 1);
    QCOMPARE(splitter->sizes().at(1), 180);
    // QSplitter shares out the space in proportion if the sizes do not add up to what it has.
    // Taking the rest from the total keeps the sum right, so the height asked for comes out to the
    // pixel.
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({total - 300, 300});
    QCOMPARE(splitter->sizes().at(1), 300);
    // 90 is below the starting height of 180, which shows that the start value is not a lower
    // limit.
    splitter->setSizes({total - 90, 90});
    QCOMPARE(splitter->sizes().at(1), 90);
    VERIFY_SEAM(*seam);
}

// The test class is declared in a source file and not in a header, so the moc output has to be
// included after it; without that the slots would have no meta-object and the program would not
// link.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
