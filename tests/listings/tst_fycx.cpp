// The listing query: the opening period, the criteria joined with and, the
// panes of the clicked listing, the owner columns by right, print and
// export of exactly the filtered rows.
#include "listingwindows.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "app/main.h"
#include "listings/fycx.h"
#include "listings/fyxxreport.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;

// Drives the listing query window as a user would, inside a scripted modal. Each test stores the
// same four listings between two starts of the program, logs in, queues what the window will ask
// or show, and then opens it. The checks run while the modal is open, reading the controls through
// the global form and the rows through the data module's dataset. The clock is fixed before the
// program starts, because the opening period is counted from today. VERIFY_SEAM closes each test,
// after the window has gone.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Looks the control up in the global form on each call, so it follows whichever form is current.
// Without a type argument it returns a line edit, as in w("Edit10").
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(fycxForm, name); }
// The dataset belongs to the data module, not to the window, so a test can still ask after closing
// whether it is active.
db::Dataset *result() { return tolvanerDMForm->ADOQ_fycx; }

// Today is 2025-03-07. Newest number first: Q1 for rent, today; Q2 for
// sale, 电话登记, agent O'Neil; Q3 for rent and sale, 已经成交, 30 days ago.
// Q4 (31 days ago) is outside the opening period.
const QString kQ1 = QStringLiteral("FC202503070001");
// No date field is passed to listing(), so the expected periods rest on the day written in these
// numbers.
const QString kQ2 = QStringLiteral("FC202503010001");
const QString kQ3 = QStringLiteral("FC202502050001");
const QString kQ4 = QStringLiteral("FC202502040001");

// Rows name just what differs from listing()'s defaults. Q2 must switch 出租 off, while Q3 leaves it
// on and adds 出售, which makes Q3 match either choice.
void insertListings()
{
    insertRow(s("房源信息"), listing(kQ1));
    insertRow(s("房源信息"), listing(kQ2, {{s("出租"), false}, {s("出售"), true}, {s("房产来源"), s("电话登记")},
                                           {s("置业顾问"), s("O'Neil")}, {s("物业名称"), s("海景苑")}}));
    insertRow(s("房源信息"), listing(kQ3, {{s("出售"), true}, {s("当前状态"), s("已经成交")}}));
    insertRow(s("房源信息"), listing(kQ4));
}

// The modal is scripted before the menu click that opens it, and body runs inside that click. A
// failed QCOMPARE in body leaves body alone: the modal still ends and the test function carries on
// after whileOpen().
void whileOpen(ScriptedSeam &seam, const std::function<void()> &body)
{
    seam.expectModal(s("fycxForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N16Click();
}

// An item the box lacks gives findText() -1, which clears the selection. The comparison then fails
// here instead of letting the query run on a wrong criterion.
void choose(const char *combo, const QString &item)
{
    auto *b = w<QComboBox>(combo);
    b->setCurrentIndex(b->findText(item));
    QCOMPARE(b->currentText(), item);
}

void runQuery() { w<QPushButton>("BitBtn1")->click(); }

} // namespace

class TestListingPeriodQuery : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanup()
    {
        // Called for its closing; the pages are dropped. A preview left open by a failed check
        // would otherwise be counted by the next test.
        takePreviewOutputs();
        db::Clock::setNow(QDateTime());
    }

    void openingShowsTheLastThirtyDays();
    void criteria_data();
    void criteria();
    void rowClickFillsThePanes();
    void periodThatIsNoDate();
    void secretColumnsByRight_data();
    void secretColumnsByRight();
};

