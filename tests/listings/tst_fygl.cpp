// Listing management: the launcher's fresh start, the filter boxes and the
// quick search, the row click with the panes and matched customers, delete,
// print and export, the refresh after a save, the rights.
#include "listingwindows.h"
#include "common/scriptedseam.h"
#include "common/testdb.h"
#include "common/useractions.h"
#include "app/main.h"
#include "listings/fygl.h"
#include "listings/fyxx.h"
#include "listings/fyxxreport.h"
#include "listings/homepage.h"
#include "customers/khbmxx.h"
#include "customers/khxx.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <sqlite3.h>

using namespace listingstest;

// Drives the listing management window through scripted modals, on three listings, one follow-up
// and one customer stored before the program's second start. The checks run while the window is
// open and read its panes, its list and the matched customers, which live in datasets of the data
// module. Those datasets outlast the window, so the tests also look at them after closing, and the
// home page shows the same matched rows. Messages, file names and inner windows must be queued on
// the seam before the click that brings them up. Filters and the 30-day box count from the clock
// fixed in init().
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(fyglForm, name); }
// The tests use CheckBox1 for rent, CheckBox2 for sale, CheckBox3 for closed deals, CheckBox4 for
// recent listings and CheckBox5 for showing the invalid ones.
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
db::Dataset *list() { return tolvanerDMForm->ADODS_fyxx; }
// The home page's grid is bound to this same dataset, so closing it empties that grid too.
db::Dataset *matched() { return tolvanerDMForm->ADODS_tmpfypp; }

// Today is 2025-03-07. Newest number first: L1 for rent, today, fits the
// one customer; L2 for sale, 已经成交, owner 王五, estate O'Hara花园; L3 for
// rent and sale, 已经失效, registered 34 days ago.
const QString kL1 = QStringLiteral("FC202503070001");
const QString kL2 = QStringLiteral("FC202503060001");
const QString kL3 = QStringLiteral("FC202502010001");
const QString kCustomer = QStringLiteral("KH202503010001");

// L1 and L3 keep 出租 from listing()'s defaults, so L3 is for rent and sale. The follow-up on L1 is
// there to be found again after L1 is deleted.
void insertAgency()
{
    insertRow(s("房源信息"), listing(kL1));
    insertRow(s("房源信息"), listing(kL2, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 150.0},
                                           {s("当前状态"), s("已经成交")}, {s("业主姓名"), s("王五")},
                                           {s("物业名称"), s("O'Hara花园")}}));
    insertRow(s("房源信息"), listing(kL3, {{s("出售"), true}, {s("当前状态"), s("已经失效")}}));
    insertRow(s("房源跟进"), {{s("房源编号"), kL1}, {s("出租"), true}, {s("出售"), false}});
    insertRow(s("客户信息"), customer(kCustomer));
}

