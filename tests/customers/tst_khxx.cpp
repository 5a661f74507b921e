// The customer window: preparation, validation order, the save with its
// composite texts, numbering and transaction, loading in edit and view form,
// stale lookup values, the wish boxes, the facilities picker and the launcher.
#include "listings/listingsfixture.h"
#include "common/latin.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/khxx.h"
#include "admin/xzgw.h"
#include "admin/xzss.h"
#include "app/main.h"
#include "db/dataset.h"
#include "listings/homepage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace listingstest;

namespace {

// Decodes a literal as UTF-8, so the Chinese table names, column names and texts below match
// whatever 8-bit encoding the platform uses.
QString s(const char *u) { return QString::fromUtf8(u); }
// The customer window's controls by name.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(khxxForm, name); }
QTabWidget *tabs() { return w<QTabWidget>("PageControl1"); }

// A new customer that passes validation: an agent, a rent wish, a name, a
// telephone and an address.
void fillValid()
{
    // Needs a prepared window. The agent's edit is on the first tab's side of validation, the
    // contact edits on tab 1. Only the rent wish is ticked and no price is typed, so a test that
    // needs a price range or the buy wish sets it afterwards.
    w("Edit2")->setText(s("张三"));
    w<QCheckBox>("CheckBox1")->setChecked(true);
    w("Edit19")->setText(s("王先生"));
    w("Edit20")->setText(s("0000-5678"));
    w("Edit22")->setText(s("解放路1号"));
}

// Runs body while the customer window is shown by the opener.
void whileShown(ScriptedSeam &seam, const std::function<void()> &opener, const std::function<void()> &body)
{
    // The expectation goes in before opener runs, because the opener blocks in the modal loop
    // until the window closes. A failing QCOMPARE or QVERIFY inside body returns only from that
    // lambda: the dialog is still dismissed and the test function carries on with its own checks.
    seam.expectModal(s("khxxForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    opener();
}

// A stored customer with the contact data that the save requires.
Row stored(const QString &no, Row over = {})
{
    // Entries of over replace defaults with the same key, since they are inserted last: passing
    // 客户来源 as 旧的来源 overrides 上门登记 while the telephone and the address stay. The remaining columns
    // are left to customer().
    Row r{{s("联系电话"), s("0000-1234")}, {s("联系地址"), s("解放路2号")}, {s("客户来源"), s("上门登记")}};
    for (auto it = over.begin(); it != over.end(); ++it)
        r.insert(it.key(), it.value());
    return customer(no, r);
}

QVariant col(const QString &no, const char *column)
{
    // A column name cannot be bound as a parameter, so it is placed into the statement. The
    // brackets are needed for names such as 求购价格(万元). The customer number is bound as :n.
    return scalar(QStringLiteral("select [%1] from [客户信息] where [客户编号]=:n").arg(s(column)), {{s("n"), no}});
}

int customerCount() { return scalar(s("select count(*) from [客户信息]")).toInt(); }

void setToday(int y, int m, int d, int hh = 10, int mm = 0)
{
    // Pins the program's clock. The time defaults to 10:00, far from midnight, and matters only to
    // the test that crosses into the next day.
    db::Clock::setNow(QDateTime(QDate(y, m, d), QTime(hh, mm)));
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each one
// and around each data row. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestCustomerWindow : public QObject {
    Q_OBJECT
private slots:
    // The numbers KH20250307xxxx and the stored dates and months expected below rest on this day.
    // A test that needs another day sets it again in its own body.
    void init() { setToday(2025, 3, 7); }
    // Runs after a failed test too, so a pinned time does not leak into the next one. A null
    // QDateTime replaces the pinned value.
    void cleanup() { db::Clock::setNow(QDateTime()); }

    void newCustomerDefaults();
    void validationOrder_data();
    void validationOrder();
    void insertContent_data();
    void insertContent();
    void numberDrawnAgainAtSave();
    void engineFailuresOfTheSaveSpeakChinese_data();
    void engineFailuresOfTheSaveSpeakChinese();
    void midnightBetweenOpeningAndSaving();
    void editKeepsKeyDateMonthAndCopiesWishes();
    void failedRefreshNeverInsertsTwice();
    void failedFollowUpFlagsLeaveTheCustomerAsItWas();
    void saveShowsTheNewMatchOnTheHomePage();
    void staleLookupValueSurvivesAnUnrelatedEdit();
    void viewHidesSaveAndSecretTab();
    void wishBoxes();
    void facilitiesTickedByWholeNames();
    void launcherChecksTheRight();
};

void TestCustomerWindow::newCustomerDefaults()
{
    // Built before the program folder and therefore destroyed after it, so the seam is there for
    // everything the program shows, from start to shutdown. The other tests keep the same order.
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // One customer of the day, but with suffix 0004. The next number must be 0005, which proves
    // that it follows the highest suffix; counting rows would give 0002.
    insertRow(s("客户信息"), customer(s("KH202503070004"), {{s("登记日期"), s("2025-03-07")}}));
    whileShown(seam, [] { QVERIFY(khxxForm->PrepareNewCustomer(cfoCustomerManager)); }, [] {
        QVERIFY(khxxForm->AddMode);
        QCOMPARE(khxxForm->OpenMode, int(cfoCustomerManager));
        QCOMPARE(w("Edit1")->text(), s("KH202503070005"));
        // Paired by index with bounds: rooms 0-3 in Edit5 and Edit6, area 0-200 in Edit7 and
        // Edit8, building years 2000-2025 in Edit9 and Edit10. The last value is the year of the
        // pinned day. Both lists and the loop limit must stay at the same length.
        const QStringList expected{s("0"), s("3"), s("0"), s("200"), s("2000"), s("2025")};
        const char *bounds[] = {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w(bounds[i])->text(), expected[i]);
        for (const char *n : {"Edit13", "Edit14", "Edit16", "Edit17"})
            QCOMPARE(w(n)->text(), s("0"));
        // No wish is ticked yet, so the boxes of both wishes are locked, including the terms texts
        // Edit15 and Edit18.
        for (const char *n : {"Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"})
            QVERIFY(!w(n)->isEnabled());
        QCOMPARE(w<QComboBox>("ComboBox1")->currentText(), s("上门登记"));
        QCOMPARE(w<QComboBox>("ComboBox2")->currentText(), s("有效客户"));
        QCOMPARE(w<QComboBox>("ComboBox2")->count(), 3);
        for (const char *n : {"ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7"})
            QCOMPARE(w<QComboBox>(n)->currentText(), s("不限"));
        QCOMPARE(w<QComboBox>("ComboBox7")->count(), 9);
        QVERIFY(w<QPushButton>("BitBtn1")->isVisible());
        QVERIFY(tabs()->isTabVisible(1));
        QCOMPARE(tabs()->currentIndex(), 0);
    });
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::validationOrder_data()
{
    using Setup = std::function<void()>;
    // A row carries its change as a function because the data slot runs before the test slot has
    // started the program. The controls do not exist yet, so the lambdas may only be called later,
    // while the window is shown.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("startTab");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    // Each row also breaks a later check: the earlier one is reported.
    QTest::newRow("agent of blanks") << Setup([] {
        // Blanks alone count as empty. Unticking the wish breaks the following check as well, so a
        // swapped order would show the wrong message.
        w("Edit2")->setText(s("  "));
        w<QCheckBox>("CheckBox1")->setChecked(false);
    }) << 1 << s("置业顾问不能为空！") << 1 << s("Edit2");
    // Starts on tab 1 although CheckBox1 is on tab 0: the window has to switch the page itself
    // before it can set the focus.
    QTest::newRow("neither wish") << Setup([] {
        w<QCheckBox>("CheckBox1")->setChecked(false);
        w("Edit19")->clear();
    }) << 1 << s("必须选择求租求购类型！") << 0 << s("CheckBox1");
    QTest::newRow("name of blanks") << Setup([] {
        w("Edit19")->setText(s("   "));
        w("Edit22")->clear();
    }) << 0 << s("客户姓名不能为空！") << 1 << s("Edit19");
    // Edit21, the mobile, is still empty in a new customer, so a blank in Edit20 leaves no number
    // at all. insertContent covers the opposite case, where the mobile alone is enough.
    QTest::newRow("both telephones") << Setup([] {
        w("Edit20")->setText(s(" "));
        w("Edit22")->clear();
    }) << 0 << s("联系电话和联系手机不能都为空！") << 1 << s("Edit20");
    // The last check in the order, so there is no later one left to break.
    QTest::newRow("address of blanks") << Setup([] { w("Edit22")->setText(s("  ")); })
                                       << 0 << s("联系地址不能为空！") << 1 << s("Edit22");
}

void TestCustomerWindow::validationOrder()
{
    using Setup = std::function<void()>;
    QFETCH(Setup, setup);
    QFETCH(int, startTab);
    QFETCH(QString, message);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [&] {
        fillValid();
        // Runs after fillValid(), so each row starts from a customer that would pass and spoils
        // only what it names.
        setup();
        tabs()->setCurrentIndex(startTab);
        // Has to be registered before the press, because the message box appears within it.
        seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
        press(khxxForm, "BitBtn1");
        QCOMPARE(tabs()->currentIndex(), tab);
        // Asks the window for its own focus child instead of asking the application. This works
        // even when the test window is not the active one on the desktop.
        QWidget *focused = khxxForm->focusWidget();
        QVERIFY2(focused, "no control has the focus");
        QCOMPARE(focused->objectName(), focus);
        QVERIFY(khxxForm->isVisible());
        // Still in add mode after a refusal, so pressing save again once the input is corrected
        // inserts the customer.
        QVERIFY(khxxForm->AddMode);
    });
    QCOMPARE(customerCount(), 0);
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::insertContent_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("buy");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("rentRange");
    QTest::addColumn<QString>("buyRange");
    // A range is stored as lower bound, hyphen, upper bound. A wish that is not ticked is stored
    // as 0-0, and both wishes together give the state 租购.
    QTest::newRow("rent only") << true << false << s("求租") << s("1500-2500.5") << s("0-0");
    QTest::newRow("buy only") << false << true << s("求购") << s("0-0") << s("60-80");
    QTest::newRow("both") << true << true << s("租购") << s("1500-2500.5") << s("60-80");
}

void TestCustomerWindow::insertContent()
{
    QFETCH(bool, rent);
    QFETCH(bool, buy);
    QFETCH(QString, state);
    QFETCH(QString, rentRange);
    QFETCH(QString, buyRange);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [&] {
        fillValid();
        // fillValid() has ticked rent, so both boxes are set explicitly. The prices come after
        // this, because unticking a wish resets its prices to 0.
        w<QCheckBox>("CheckBox1")->setChecked(rent);
        w<QCheckBox>("CheckBox2")->setChecked(buy);
        if (rent) {
            w("Edit13")->setText(s("1500"));
            w("Edit14")->setText(s("2500.5"));
        }
        if (buy) {
            w("Edit16")->setText(s("60"));
            w("Edit17")->setText(s("80"));
        }
        w("Edit20")->clear();  // the mobile alone passes
        w("Edit21")->setText(s("13800000000"));
        // The blanks around the name are to be trimmed; the stored value is expected without them.
        // The line break at the end of Memo1 goes the same way.
        w("Edit3")->setText(s("  阳光花园 "));
        w("Edit6")->clear();  // an emptied bound is stored as 0
        w("Edit8")->setText(s("120.5"));
        if (rent)
            w("Edit15")->setText(s("近地铁"));
        w("Edit11")->setText(s("燃气;宽带;"));
        w<QComboBox>("ComboBox6")->setCurrentText(s("西城区"));
        w<QPlainTextEdit>("Memo1")->setPlainText(s("急需\n"));
        press(khxxForm, "BitBtn1");
        // A successful save closes the window by itself and leaves add mode. The Rejected that
        // whileShown returns afterwards plays no part in what was stored.
        QVERIFY(!khxxForm->isVisible());
        QVERIFY(!khxxForm->AddMode);
    });
    // The table was empty, so the first number of the day ends in 0001.
    const QString no = s("KH202503070001");
    QCOMPARE(customerCount(), 1);
    QCOMPARE(col(no, "登记日期").toString(), s("2025-03-07"));
    QCOMPARE(col(no, "登记月份").toString(), s("2025-03"));
    QCOMPARE(col(no, "求租").toInt(), int(rent));
    QCOMPARE(col(no, "求购").toInt(), int(buy));
    QCOMPARE(col(no, "租购状态").toString(), state);
    QCOMPARE(col(no, "求租价格").toString(), rentRange);
    QCOMPARE(col(no, "求购价格(万元)").toString(), buyRange);
    // Each bound is also kept as a number beside the composite text. For a rent row the text
    // 1500-2500.5 goes with 2500.5 here; without the rent wish it is 0.
    QCOMPARE(col(no, "求租价格2").toDouble(), rent ? 2500.5 : 0.0);
    QCOMPARE(col(no, "求购价格1").toDouble(), buy ? 60.0 : 0.0);
    // Edit6 opened with 3 and was emptied, so the range is 0-0 and not 0-3.
    QCOMPARE(col(no, "房间数量").toString(), s("0-0"));
    QCOMPARE(col(no, "房间数量2").toInt(), 0);
    QCOMPARE(col(no, "需求面积").toString(), s("0-120.5"));
    QCOMPARE(col(no, "建筑面积2").toDouble(), 120.5);
    QCOMPARE(col(no, "建成年份").toString(), s("2000-2025"));
    QCOMPARE(col(no, "建成年份2").toInt(), 2025);
    QCOMPARE(col(no, "物业名称").toString(), s("阳光花园"));
    QCOMPARE(col(no, "求租说明").toString(), rent ? s("近地铁") : QString());
    QCOMPARE(col(no, "客户信息").toString(), s("急需"));
    QCOMPARE(col(no, "基础设施").toString(), s("燃气;宽带;"));
    QCOMPARE(col(no, "所处区域").toString(), s("西城区"));
    QCOMPARE(col(no, "物业用途").toString(), s("不限"));
    QCOMPARE(col(no, "客户来源").toString(), s("上门登记"));
    QCOMPARE(col(no, "当前状态").toString(), s("有效客户"));
    // Comparing as text accepts both NULL and an empty string, so this does not fix which of the
    // two is stored.
    QCOMPARE(col(no, "联系电话").toString(), QString());
    QCOMPARE(col(no, "联系手机").toString(), s("13800000000"));
    // An insert writes no follow-up.
    QCOMPARE(scalar(s("select count(*) from [房源跟进]")).toInt(), 0);
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::numberDrawnAgainAtSave()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [] {
        // The number shown at opening is only a preview and reserves nothing. With 0001 taken in
        // the meantime, the save has to draw 0002; writing the shown number would collide with the
        // other row.
        QCOMPARE(w("Edit1")->text(), s("KH202503070001"));
        // Another customer is registered meanwhile under the shown number.
        insertRow(s("客户信息"), customer(s("KH202503070001"), {{s("登记日期"), s("2025-03-07")}}));
        fillValid();
        press(khxxForm, "BitBtn1");
        QVERIFY(!khxxForm->isVisible());
    });
    QCOMPARE(col(s("KH202503070002"), "客户姓名").toString(), s("王先生"));
    QCOMPARE(customerCount(), 2);
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::engineFailuresOfTheSaveSpeakChinese_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("a duplicate number") << s("duplicate") << s("编号重复：已有相同编号的记录，不能再保存一次。");
    QTest::newRow("another connection writing") << s("locked") << s("数据库正被其它程序写入，等待超时，请稍后再试。");
}

// The engine's refusals of the save reach the box as sentences without a
// Latin letter; nothing is written.
void TestCustomerWindow::engineFailuresOfTheSaveSpeakChinese()
{
    QFETCH(QString, how);
    QFETCH(QString, sentence);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    db::Connection other;
    if (how == QLatin1String("duplicate")) {
        // Another copy saves the same number between the draw and the write.
        tolvanerDMForm->mainADOC->exec(s("create trigger [同号] before insert on [客户信息] when new.[客户姓名]<>'抢先' "
                                         "begin insert into [客户信息] ([客户编号],[客户姓名]) "
                                         "values (new.[客户编号], '抢先'); end"));
    } else {
        // Another copy holds a write longer than the wait.
        other.setLocking(false);
        other.open(program.databasePath(), QString::fromLatin1(testdb::kKey));
        // The write transaction stays open during the whole press and ends only with the rollback
        // after the window has closed, so the save runs into its wait limit.
        other.begin();
    }
    const int before = customerCount();
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [&] {
        fillValid();
        seam.expectErrorBox(sentence);
        press(khxxForm, "BitBtn1");
        // Checked here as well as through the messages below, so a box that did not appear is
        // reported while the window is still open.
        VERIFY_SEAM(seam);
        QVERIFY(khxxForm->isVisible());
    });
    // Both calls also run for the duplicate row, where this connection was never opened.
    other.rollback();
    other.close();
    QCOMPARE(customerCount(), before);
    const QList<ScriptedSeam::Message> shown = seam.messages();
    // Without this the loop below would pass on an empty list.
    QVERIFY(!shown.isEmpty());
    for (const ScriptedSeam::Message &m : shown)
        QVERIFY2(!hasLatin(m.text), qPrintable(m.text));
}