// Opens the window twice: the second opening must show the defaults again after the first one
// changed two criteria.
void TestListingPeriodQuery::openingShowsTheLastThirtyDays()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileOpen(seam, [] {
        // 30 days before 2025-03-07 is 2025-02-05. Q3 lies on that day and is shown; Q4, one day
        // earlier, is not.
        QCOMPARE(w<ui::TDateEdit>("DateEdit1")->Text(), s("2025-02-05"));
        QCOMPARE(w<ui::TDateEdit>("DateEdit2")->Text(), s("2025-03-07"));
        QCOMPARE(numbers(result()), (QStringList{kQ1, kQ2, kQ3}));
        for (const char *n : {"ComboBox1", "ComboBox2", "ComboBox3"})
            QCOMPARE(w<QComboBox>(n)->currentText(), s("所有"));
        QCOMPARE(w<QComboBox>("ComboBox1")->count(), 7);
        QCOMPARE(w<QComboBox>("ComboBox3")->count(), 3);
        // No row has been clicked yet, so the panes are filled from the first row, Q1.
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QVERIFY(w<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(!w<QCheckBox>("CheckBox2")->isChecked());
        QCOMPARE(w<ui::DBGrid>("DBGrid1")->columnWidth(16), 120);
        QVERIFY(w<ui::DBGrid>("DBGrid1")->isColumnHidden(19));
        // 出售 alone would leave Q2 and Q3. The agent text narrows that to Q2, matching part of
        // O'Neil with its quote intact.
        choose("ComboBox3", s("出售"));
        w("Edit1")->setText(s("O'"));
        runQuery();
        QCOMPARE(numbers(result()), QStringList{kQ2});
        press(fycxForm, "SpeedButton3");
        QVERIFY(!fycxForm->isVisible());
    });
    QVERIFY(!result()->active());
    whileOpen(seam, [] {
        QCOMPARE(numbers(result()), (QStringList{kQ1, kQ2, kQ3}));
        QCOMPARE(w<QComboBox>("ComboBox3")->currentText(), s("所有"));
        QVERIFY(w("Edit1")->text().isEmpty());
    });
    VERIFY_SEAM(seam);
}

void TestListingPeriodQuery::criteria_data()
{
    using Act = std::function<void()>;
    // Act is the very type registered with Q_DECLARE_METATYPE and fetched in criteria(). The
    // lambdas are wrapped in Act(...) because a data column takes exactly its declared type, not a
    // closure.
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("estate");  // the panes afterwards
    QTest::newRow("all") << Act([] {}) << QStringList{kQ1, kQ2, kQ3} << s("阳光花园");
    QTest::newRow("出售 keeps rent and sale") << Act([] { choose("ComboBox3", s("出售")); })
                                              << QStringList{kQ2, kQ3} << s("海景苑");
    QTest::newRow("出租 keeps rent and sale") << Act([] { choose("ComboBox3", s("出租")); })
                                              << QStringList{kQ1, kQ3} << s("阳光花园");
    QTest::newRow("source") << Act([] { choose("ComboBox1", s("电话登记")); }) << QStringList{kQ2} << s("海景苑");
    // Both criteria hold for Q3 alone: it is the one listing with 已经成交, and it is for rent too.
    QTest::newRow("state and rent") << Act([] {
        choose("ComboBox2", s("已经成交"));
        choose("ComboBox3", s("出租"));
    }) << QStringList{kQ3} << s("阳光花园");
    QTest::newRow("agent with a quote, trimmed") << Act([] { w("Edit1")->setText(s("  O'Ne ")); })
                                                 << QStringList{kQ2} << s("海景苑");
    QTest::newRow("period bounds inclusive") << Act([] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-02-04"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-02-05"));
    }) << QStringList{kQ3, kQ4} << s("阳光花园");
    // The bounds must be read as dates. Compared as text, 2025-2-4 sorts after 2025-02-05, since 2
    // follows 0, and neither Q3 nor Q4 would be found.
    QTest::newRow("period typed with one-digit months") << Act([] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-2-4"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-2-5"));
    }) << QStringList{kQ3, kQ4} << s("阳光花园");
    // A reversed period is an empty result, neither an error nor a swap of the bounds.
    QTest::newRow("first day after the last") << Act([] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-07"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-03-06"));
    }) << QStringList{} << QString();
    QTest::newRow("nothing left empties the panes") << Act([] {
        choose("ComboBox1", s("网络登记"));
    }) << QStringList{} << QString();
}

// Runs a first query with 出租, then the row's own criteria, and compares list, panes, preview and
// workbook with one expected list.
void TestListingPeriodQuery::criteria()
{
    QFETCH(std::function<void()>, act);
    QFETCH(QStringList, expected);
    QFETCH(QString, estate);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    // Closes previews that are already open, so that the count of one below belongs to the print
    // click.
    takePreviewOutputs();
    const QString file = program.path() + s("query.xlsx");
    whileOpen(seam, [&] {
        // A former query's filter and panes give way to the new one's.
        choose("ComboBox3", s("出租"));
        runQuery();
        // Index 0 is 所有. It takes back the 出租 of the first query, so that act() starts without
        // criteria.
        w<QComboBox>("ComboBox3")->setCurrentIndex(0);
        act();
        runQuery();
        QCOMPARE(numbers(result()), expected);
        QCOMPARE(w("Edit10")->text(), estate);
        // Print and export write exactly the rows shown.
        w<QToolButton>("SpeedButton2")->click();
        // An empty result is printed as well: the label then reads 记录数：0 and one preview still
        // opens.
        QCOMPARE(fyxxreportForm->QRLabel10->caption, s("记录数：%1").arg(expected.size()));
        const QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        // The file name must be queued before the click, because the export asks for it during the
        // click.
        seam.answerSaveFile(file);
        w<QToolButton>("SpeedButton1")->click();
        const QString path = QFile::exists(file) ? file : file + s(".xlsx");
        const QString texts = workbookTexts(path);
        // Checks both directions: expected numbers must appear and the others must be absent. In
        // the row for all, Q4 must be missing from preview and workbook.
        for (const QString &no : {kQ1, kQ2, kQ3, kQ4}) {
            QCOMPARE(previews[0].contains(no), expected.contains(no));
            QCOMPARE(texts.contains(no), expected.contains(no));
        }
    });
    VERIFY_SEAM(seam);
}