// The modal is scripted first, since the menu click runs body before it returns. A failed check
// inside body ends body alone, not the calling test.
void whileOpen(ScriptedSeam &seam, const std::function<void()> &body)
{
    seam.expectModal(s("fyglForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N8Click();
}

// A mouse click on a row of the list.
void clickRow(int row)
{
    // Rows count from 0 here, while recNo() counts from 1. The click goes to the viewport, whose
    // coordinates visualRect() uses.
    auto *grid = w<ui::DBGrid>("DBGrid1");
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Counts the commits of the program's connection while it lives.
class CommitCount {
public:
    // SQLite keeps one commit hook per connection, so this replaces any other. It also keeps the
    // address of m_n, so the object must not be copied or moved while it counts.
    CommitCount() { sqlite3_commit_hook(tolvanerDMForm->mainADOC->handle(), &CommitCount::count, &m_n); }
    // Unhooks before m_n goes away. The connection must still be there, so declare the counter
    // after the ProgramFolder: locals are destroyed in reverse order.
    ~CommitCount() { sqlite3_commit_hook(tolvanerDMForm->mainADOC->handle(), nullptr, nullptr); }
    int commits() const { return m_n; }

private:
    static int count(void *n)
    {
        ++*static_cast<int *>(n);
        // Zero lets the commit proceed; any other value would make SQLite roll it back.
        return 0;
    }
    int m_n = 0;
};

// Counts what the home page's grid shows, through its model, not what the dataset reports.
int homeMatchedRows()
{
    return control<ui::DBGrid>(mainForm->homePage, "DBGrid2")->model()->rowCount();
}

} // namespace

class TestListingManagement : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanup() { db::Clock::setNow(QDateTime()); }

    void openingStartsFresh();
    void filters_data();
    void filters();
    void rowClickRefreshes();
    void deleteAsksAndKeepsDependants();
    void printAndExportTheListShown();
    void secretDataByRight_data();
    void secretDataByRight();
    void saveReloadsTheList();
    void rights();
    void damagedMemoOfAListingSaysSo();

    void matchedCustomerViews();
};

// Leaves the window with boxes, days and search text changed, then opens it again: list, boxes and
// panes must be back at their defaults.
void TestListingManagement::openingStartsFresh()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    // Created after the login, so that commits made by starting and logging in are not counted.
    const CommitCount writes;
    whileOpen(seam, [&] {
        // The matched customers of the listing shown are written once.
        QCOMPARE(writes.commits(), 1);
        QCOMPARE(numbers(list()), (QStringList{kL1, kL2, kL3}));
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QCOMPARE(w("Edit22")->text(), s("李四"));
        QCOMPARE(w("Edit3")->text(), s("2000"));
        QCOMPARE(matched()->recordCount(), 1);
        QCOMPARE(matched()->fieldByName(s("客户编号")).asString(), kCustomer);
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        auto *grid = w<ui::DBGrid>("DBGrid1");
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->columnWidth(13), 150);
        // The owner's name is in the pane for this operator, yet its column stays hidden in the
        // list.
        QVERIFY(grid->isColumnHidden(list()->fieldIndex(s("业主姓名"))));
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->columnWidth(0), 100);
        box("CheckBox1")->setChecked(true);
        box("CheckBox5")->setChecked(false);
        w("Edit2")->setText(s("5"));
        w("Edit1")->setText(s("O'"));
        // The search replaces the filter of the boxes instead of joining it: L2 is not for rent,
        // so with CheckBox1 still applied nothing would be found.
        w<QToolButton>("SpeedButton7")->click();
        QCOMPARE(numbers(list()), QStringList{kL2});
    });
    // Closing emptied the lists; the home page's matched grid shows the same
    // dataset and so no rows.
    QVERIFY(!list()->active());
    QVERIFY(!matched()->active());
    QCOMPARE(homeMatchedRows(), 0);
    whileOpen(seam, [] {
        QCOMPARE(numbers(list()), (QStringList{kL1, kL2, kL3}));
        QVERIFY(!list()->filtered());
        for (const char *n : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
            QVERIFY(!box(n)->isChecked());
        QVERIFY(box("CheckBox5")->isChecked());
        QCOMPARE(w("Edit2")->text(), s("30"));
        QVERIFY(w("Edit1")->text().isEmpty());
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QCOMPARE(matched()->recordCount(), 1);
    });
    VERIFY_SEAM(seam);
}

void TestListingManagement::filters_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("estate");  // the panes' 物业名称 afterwards
    QTest::addColumn<int>("matches");
    // Returns a closure instead of ticking at once, because the data rows are built before any
    // window exists. The box is looked up when act() runs.
    const auto tick = [](const char *n, bool on = true) { return [n, on] { box(n)->setChecked(on); }; };
    // Typing filters nothing by itself; the search takes effect with the click on SpeedButton7.
    const auto search = [](const QString &t) {
        return [t] {
            w("Edit1")->setText(t);
            w<QToolButton>("SpeedButton7")->click();
        };
    };
    const QString sun = s("阳光花园");
    QTest::newRow("rent") << Act(tick("CheckBox1")) << QStringList{kL1, kL3} << sun << 1;
    // Rent and sale exclude each other: ticking sale unticks rent. Otherwise L3, which is both,
    // would be the whole result. L2 now comes first and fits no customer, hence 0 matches.
    QTest::newRow("sale after rent") << Act([=] {
        tick("CheckBox1")();
        tick("CheckBox2")();
        QVERIFY(!box("CheckBox1")->isChecked());
    }) << QStringList{kL2, kL3} << s("O'Hara花园") << 0;
    QTest::newRow("deals") << Act(tick("CheckBox3")) << QStringList{kL2} << s("O'Hara花园") << 0;
    QTest::newRow("invalid hidden") << Act(tick("CheckBox5", false)) << QStringList{kL1, kL2} << sun << 1;
    QTest::newRow("recent 30") << Act(tick("CheckBox4")) << QStringList{kL1, kL2} << sun << 1;
    // 34 days before 2025-03-07 is 2025-02-01, the very day of L3, which stays in. The days are
    // typed first because ticking the box applies them.
    QTest::newRow("recent 34 keeps the bound's day") << Act([=] {
        w("Edit2")->setText(s("34"));
        tick("CheckBox4")();
    }) << QStringList{kL1, kL2, kL3} << sun << 1;
    QTest::newRow("search a quote") << Act(search(s("O'"))) << QStringList{kL2} << s("O'Hara花园") << 0;
    // The blanks around the name are trimmed, and the owner is searched although the list hides
    // that column.
    QTest::newRow("search a hidden owner") << Act(search(s(" 王五 "))) << QStringList{kL2} << s("O'Hara花园") << 0;
    // A blank search lifts the filter set by the box but leaves the box ticked, so all three
    // listings show beside a ticked CheckBox3.
    QTest::newRow("blanks are no search") << Act([=] {
        tick("CheckBox3")();
        search(s("   "))();
        QVERIFY(!list()->filtered());
        QVERIFY(box("CheckBox3")->isChecked());
    }) << QStringList{kL1, kL2, kL3} << sun << 1;
    // The text stays in the edit but no longer counts: 王五 owns L2, and the list shows L1 and L3.
    QTest::newRow("a box drops the search") << Act([=] {
        search(s("王五"))();
        tick("CheckBox1")();
        QCOMPARE(w("Edit1")->text(), s("王五"));
    }) << QStringList{kL1, kL3} << sun << 1;
    QTest::newRow("nothing found empties panes and matches") << Act([=] {
        search(s("没有这个房源"))();
    }) << QStringList{} << QString() << 0;
}

