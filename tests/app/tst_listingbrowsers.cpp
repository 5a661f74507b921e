// The listing browser the home page, listing management and deal
// management share: a day count beyond a whole number, Enter in the
// quick-search box.
#include "listings/listingwindows.h"
#include "common/scriptedseam.h"
#include "app/main.h"
#include "listings/homepage.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace listingstest;

namespace {

// Today is 2025-03-07. Newest number first: L1 for rent, today; L2 for sale
// (owner 王五); L3 for rent and sale, registered 34 days ago.
const QString kL1 = QStringLiteral("FC202503070001");
const QString kL2 = QStringLiteral("FC202503060001");
const QString kL3 = QStringLiteral("FC202502010001");

void insertAgency()
{
    insertRow(s("房源信息"), listing(kL1));
    insertRow(s("房源信息"), listing(kL2, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 150.0},
                                           {s("业主姓名"), s("王五")}, {s("物业名称"), s("碧水湾")}}));
    insertRow(s("房源信息"), listing(kL3, {{s("出售"), true}}));
    insertRow(s("客户信息"), customer(s("KH202503010001")));
}

// The text of the panes that show the current listing.
QString paneText(QWidget *window)
{
    if (auto *memo = window->findChild<QPlainTextEdit *>(s("Memo1")))
        if (window == mainForm->homePage)
            return memo->toPlainText();
    if (auto *estate = window->findChild<QLineEdit *>(s("Edit10")))
        return estate->text();
    return s("(no pane)");
}

} // namespace

class TestListingBrowsers : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanup() { db::Clock::setNow(QDateTime()); }

    void dayCountTooLargeKeepsBoxesFilterAndPanes_data();
    void dayCountTooLargeKeepsBoxesFilterAndPanes();
    void enterInTheSearchBoxSearches_data();
    void enterInTheSearchBoxSearches();

private:
    void windows();
    // Starts the program on the agency, logs in and runs body with the
    // browser window of the row shown; body sets ran when it got through.
    void inWindow(const std::function<void(ScriptedSeam &, QWidget *, bool &ran)> &body);
};

void TestListingBrowsers::windows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("首页") << s("home");
    QTest::newRow("房源管理") << s("fyglForm");
    QTest::newRow("成交管理") << s("cjglForm");
}

void TestListingBrowsers::inWindow(const std::function<void(ScriptedSeam &, QWidget *, bool &)> &body)
{
    QFETCH(QString, window);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    bool ran = false;
    if (window == QLatin1String("home")) {
        body(seam, mainForm->homePage, ran);
    } else {
        seam.expectModal(window, [&](QDialog *w) {
            body(seam, w, ran);
            return int(QDialog::Rejected);
        });
        mainForm->Launch(window == QLatin1String("fyglForm") ? s("N8Click") : s("N9Click"));
    }
    VERIFY_SEAM(seam);
    QVERIFY(ran);
}

void TestListingBrowsers::dayCountTooLargeKeepsBoxesFilterAndPanes_data() { windows(); }

// The message in Chinese; the ticked boxes, the list's filter, its rows and
// the panes stay as they were; a day count that fits is taken by the next
// click.
void TestListingBrowsers::dayCountTooLargeKeepsBoxesFilterAndPanes()
{
    inWindow([](ScriptedSeam &seam, QWidget *w, bool &ran) {
        auto *rent = control<QCheckBox>(w, "CheckBox1");
        auto *recent = control<QCheckBox>(w, "CheckBox4");
        auto *days = control<QLineEdit>(w, "Edit2");
        auto *grid = control<ui::DBGrid>(w, "DBGrid1");
        auto *lower = control<ui::DBGrid>(w, "DBGrid2");   // matched customers or follow-ups
        if (!rent || !recent || !days || !grid || !lower)
            return;
        db::Dataset *list = grid->dataset();
        rent->click();
        QCOMPARE(list->filter(), s("[出租]<>0"));
        const QStringList rows = numbers(list);
        QCOMPARE(rows, (QStringList{kL1, kL3}));
        const QString panes = paneText(w);
        QVERIFY(!panes.isEmpty());
        const int lowerRows = lower->model()->rowCount();
        days->clear();
        QTest::keyClicks(days, s("99999999999"));
        seam.expectErrorBox(s("'99999999999'不是有效的整数"));
        recent->click();
        VERIFY_SEAM(seam);
        QVERIFY(rent->isChecked());
        QVERIFY(!recent->isChecked());
        QVERIFY(list->filtered());
        QCOMPARE(list->filter(), s("[出租]<>0"));
        QCOMPARE(numbers(list), rows);
        QCOMPARE(paneText(w), panes);
        QCOMPARE(lower->model()->rowCount(), lowerRows);
        days->setText(s("30"));
        recent->click();
        QVERIFY(recent->isChecked());
        QCOMPARE(numbers(list), QStringList{kL1});
        ran = true;
    });
}

void TestListingBrowsers::enterInTheSearchBoxSearches_data() { windows(); }

// Enter in the quick-search box runs the search as its button does.
void TestListingBrowsers::enterInTheSearchBoxSearches()
{
    inWindow([](ScriptedSeam &, QWidget *w, bool &ran) {
        auto *search = control<QLineEdit>(w, "Edit1");
        auto *grid = control<ui::DBGrid>(w, "DBGrid1");
        if (!search || !grid)
            return;
        QCOMPARE(numbers(grid->dataset()), (QStringList{kL1, kL2, kL3}));
        search->setFocus();
        search->setText(s("碧水"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(numbers(grid->dataset()), QStringList{kL2});
        ran = true;
    });
}

QTEST_MAIN(TestListingBrowsers)
#include "tst_listingbrowsers.moc"