// A date box that holds no date ends 查询 with the error box: the panes
// emptied, the result closed.
void TestListingPeriodQuery::periodThatIsNoDate()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        // Well formed, but not a day of the calendar. The panes were seen filled just before, so
        // their emptiness afterwards comes from this query.
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-02-30"));
        seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
        runQuery();
        QVERIFY(!result()->active());
        QVERIFY(w("Edit10")->text().isEmpty());
    });
    VERIFY_SEAM(seam);
}

void TestListingPeriodQuery::rowClickFillsThePanes()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        auto *grid = w<ui::DBGrid>("DBGrid1");
        // visualRect() gives viewport coordinates, hence the click goes to the viewport. Model
        // rows count from 0, so row 1 is Q2, for sale and not for rent.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 0)).center());
        QCOMPARE(w("Edit10")->text(), s("海景苑"));
        QVERIFY(!w<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(w<QCheckBox>("CheckBox2")->isChecked());
        // A listing deleted since the list was read leaves the panes empty.
        program.exec(s("delete from [房源信息] where [房源编号]=:n"), {{s("n"), kQ3}});
        // The grid still shows Q3 because the query was not run again. Q2 and Q3 are both for
        // sale, so an unticked CheckBox2 proves that no old values stayed.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(2, 0)).center());
        QVERIFY(w("Edit10")->text().isEmpty());
        QVERIFY(!w<QCheckBox>("CheckBox2")->isChecked());
    });
    VERIFY_SEAM(seam);
}

void TestListingPeriodQuery::secretColumnsByRight_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("with 保密信息") << true;
    QTest::newRow("without") << false;
}

void TestListingPeriodQuery::secretColumnsByRight()
{
    QFETCH(bool, right);
    ScriptedSeam seam;
    ProgramFolder program;
    // The operator and the rights are stored together with the listings, so the second start
    // already finds them.
    QVERIFY(startWith(program, [&] {
        insertListings();
        program.addOperator(s("王五"), s("1234"));
        program.setRight(s("王五"), s("房源查询"), true);
        program.setRight(s("王五"), s("保密信息"), right);
    }));
    QVERIFY(program.login(s("王五"), s("1234")));
    const QString file = program.path() + s("secret.xlsx");
    whileOpen(seam, [&] {
        auto *grid = w<ui::DBGrid>("DBGrid1");
        for (int c : {3, 17, 18})
            QCOMPARE(grid->isColumnHidden(c), !right);
        if (right)
            QCOMPARE(grid->columnWidth(18), 120);
        QCOMPARE(w("Edit22")->text(), right ? s("李四") : QString());
        QCOMPARE(w("Edit25")->text(), right ? s("3号楼501") : QString());
        // 查询 lays the grid out again by the same rule.
        runQuery();
        QCOMPARE(grid->isColumnHidden(3), !right);
        seam.answerSaveFile(file);
        w<QToolButton>("SpeedButton1")->click();
    });
    const QString path = QFile::exists(file) ? file : file + s(".xlsx");
    const QString texts = workbookTexts(path);
    // Shows that the workbook was written and read; without it, the missing secrets below would
    // prove nothing for the operator without the right.
    QVERIFY(texts.contains(kQ1));
    for (const char *secret : {"李四", "0000-1234", "3号楼501", "业主姓名"})
        QCOMPARE(texts.contains(s(secret)), right);
    VERIFY_SEAM(seam);
}

// The test class is declared in this source file, so its moc output is included here too.
QTEST_MAIN(TestListingPeriodQuery)
#include "tst_fycx.moc"