void TestListingManagement::filters()
{
    QFETCH(std::function<void()>, act);
    QFETCH(QStringList, expected);
    QFETCH(QString, estate);
    QFETCH(int, matches);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        act();
        QCOMPARE(numbers(list()), expected);
        QCOMPARE(w("Edit10")->text(), estate);
        QCOMPARE(matched()->recordCount(), matches);
        // The owner pane must be filled or emptied together with the estate pane. With an estate
        // of QString() both have to be empty.
        QCOMPARE(w("Edit22")->text().isEmpty(), estate.isEmpty());
    });
    VERIFY_SEAM(seam);
}

// Panes and matches follow a mouse click but not the arrow keys, so the current record and the
// panes may differ.
void TestListingManagement::rowClickRefreshes()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    whileOpen(seam, [] {
        auto *grid = w<ui::DBGrid>("DBGrid1");
        clickRow(1);
        QCOMPARE(w("Edit10")->text(), s("O'Hara花园"));
        QCOMPARE(w("Edit5")->text(), s("150"));
        QCOMPARE(matched()->recordCount(), 0);
        // A keyboard move refreshes nothing.
        grid->setFocus();
        // Moves the current record from 2 to 3, while the panes keep the estate of L2.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(list()->recNo(), 3);
        QCOMPARE(w("Edit10")->text(), s("O'Hara花园"));
        clickRow(0);
        QCOMPARE(list()->recNo(), 1);
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QCOMPARE(matched()->recordCount(), 1);
    });
    VERIFY_SEAM(seam);
}

void TestListingManagement::deleteAsksAndKeepsDependants()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    // The home page's list is loaded by the login, which makes its later drop to two rows an
    // effect of the deletion.
    QCOMPARE(tolvanerDMForm->ADODS_mainfyxx->recordCount(), 3);
    whileOpen(seam, [&] {
        // Cancel must leave all three listings; the same press is then repeated with Ok.
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Cancel);
        press(fyglForm, "SpeedButton3");
        QCOMPARE(numbers(list()), (QStringList{kL1, kL2, kL3}));
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        press(fyglForm, "SpeedButton3");
        QCOMPARE(numbers(list()), (QStringList{kL2, kL3}));
        QCOMPARE(list()->recNo(), 1);
        // The home page's list follows; the panes stay as they were.
        QCOMPARE(numbers(tolvanerDMForm->ADODS_mainfyxx), (QStringList{kL2, kL3}));
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
    });
    // Asks the database itself. Two listings are left, and the follow-up of the deleted L1 is
    // still stored.
    QCOMPARE(scalar(s("select count(*) from [房源信息]")).toInt(), 2);
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [房源编号]=:n"), {{s("n"), kL1}}).toInt(), 1);
    VERIFY_SEAM(seam);
}