void TestCustomerWindow::midnightBetweenOpeningAndSaving()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // Set after the program has started, so opening the window and saving fall on two different
    // days, two minutes apart. The seeded 0001 makes the preview 0002.
    setToday(2025, 3, 31, 23, 59);
    insertRow(s("客户信息"), customer(s("KH202503310001"), {{s("登记日期"), s("2025-03-31")}}));
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [] {
        QCOMPARE(w("Edit1")->text(), s("KH202503310002"));
        fillValid();
        setToday(2025, 4, 1, 0, 1);
        press(khxxForm, "BitBtn1");
    });
    // Number, date and month all come from the clock at the save. No customer exists yet for April
    // 1, so the suffix starts again at 0001 and does not continue from 0002.
    QCOMPARE(col(s("KH202504010001"), "登记日期").toString(), s("2025-04-01"));
    QCOMPARE(col(s("KH202504010001"), "登记月份").toString(), s("2025-04"));
    // No row under the previewed number: the null value here stands for a missing row.
    QVERIFY(col(s("KH202503310002"), "登记日期").isNull());
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::editKeepsKeyDateMonthAndCopiesWishes()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    const QString no = s("KH202501010001");
    // The date lies two months before the pinned day, so an edit that stamped the current date or
    // month would be noticed.
    insertRow(s("客户信息"), stored(no, {{s("登记日期"), s("2025-01-01")}, {s("登记月份"), s("2025-01")},
                                          {s("建筑面积1"), 85.25}}));
    // Two follow-ups of the edited customer and one of another customer. The save must change the
    // first two and leave the third alone.
    for (const char *k : {"KH202501010001", "KH202501010001", "KH202501020001"})
        insertRow(s("房源跟进"), {{s("客户编号"), s(k)}, {s("出租"), true}, {s("出售"), false}});
    whileShown(seam, [&] { QVERIFY(khxxForm->LoadCustomerIntoForm(no, CustomerForm::Edit)); }, [] {
        QVERIFY(!khxxForm->AddMode);
        QCOMPARE(khxxForm->OpenMode, int(cfoCustomerManager));
        QVERIFY(w<QPushButton>("BitBtn1")->isVisible());
        QVERIFY(tabs()->isTabVisible(1));
        QCOMPARE(w("Edit7")->text(), s("85.25"));
        QCOMPARE(w("Edit8")->text(), s("120"));
        QCOMPARE(w("Edit13")->text(), s("1000"));
        QCOMPARE(w("Edit19")->text(), s("客户01"));
        w("Edit2")->setText(s("王五"));
        // Rent is already ticked in the stored row, so adding buy turns the state into 租购 and
        // gives the follow-ups a flag to take over.
        w<QCheckBox>("CheckBox2")->setChecked(true);
        w("Edit17")->setText(s("95"));
        press(khxxForm, "BitBtn1");
        QVERIFY(!khxxForm->isVisible());
    });
    QCOMPARE(customerCount(), 1);
    QCOMPARE(col(no, "登记日期").toString(), s("2025-01-01"));
    QCOMPARE(col(no, "登记月份").toString(), s("2025-01"));
    QCOMPARE(col(no, "置业顾问").toString(), s("王五"));
    QCOMPARE(col(no, "租购状态").toString(), s("租购"));
    QCOMPARE(col(no, "求购价格2").toDouble(), 95.0);
    // An unchanged bound with decimals is saved back unchanged.
    QCOMPARE(col(no, "建筑面积1").toDouble(), 85.25);
    // Both of the customer's follow-ups now carry the two wishes; before the save their 出售 was
    // false.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [客户编号]=:n and [出租]<>0 and [出售]<>0"),
                    {{s("n"), no}}).toInt(), 2);
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [客户编号]='KH202501020001' and [出售]=0")).toInt(), 1);
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::failedRefreshNeverInsertsTwice()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // A view that fails to refresh after the first save.
    bool failing = true;
    QObject view;
    // Listens to the change notice and throws from inside it, so the error travels back through
    // the emit into the save. The view serves as context object and is declared after failing: it
    // is destroyed first, which removes the connection before the captured flag goes away.
    QObject::connect(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed, &view,
                     [&failing](db::Change, db::Entity, const QString &) {
                         if (failing)
                             throw db::Error(s("刷新失败"));
                     });
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoCustomerManager); }, [&] {
        fillValid();
        seam.expectErrorBox(s("刷新失败"));
        // The exception comes out of the press itself, so it runs inside ui::guarded and ends in
        // the expected box instead of leaving the test.
        ui::guarded([] { press(khxxForm, "BitBtn1"); });
        QVERIFY(khxxForm->isVisible());
        // The row was already stored when the refresh failed, so the window must have left add
        // mode and show the stored number. If it were still adding, the second press would draw
        // 0002 and leave two customers.
        QVERIFY(!khxxForm->AddMode);
        QCOMPARE(w("Edit1")->text(), s("KH202503070001"));
        failing = false;
        w("Edit2")->setText(s("王五"));
        press(khxxForm, "BitBtn1");
    });
    QCOMPARE(customerCount(), 1);
    QCOMPARE(col(s("KH202503070001"), "置业顾问").toString(), s("王五"));
    VERIFY_SEAM(seam);
}