void TestListingManagement::printAndExportTheListShown()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    takePreviews();
    const QString file = program.path() + s("listings.xlsx");
    whileOpen(seam, [&] {
        // Leaves L2 and L3, so the count, the preview and the workbook must all do without L1.
        box("CheckBox2")->setChecked(true);
        press(fyglForm, "SpeedButton5");
        QCOMPARE(fyxxreportForm->QRLabel10->caption, s("记录数：2"));
        const QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].contains(kL2));
        QVERIFY(previews[0].contains(kL3));
        QVERIFY(!previews[0].contains(kL1));
        seam.answerSaveFile(file);
        press(fyglForm, "SpeedButton4");
    });
    const QString path = QFile::exists(file) ? file : file + s(".xlsx");
    const QString texts = workbookTexts(path);
    QVERIFY(texts.contains(kL2));
    // XML may hold the apostrophe as it is or as an entity, and workbookTexts() returns the raw
    // XML.
    QVERIFY(texts.contains(s("O'Hara花园")) || texts.contains(s("O&apos;Hara花园")));
    QVERIFY(!texts.contains(kL1));
    // The hidden owner columns never leave the program.
    for (const char *secret : {"王五", "李四", "0000-1234", "13900000000", "业主姓名"})
        QVERIFY2(!texts.contains(s(secret)), secret);
    VERIFY_SEAM(seam);
}

void TestListingManagement::secretDataByRight_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("with 保密信息") << true;
    QTest::newRow("without") << false;
}

void TestListingManagement::secretDataByRight()
{
    QFETCH(bool, right);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, [&] {
        insertAgency();
        program.addOperator(s("王五"), s("1234"));
        // Without 房源管理 the window would not open at all, so both rows grant it and vary 保密信息
        // alone.
        program.setRight(s("王五"), s("房源管理"), true);
        program.setRight(s("王五"), s("保密信息"), right);
    }));
    QVERIFY(program.login(s("王五"), s("1234")));
    whileOpen(seam, [&] {
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QCOMPARE(w("Edit22")->text(), right ? s("李四") : QString());
        QCOMPARE(w("Edit23")->text(), right ? s("0000-1234") : QString());
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->isColumnHidden(1), !right);
        // The right hides data but does not change the matching: the customer is found either way.
        QCOMPARE(matched()->recordCount(), 1);
    });
    VERIFY_SEAM(seam);
}

void TestListingManagement::saveReloadsTheList()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        // Hides L3. If the reload after saving lost this filter, L3 would be back in the list.
        box("CheckBox5")->setChecked(false);
        clickRow(1);
        // Scripts the window that SpeedButton2 opens on L2, the row just clicked; it runs inside
        // that press, nested in the outer modal.
        seam.expectModal(s("fyxxForm"), [](QDialog *) {
            control<QLineEdit>(fyxxForm, "Edit3")->setText(s("新名称"));
            press(fyxxForm, "BitBtn1");
            return QDialog::Accepted;
        });
        press(fyglForm, "SpeedButton2");
        // Reopened with its filter, panes refilled for the first row.
        QCOMPARE(numbers(list()), (QStringList{kL1, kL2}));
        // L2 was the current row, but the reload goes back to the first one, and the panes show
        // L1.
        QCOMPARE(list()->recNo(), 1);
        QCOMPARE(w("Edit10")->text(), s("阳光花园"));
        QCOMPARE(list()->value(1, list()->fieldIndex(s("物业名称"))).toString(), s("新名称"));
        QVERIFY(fyglForm->RefreshAfterListingSave());
    });
    QCOMPARE(scalar(s("select [物业名称] from [房源信息] where [房源编号]=:n"), {{s("n"), kL2}}).toString(),
             s("新名称"));
    VERIFY_SEAM(seam);
}

void TestListingManagement::rights()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, [&] {
        insertAgency();
        program.addOperator(s("王五"), s("1234"));
        program.addOperator(s("赵六"), s("1234"));
        program.setRight(s("赵六"), s("房源管理"), true);
    }));
    QVERIFY(program.login(s("王五"), s("1234")));
    // No modal is scripted here, because the refusal comes before the window opens; the list must
    // stay closed as well.
    seam.expectMessage(s("对不起，您无权进行房源管理操作！"), ui::MsgIcon::Error);
    mainForm->N8Click();
    VERIFY_SEAM(seam);
    QVERIFY(!list()->active());

    // 房源管理 without 新增房源 still adds listings here.
    QVERIFY(program.login(s("赵六"), s("1234")));
    whileOpen(seam, [&] {
        // Carries the finding out of the callback. QVERIFY leaves with a bare return, which a
        // callback returning a dialog result cannot contain.
        bool adding = false;
        seam.expectModal(s("fyxxForm"), [&](QDialog *) {
            adding = fyxxForm->AddMode && fyxxForm->OpenMode == lfoListingManager;
            return QDialog::Rejected;
        });
        press(fyglForm, "SpeedButton1");
        QVERIFY(adding);
    });
    VERIFY_SEAM(seam);
}