// The row and the follow-up flags are one transaction: when the flags
// cannot be written, the customer row stays as it was.
void TestCustomerWindow::failedFollowUpFlagsLeaveTheCustomerAsItWas()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    const QString no = s("KH202501010001");
    insertRow(s("客户信息"), stored(no));
    insertRow(s("房源跟进"), {{s("客户编号"), no}, {s("出租"), true}, {s("出售"), false}});
    // Read back before the edit, so the comparison at the end does not depend on the values
    // customer() fills in.
    const QString agent = col(no, "置业顾问").toString();
    const QString wish = col(no, "租购状态").toString();
    // Lets every update of a follow-up fail with a known text, while the customer table itself
    // stays writable. Only a shared transaction can then undo the change to the customer row.
    tolvanerDMForm->mainADOC->exec(s("create trigger [跟进不可写] before update on [房源跟进] "
                                     "begin select raise(abort, '跟进记录不可写'); end"));
    whileShown(seam, [&] { QVERIFY(khxxForm->LoadCustomerIntoForm(no, CustomerForm::Edit)); }, [&] {
        w("Edit2")->setText(s("王五"));
        w<QCheckBox>("CheckBox2")->setChecked(true);
        seam.expectErrorBox(s("跟进记录不可写"));
        w<QPushButton>("BitBtn1")->click();
        VERIFY_SEAM(seam);
        QVERIFY(khxxForm->isVisible());
    });
    QCOMPARE(col(no, "置业顾问").toString(), agent);
    QCOMPARE(col(no, "租购状态").toString(), wish);
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::saveShowsTheNewMatchOnTheHomePage()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    insertRow(s("房源信息"), listing(s("FC202503010001")));
    // Fills the match list once with the listing alone, to show that it starts empty. The test
    // does not refresh again, so the match found later must come from the save.
    mainForm->homePage->RefreshHomePage();
    db::Dataset *matches = tolvanerDMForm->ADODS_tmpfypp;
    QCOMPARE(matches->recordCount(), 0);
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [] {
        fillValid();  // 0-3 rooms, 0-200 m², built 2000-2025, any rent: fits the listing
        // Raises the upper rent bound, giving the range 0-2000. Left at the default it would be
        // 0-0.
        w("Edit14")->setText(s("2000"));
        press(khxxForm, "BitBtn1");
    });
    QCOMPARE(matches->recordCount(), 1);
    QCOMPARE(matches->fieldByName(s("客户编号")).asString(), s("KH202503070001"));
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::staleLookupValueSurvivesAnUnrelatedEdit()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    const QString no = s("KH202501010001");
    // 旧的来源 and 不再有的类型 are not among the lookup values. If the boxes could not show them, saving an
    // edit to the property name would overwrite them with something else.
    insertRow(s("客户信息"), stored(no, {{s("客户来源"), s("旧的来源")}, {s("房屋类型"), s("不再有的类型")},
                                          {s("所处区域"), s("东城区")}}));
    whileShown(seam, [&] { khxxForm->LoadCustomerIntoForm(no, CustomerForm::Edit); }, [] {
        QCOMPARE(w<QComboBox>("ComboBox1")->currentText(), s("旧的来源"));
        QCOMPARE(w<QComboBox>("ComboBox7")->currentText(), s("不再有的类型"));
        QCOMPARE(w<QComboBox>("ComboBox6")->currentText(), s("东城区"));
        w("Edit3")->setText(s("阳光花园"));
        press(khxxForm, "BitBtn1");
    });
    QCOMPARE(col(no, "客户来源").toString(), s("旧的来源"));
    QCOMPARE(col(no, "房屋类型").toString(), s("不再有的类型"));
    QCOMPARE(col(no, "物业名称").toString(), s("阳光花园"));
    // A fresh preparation no longer offers it.
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [] {
        // The same window object is used again, so the value added for the loaded customer must be
        // gone when the lists are prepared anew.
        QCOMPARE(w<QComboBox>("ComboBox1")->findText(s("旧的来源")), -1);
    });
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::viewHidesSaveAndSecretTab()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    QVERIFY(program.login());
    const QString no = s("KH202501010001");
    // Neither wish is set, yet the follow-up below has both flags on. A save from this window
    // would copy the customer's wishes and clear the flags, so the count at the end reveals any
    // write.
    insertRow(s("客户信息"), customer(no, {{s("求租"), false}, {s("联系电话"), s("0000-1111")}}));
    insertRow(s("房源跟进"), {{s("客户编号"), no}, {s("出租"), true}, {s("出售"), true}});
    whileShown(seam, [&] { QVERIFY(khxxForm->LoadCustomerIntoForm(no, CustomerForm::View)); }, [] {
        QCOMPARE(khxxForm->OpenMode, int(cfoOther));
        QVERIFY(!khxxForm->AddMode);
        QVERIFY(!w<QPushButton>("BitBtn1")->isVisible());
        QVERIFY(!tabs()->isTabVisible(1));
        // The contact data is not merely on a hidden tab, it is not loaded at all: the row has the
        // telephone 0000-1111 and Edit20 is still empty.
        for (const char *n : {"Edit19", "Edit20", "Edit21", "Edit22"})
            QVERIFY(w(n)->text().isEmpty());
        QVERIFY(w<QPlainTextEdit>("Memo2")->toPlainText().isEmpty());
        // Neither wish: all six price and terms boxes disabled.
        for (const char *n : {"Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"})
            QVERIFY(!w(n)->isEnabled());
        QCOMPARE(w("Edit3")->text(), QString());
        QCOMPARE(w("Edit1")->text(), s("KH202501010001"));
    });
    // An unknown number returns false. No modal window is scripted for this call, so none may
    // open.
    QVERIFY(!khxxForm->LoadCustomerIntoForm(s("KH209901010001"), CustomerForm::View));
    // Editing after viewing, in the same window: the button and the tab that the view hid must
    // come back, and the telephone is loaded again.
    whileShown(seam, [&] { khxxForm->LoadCustomerIntoForm(no, CustomerForm::Edit); }, [] {
        QVERIFY(w<QPushButton>("BitBtn1")->isVisible());
        QVERIFY(tabs()->isTabVisible(1));
        QCOMPARE(w("Edit20")->text(), s("0000-1111"));
    });
    // Closing a view writes nothing.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [出租]<>0 and [出售]<>0")).toInt(), 1);
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::wishBoxes()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [] {
        auto *rent = w<QCheckBox>("CheckBox1");
        rent->setChecked(true);
        for (const char *n : {"Edit13", "Edit14", "Edit15"})
            QVERIFY(w(n)->isEnabled());
        // The two wishes are independent; ticking rent does not unlock the buy boxes.
        QVERIFY(!w("Edit16")->isEnabled());
        w("Edit13")->setText(s("1000"));
        w("Edit14")->setText(s("2000"));
        w("Edit15")->setText(s("押一付三"));
        // Unticking sets both prices back to 0 and locks all three boxes but keeps the terms text,
        // so 押一付三 is still there if the wish is ticked again.
        rent->setChecked(false);
        QCOMPARE(w("Edit13")->text(), s("0"));
        QCOMPARE(w("Edit14")->text(), s("0"));
        QCOMPARE(w("Edit15")->text(), s("押一付三"));
        for (const char *n : {"Edit13", "Edit14", "Edit15"})
            QVERIFY(!w(n)->isEnabled());
        w<QCheckBox>("CheckBox2")->setChecked(true);
        for (const char *n : {"Edit16", "Edit17", "Edit18"})
            QVERIFY(w(n)->isEnabled());
    });
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::facilitiesTickedByWholeNames()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // Walks the picker's dataset from first() to the end and leaves its cursor there. It reads the
    // table behind the picker, so it has to be called while the picker is open.
    const auto ticked = [] {
        QStringList out;
        db::Dataset *ds = tolvanerDMForm->ADODS_tmpptss;
        for (ds->first(); !ds->eof(); ds->next())
            if (ds->fieldByName(s("选中")).asBoolean())
                out << ds->fieldByName(s("设施名称")).asString();
        return out;
    };
    // What the picker showed: its caption and its ticked names.
    QStringList seen;
    // Notes the picture as caption, colon, ticked names, for example 基础设施:燃气,宽带, and then cancels.
    // One handler serves all three openings; each still needs its own expectModal before the
    // press.
    const auto look = [&](QDialog *picker) {
        seen << picker->windowTitle() + QLatin1Char(':') + ticked().join(QLatin1Char(','));
        return int(QDialog::Rejected);
    };
    whileShown(seam, [] { khxxForm->PrepareNewCustomer(cfoOther); }, [&] {
        w("Edit11")->setText(s("燃气;宽带;"));
        seam.expectModal(s("xzssForm"), look);
        press(khxxForm, "SpeedButton2");
        // A name that only contains a facility's name ticks nothing.
        w("Edit11")->setText(s("有线电视;"));
        seam.expectModal(s("xzssForm"), look);
        press(khxxForm, "SpeedButton2");
        // SpeedButton3 opens the same picker for Edit12. Only the caption tells the two uses
        // apart, which is why it is part of the noted text.
        w("Edit12")->setText(s("幼儿园;"));
        seam.expectModal(s("xzssForm"), look);
        press(khxxForm, "SpeedButton3");
        // Cancelled: the box keeps its text.
        QCOMPARE(w("Edit12")->text(), s("幼儿园;"));
        // The agent by the agent picker's button.
        seam.expectModal(s("xzgwForm"), [](QDialog *) {
            // QCOMPARE leaves the enclosing function with a plain return, which does not compile
            // in a handler that returns int. The inner lambda returns nothing and is called on the
            // spot.
            [] { QCOMPARE(xzgwForm->TargetField, int(ptCustomerAgent)); }();
            return int(QDialog::Rejected);
        });
        press(khxxForm, "SpeedButton1");
    });
    QCOMPARE(seen, (QStringList{s("基础设施:燃气,宽带"), s("基础设施:"), s("配套设施:幼儿园")}));
    VERIFY_SEAM(seam);
}

void TestCustomerWindow::launcherChecksTheRight()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    program.addOperator(s("王五"), s("1234"));
    // The operator and the withdrawn right have to outlast the restart below, since the login uses
    // them afterwards.
    program.setRight(s("王五"), s("新增客户"), false);
    // The login window lists the operators of its start.
    program.stop();
    QVERIFY(program.start());
    QVERIFY(program.login(s("王五"), s("1234")));
    seam.expectMessage(s("对不起，您无权进行新增客户操作！"), ui::MsgIcon::Error);
    // Only the message is scripted, so the customer window may not open here.
    mainForm->SpeedButton24Click();
    VERIFY_SEAM(seam);
    // Granted without a new login: the launcher has to look the right up at each click and not
    // keep what it found at login.
    program.setRight(s("王五"), s("新增客户"), true);
    whileShown(seam, [] { mainForm->SpeedButton24Click(); }, [] {
        QVERIFY(khxxForm->AddMode);
        QCOMPARE(khxxForm->OpenMode, int(cfoOther));
        QCOMPARE(w("Edit1")->text(), s("KH202503070001"));
    });
    VERIFY_SEAM(seam);
}

// Supplies main() for the test class. The moc file has to be included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCustomerWindow)
#include "tst_khxx.moc"