// The matched customer's record (显示详细信息, also a double click) and
// secret data (显示保密信息, by right), then 退出.
void TestListingManagement::matchedCustomerViews()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, [&] {
        insertAgency();
        program.addOperator(s("赵六"), s("1234"));
        program.setRight(s("赵六"), s("房源管理"), true);
    }));
    QVERIFY(program.login());
    // Queues one expectation for the customer window. It is called anew before each of the two
    // ways to open that window, and VERIFY_SEAM in between tells them apart.
    const auto viewed = [&] {
        seam.expectModal(s("khxxForm"), [](QDialog *) {
            // The inner lambda returns nothing, so the bare return in QCOMPARE and QVERIFY
            // compiles there. After a failure the outer callback still closes the window.
            [] {
                QCOMPARE(control<QLineEdit>(khxxForm, "Edit1")->text(), kCustomer);
                QVERIFY(!control<QWidget>(khxxForm, "BitBtn1")->isVisible());
            }();
            press(khxxForm, "BitBtn2");
            return QDialog::Rejected;
        });
    };
    whileOpen(seam, [&] {
        viewed();
        choose(fyglForm, "N1");
        VERIFY_SEAM(seam);
        viewed();
        // The window opens on page 0, so the page is turned before the double click on the matched
        // customers.
        w<QTabWidget>("PageControl1")->setCurrentIndex(2);
        doubleClickRow(fyglForm, "DBGrid2", 0);
        VERIFY_SEAM(seam);
        seam.expectModal(s("khbmxxForm"), [](QDialog *) {
            [] { QCOMPARE(control<QLineEdit>(khbmxxForm, "Edit1")->text(), s("客户01")); }();
            press(khbmxxForm, "BitBtn1");
            return QDialog::Rejected;
        });
        choose(fyglForm, "N2");
        VERIFY_SEAM(seam);
        // A double click on a listing opens it for a change; 取消 closes it.
        seam.expectModal(s("fyxxForm"), [](QDialog *) {
            [] { QCOMPARE(control<QLineEdit>(fyxxForm, "Edit1")->text(), kL2); }();
            press(fyxxForm, "BitBtn2");
            [] { QVERIFY(!fyxxForm->isVisible()); }();
            return int(QDialog::Rejected);
        });
        doubleClickRow(fyglForm, "DBGrid1", 1);
        VERIFY_SEAM(seam);
        press(fyglForm, "SpeedButton6");
        QVERIFY(!fyglForm->isVisible());
    });
    QVERIFY(!list()->active() && !matched()->active());
    // Without 保密信息 the secret data is refused.
    QVERIFY(program.login(s("赵六"), s("1234")));
    // 赵六 may manage listings, so the window opens, and the refusal concerns just the secret data.
    whileOpen(seam, [&] {
        seam.expectMessage(s("对不起，您无权查看客户保密信息！"), ui::MsgIcon::Error);
        choose(fyglForm, "N2");
    });
    VERIFY_SEAM(seam);
}

// A listing whose long memo lies on a damaged overflow page: the engine
// answers with its plain error code, and the window says the file is
// damaged, not the engine's own text.
void TestListingManagement::damagedMemoOfAListingSaysSo()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertAgency));
    // The program must let go of the database before the file is altered on disk, and start again
    // to meet the damage.
    program.stop();
    const QString damaged = s("FC202001010001");
    testdb::damageMemoOverflow(program.databasePath(), damaged);
    QVERIFY(program.start());
    const QString message = s("数据库文件已损坏，请用备份恢复。");
    // The login already reports the damage once. This is settled by its own VERIFY_SEAM, so the
    // box expected later can come from the row click alone.
    seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
    QVERIFY(program.login());
    VERIFY_SEAM(seam);
    whileOpen(seam, [&] {
        const int row = int(numbers(list()).indexOf(damaged));
        // Fails when the listing is missing, as indexOf() gives -1, and also when it is first: the
        // click must move to the damaged row from another one.
        QVERIFY(row > 0);
        seam.expectErrorBox(message);
        clickRow(row);
    });
    VERIFY_SEAM(seam);
}

// Provides main() with an application object; the moc output follows because the test class is
// declared in this source file.
QTEST_MAIN(TestListingManagement)
#include "tst_fygl.moc"
