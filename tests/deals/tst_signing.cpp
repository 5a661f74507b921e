// The signing dialog and its commission split, driven on the deal window's
// listing list: contract numbers, the states it refuses, the customer's
// state, the all-or-nothing save, the split's percentages and amounts, and
// a listing signed twice.
#include "listings/listingsfixture.h"
#include "customers/queryfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/xzkh.h"
#include "admin/xzgw.h"
#include "deals/cjgl.h"
#include "deals/fcxx.h"
#include "deals/qyxx.h"
#include "deals/statistics.h"
#include "deals/tchz.h"
#include "deals/tcmx.h"
#include "app/main.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace listingstest;

// Lets a data table hold a callable: addColumn and QFETCH carry their values through Qt's metatype
// system. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Decodes the literal as UTF-8 explicitly, since the table names, field names and messages here
// are Chinese. Rows written as plain literals in a data table reach QString the same way.
QString s(const char *u) { return QString::fromUtf8(u); }
// Finds a control of the signing dialog by object name, on the form the global pointer holds at
// the moment of the call. It is looked up afresh each time, so nothing is kept from one opening of
// the dialog to the next.
template <typename T = QLineEdit>
T *q(const char *name) { return control<T>(qyxxForm, name); }
// The same lookup on the share dialog, for use inside the handler that runs while that dialog is
// up.
template <typename T = QLineEdit>
T *f(const char *name) { return control<T>(fcxxForm, name); }
// The dataset behind the split list. Tests move its current row to choose the share that a change
// or delete acts on.
db::Dataset *splitList() { return tolvanerDMForm->ADODS_tmpqytc; }
QString text(const QString &sql) { return scalar(sql).toString(); }
int count(const char *sql) { return scalar(s(sql)).toInt(); }

// The session's clock.
const QDateTime kMorning(QDate(2025, 3, 7), QTime(10, 0));

// A signing stored as the dialog would have stored it.
void insertSigning(const QString &contract, const QString &listing, const QString &day, const Row &over = {})
{
    // The amounts agree with one another: 1000 + 1000 = 2000, and 10 % of that is 200. The
    // contract number doubles as the customer number, as for a new customer, and the month is the
    // first seven characters of the day, "2025-03-07" giving "2025-03".
    Row r{{s("租售"), s("出租")},       {s("房源编号"), listing},     {s("物业名称"), s("阳光花园")},
          {s("业主姓名"), s("李四")},   {s("客户类型"), s("新客户")}, {s("客户编号"), contract},
          {s("客户姓名"), s("老客户")}, {s("联系手机"), s("139")},    {s("联系电话"), QString()},
          {s("身份证号"), s("无")},     {s("联系地址"), s("老地址")}, {s("合同编号"), contract},
          {s("交易金额"), 2000.0},      {s("付款方式"), s("月付")},   {s("客户佣金"), 1000.0},
          {s("业主佣金"), 1000.0},      {s("佣金总额"), 2000.0},      {s("提成比例"), 10.0},
          {s("提成总额"), 200.0},       {s("备注"), QString()},       {s("置业顾问"), s("张三")},
          {s("物业用途"), s("住宅")},   {s("面积"), 100.0},           {s("签约日期"), day},
          {s("合同到期日"), day},       {s("签约月份"), day.left(7)}};
    // Fields given in over replace the defaults of the same name, so a caller states just what
    // differs. Overriding one amount does not recompute the others.
    for (auto it = over.begin(); it != over.end(); ++it)
        r.insert(it.key(), it.value());
    insertRow(s("签约信息"), r);
}

// The fraction is what the table stores, 0.6 for 60 %, not a percent. The amount is taken as given
// and not checked against it, which lets a test store a pair the dialog would not compute. The
// fixed time of 09:00 on 2025-03-01 makes a share written again by a later save recognisable.
void insertShare(const QString &contract, const QString &listing, const QString &employee, double fraction,
                 double amount)
{
    insertRow(s("签约提成"), {{s("房源编号"), listing}, {s("员工编号"), employee}, {s("合同编号"), contract},
                             {s("交易类型"), s("出租")}, {s("此单佣金"), 2000.0}, {s("此单总提成"), 200.0},
                             {s("分成比例"), fraction}, {s("分成金额"), amount}, {s("分成说明"), s("开发分成")},
                             {s("提成时间"), s("2025-03-01 09:00:00")}, {s("操作员"), s("超级用户")}});
}

// Changes the state directly in the database, without going through the dialog. The tests call it
// before onListing, so the list is prepared with the new state.
void setListingState(const QString &listing, const char *state)
{
    tolvanerDMForm->mainADOC->exec(s("update [房源信息] set [当前状态]=:s where [房源编号]=:n"),
                                   {{s("s"), s(state)}, {s("n"), listing}});
}

// The shares of one contract: "employee:fraction" in stored order.
QString storedShares(const QString &contract)
{
    // The inner select sorts by 编号 so that the joined text follows the order of insertion. The
    // fraction is a real number and SQLite writes it with a decimal point, hence "张三:1.0" for a
    // whole share.
    return text(s("select group_concat([员工编号]||':'||[分成比例], ',') from "
                  "(select * from [签约提成] where [合同编号]='%1' order by [编号])").arg(contract));
}

// The split list as shown: "序号|员工|percent|amount" joined by ";".
QString splitRows()
{
    // Reads the raw values, not the grid's formatted text, so 12.5 % appears as "12.5" and an
    // amount of 200.00 as "200". An empty list gives an empty string.
    QStringList out;
    for (int r = 0; r < splitList()->recordCount(); ++r) {
        QStringList cells;
        for (const char *c : {"序号", "员工编号", "分成比例(%)", "分成金额"})
            cells << splitList()->value(r, splitList()->fieldIndex(s(c))).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

// Every stored row the save writes, as one text.
QString snapshot()
{
    // 提成时间 is included because a save replaces the shares: deleted and written again with equal
    // values, they would still differ in their time once the clock has moved. An empty table
    // contributes an empty part between the slashes, so tables cannot be mistaken for one another.
    QStringList parts;
    for (const char *sql : {"select group_concat([合同编号]||[客户姓名]||[签约日期], ',') from [签约信息]",
                            "select group_concat([合同编号]||[员工编号]||[分成比例]||[提成时间], ',') from [签约提成]",
                            "select group_concat([房源编号]||[当前状态], ',') from [房源信息]",
                            "select group_concat([客户编号]||[当前状态], ',') from [客户信息]"})
        parts << text(s(sql));
    return parts.join(QLatin1Char('/'));
}

} // namespace

// Drives the signing dialog through its real buttons and then reads the database with plain SQL. A
// test puts the deal window's list on a listing with onListing, and whileSigning opens the dialog
// and runs the test's steps while it is shown. Questions, messages and nested dialogs are answered
// by the scripted seam, so an expectation must be queued before the click that raises it. What has
// to be compared after the dialog closes is captured into locals of the test.
class TestSigning : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void contractNumbering_data();
    void contractNumbering();
    void refusals_data();
    void refusals();
    void saveChecks_data();
    void saveChecks();
    void endDateOneYearOn_data();
    void endDateOneYearOn();
    void rentAndSale_data();
    void rentAndSale();
    void newCustomerNeverMarksAnother_data();
    void newCustomerNeverMarksAnother();
    void pickedCustomerIsMarked();
    void pickedWhileNewCustomerShowsIsMarked();
    void customerNumberBoxOnlyForNewCustomer_data();
    void customerNumberBoxOnlyForNewCustomer();
    void amountsRefused_data();
    void amountsRefused();
    void leavingACommissionBeyondTwelveDigits();
    void moneyBoxesHoldCents();
    void salePriceHoldsCentsOfTenThousand();
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();
    void split_data();
    void split();
    void changeLoadsTheStoredSigning();
    void listingSignedTwice();
    void commissionListsReadTheSplit();
    void wholePercentRowsStayReadable();

    void pickersByButtonAndDoubleClick();

private:
    // The deal window's listing list, positioned on a listing.
    void onListing(const QString &listing);
    // Runs body while the dialog is shown by 签约成交 or 修改签约.
    void whileSigning(bool change, const std::function<void()> &body);
    void fillCustomer();
    void save();
    void pickCustomer(const QString &number);
    // The split script of the split table (see split_data).
    void runSplitOp(const QStringList &op, QStringList *seen);

    // 2025-03-07 10:00, 超级用户 logged in.
    querytest::Session session;
    // A reference into session, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    ScriptedSeam &seam = session.seam;
};

// Runs before each row of each data-driven test, so no row sees the signings of another.
void TestSigning::init()
{
    session.begin([] {
        insertRow(s("房源信息"), listing(s("FC202503010001")));
        // The consultant matters beyond the row itself: a new signing starts with one share of 100
        // % for the listing's 置业顾问, so this listing starts with 李四 and the first with 张三.
        insertRow(s("房源信息"), listing(s("FC202503010002"), {{s("置业顾问"), s("李四")}}));
        // A lapsed listing refuses both a new signing and a change. Tests also use its number to
        // hold a signing that belongs to some other listing.
        insertRow(s("房源信息"), listing(s("FC202503010003"), {{s("当前状态"), s("已经失效")}}));
        // The first customer registered today has the number of today's first contract.
        insertRow(s("客户信息"), customer(s("KH202503070001"), {{s("登记日期"), s("2025-03-07")}}));
        // The telephone, mobile and address are distinct values, so a test can tell that they came
        // over from the picked customer and were not typed.
        insertRow(s("客户信息"), customer(s("KH202503010001"), {{s("联系电话"), s("0000-1111")},
                                                               {s("联系手机"), s("13800000001")},
                                                               {s("联系地址"), s("解放路1号")}}));
    });
}

void TestSigning::cleanup()
{
    session.end();
}

// Sets the current row that the deal window's two signing buttons act on, so it comes before each
// whileSigning. QVERIFY returns from this helper alone: after a failure the calling test still
// runs on, already marked as failed.
void TestSigning::onListing(const QString &listing)
{
    // Prepared as its launcher does, without the modal show.
    QVERIFY(cjglForm->PrepareForLaunch());
    QVERIFY(tolvanerDMForm->ADODS_cjgl->locate(s("房源编号"), listing));
}

void TestSigning::whileSigning(bool change, const std::function<void()> &body)
{
    // The handler must be queued before the button is pressed, because the dialog opens and closes
    // within that press and whileSigning returns after it. The body may have saved and closed the
    // dialog itself; the returned Rejected serves the tests that leave it open.
    seam.expectModal(s("qyxxForm"), [body](QDialog *) {
        body();
        return int(QDialog::Rejected);
    });
    if (change)
        press(cjglForm, "SpeedButton2");
    else
        press(cjglForm, "SpeedButton1");
}

// Fills the boxes the save insists on: name, mobile and address. The telephone stays empty, which
// is accepted as long as the mobile is there.
void TestSigning::fillCustomer()
{
    q("Edit2")->setText(s("王先生"));
    q("Edit3")->setText(s("13700000000"));
    q("Edit6")->setText(s("人民路2号"));
}

// Answers the confirming question with OK and clicks the save button. It does not check the
// outcome: a test that needs the dialog closed or the rows written verifies that itself.
void TestSigning::save()
{
    seam.expectMessage(s("确定签约保存吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
    q<QPushButton>("BitBtn4")->click();
}

// Picks a registered customer by switching the customer type to its second item, which brings up
// the picker. The picker's answer is queued first, and ComboBox1Change is called by hand after the
// index is set.
void TestSigning::pickCustomer(const QString &number)
{
    seam.expectModal(s("xzkhForm"), [number](QDialog *) {
        tolvanerDMForm->ADODS_xzkh->locate(s("客户编号"), number);
        press(xzkhForm, "BitBtn1");
        return int(QDialog::Accepted);
    });
    q<QComboBox>("ComboBox1")->setCurrentIndex(1);
    qyxxForm->ComboBox1Change();
}

// ---------------------------------------------------------------- numbering

void TestSigning::contractNumbering_data()
{
    QTest::addColumn<std::function<void()>>("before");
    QTest::addColumn<QDateTime>("openAt");
    QTest::addColumn<QDateTime>("saveAt");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    // A number is KH, the date as yyyyMMdd and four digits. Yesterday's KH202503060003 does not
    // count, so today begins at 0001.
    QTest::newRow("first of the day")
        << std::function<void()>([] { insertSigning(s("KH202503060003"), s("FC202503010003"), s("2025-03-06")); })
        << kMorning << kMorning << "KH202503070001" << "KH202503070001";
    QTest::newRow("second of the day")
        << std::function<void()>([] { insertSigning(s("KH202503070001"), s("FC202503010003"), s("2025-03-07")); })
        << kMorning << kMorning << "KH202503070002" << "KH202503070002";
    // A signing changed today counts as today's.
    QTest::newRow("after a re-dated change") << std::function<void()>([this] {
        // The change keeps the number KH202503030007 but moves the signing date to 2025-03-07. The
        // next number continues from that signing's last four digits, 0007 + 1, under today's
        // date: KH202503070008. The numbering therefore goes by the signing date, not by the date
        // inside the number.
        insertSigning(s("KH202503030007"), s("FC202503010002"), s("2025-03-03"));
        setListingState(s("FC202503010002"), "已经成交");
        onListing(s("FC202503010002"));
        whileSigning(true, [this] { save(); });
        QCOMPARE(text(s("select [签约日期] from [签约信息] where [合同编号]='KH202503030007'")), s("2025-03-07"));
    }) << kMorning << kMorning << "KH202503070008" << "KH202503070008";
    // The number shown on opening is a preview. The save works it out again with the clock of that
    // moment, so after midnight 0002 of the 7th becomes 0001 of the 8th, and the date and month
    // follow.
    QTest::newRow("midnight between opening and saving")
        << std::function<void()>([] { insertSigning(s("KH202503070001"), s("FC202503010003"), s("2025-03-07")); })
        << QDateTime(QDate(2025, 3, 7), QTime(23, 59, 30)) << QDateTime(QDate(2025, 3, 8), QTime(0, 0, 30))
        << "KH202503070002" << "KH202503080001";
}

void TestSigning::contractNumbering()
{
    QFETCH(std::function<void()>, before);
    QFETCH(QDateTime, openAt);
    QFETCH(QDateTime, saveAt);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    // Runs with the session's clock still at 10:00 on 2025-03-07, before the row's own time is
    // set, so a change made in it is dated that day.
    before();
    db::Clock::setNow(openAt);
    onListing(s("FC202503010001"));
    QString shownNumber, customerNumber;
    whileSigning(false, [&] {
        shownNumber = q("Edit7")->text();
        customerNumber = q("Edit1")->text();
        fillCustomer();
        // Moves the clock while the dialog is open, between the number shown and the number
        // stored.
        db::Clock::setNow(saveAt);
        save();
        QVERIFY(!qyxxForm->isVisible());
    });
    QCOMPARE(shownNumber, shown);
    // A new customer has no number of its own, so the box offers the contract number.
    QCOMPARE(customerNumber, shown);
    const QString listingRow = text(s("select [合同编号]||'|'||[签约日期]||'|'||[签约月份] from [签约信息] "
                                      "where [房源编号]='FC202503010001'"));
    QCOMPARE(listingRow, stored + QLatin1Char('|') + saveAt.date().toString(s("yyyy-MM-dd")) + QLatin1Char('|')
                             + saveAt.date().toString(s("yyyy-MM")));
    // The untouched split is stored under the number the save settled on, not under the one shown.
    QCOMPARE(storedShares(stored), s("张三:1.0"));
    // Counted by listing instead of contract, so a share left behind under the number first shown
    // would be found too.
    QCOMPARE(count("select count(*) from [签约提成] where [房源编号]='FC202503010001'"), 1);
}

// ---------------------------------------------------------------- refusals and checks

void TestSigning::refusals_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("signing");
    QTest::newRow("new on a signed listing") << "FC202503010001" << "已经成交" << false << "此房源已签约！" << "";
    QTest::newRow("new on a lapsed listing") << "FC202503010003" << "已经失效" << false << "此房源已签约！" << "";
    QTest::newRow("change on an unsigned listing") << "FC202503010001" << "正常状态" << true << "此房源未签约！"
                                                   << "";
    QTest::newRow("change on a lapsed listing") << "FC202503010003" << "已经失效" << true << "此房源未签约！" << "";
    // An empty message means that none is expected: the state allows a change, but there is no
    // signing to load, and nothing opens.
    QTest::newRow("change without a signing row") << "FC202503010001" << "已经成交" << true << "" << "";
    // Four digits end at 9999. With KH202503079999 already stored today there is no next number,
    // and the new signing is refused before the dialog opens.
    QTest::newRow("the day's numbers used up") << "FC202503010001" << "正常状态" << false
                                               << "今天的合同编号已经用完（每天最多9999个），不能再签约！"
                                               << "KH202503079999";
}

void TestSigning::refusals()
{
    QFETCH(QString, listing);
    QFETCH(QString, state);
    QFETCH(bool, change);
    QFETCH(QString, message);
    QFETCH(QString, signing);
    // The signing goes to another listing, so the numbers of the day are used up while the listing
    // under test stays unsigned.
    if (!signing.isEmpty())
        insertSigning(signing, s("FC202503010003"), s("2025-03-07"));
    setListingState(listing, state.toUtf8().constData());
    onListing(listing);
    if (!message.isEmpty())
        seam.expectMessage(message, ui::MsgIcon::Exclamation);
    if (change)
        press(cjglForm, "SpeedButton2");
    else
        press(cjglForm, "SpeedButton1");
    // No dialog was queued for this press, only the message if the row has one, so an opening
    // dialog would not pass unnoticed.
    VERIFY_SEAM(seam);
    // A closed list opens nothing.
    tolvanerDMForm->ADODS_cjgl->close();
    press(cjglForm, "SpeedButton1");
    press(cjglForm, "SpeedButton2");
}

void TestSigning::saveChecks_data()
{
    QTest::addColumn<std::function<void()>>("edit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Two spaces count as empty, so the name is judged without its surrounding blanks.
    QTest::newRow("name") << std::function<void()>([] { q("Edit2")->setText(s("  ")); }) << "客户姓名不能为空！"
                          << "Edit2";
    // One of the two phones would be enough. The mobile is cleared and the telephone holds a
    // single blank, which does not count; the focus goes to the mobile.
    QTest::newRow("mobile and telephone") << std::function<void()>([] {
        q("Edit3")->clear();
        q("Edit4")->setText(s(" "));
    }) << "联系手机和联系电话不能都为空！" << "Edit3";
    QTest::newRow("address") << std::function<void()>([] { q("Edit6")->clear(); }) << "联系地址不能为空！"
                             << "Edit6";
    // The picker cancelled: a registered customer must be picked.
    QTest::newRow("registered customer typed") << std::function<void()>([this] {
        seam.expectModal(s("xzkhForm"), [](QDialog *) { return int(QDialog::Rejected); });
        q<QComboBox>("ComboBox1")->setCurrentIndex(1);
        qyxxForm->ComboBox1Change();
        q("Edit1")->setText(s("KH202503010001"));
    }) << "请选择已登记客户！" << "ComboBox1";
    // Cancelling the question is no error: no message follows, the dialog stays open and nothing
    // is written. The answer is queued here because save() would queue an OK.
    QTest::newRow("question cancelled") << std::function<void()>([this] {
        seam.expectMessage(s("确定签约保存吗？"), ui::MsgIcon::Question, ui::MsgResult::Cancel);
    }) << "" << "";
}

void TestSigning::saveChecks()
{
    QFETCH(std::function<void()>, edit);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        fillCustomer();
        // Starts from a complete form, so the one thing the row spoils is what the save refuses.
        edit();
        if (!message.isEmpty())
            seam.expectMessage(message, ui::MsgIcon::Error);
        press(qyxxForm, "BitBtn4");
        VERIFY_SEAM(seam);
        QVERIFY(qyxxForm->isVisible());
        if (!focus.isEmpty())
            QCOMPARE(qyxxForm->focusWidget() ? qyxxForm->focusWidget()->objectName() : QString(), focus);
    });
    QCOMPARE(count("select count(*) from [签约信息]"), 0);
    QCOMPARE(count("select count(*) from [签约提成]"), 0);
    QCOMPARE(text(s("select [当前状态] from [房源信息] where [房源编号]='FC202503010001'")), s("正常状态"));
}

// ---------------------------------------------------------------- the stored row

void TestSigning::rentAndSale_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("stored");
    // A rental keeps what the end date box holds; a sale ends on the day.
    QTest::newRow("rental") << false << "元/月" << "出租|2025-09-30";
    QTest::newRow("sale") << true << "万元" << "出售|2025-03-07";
}

void TestSigning::endDateOneYearOn_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("endDate");
    // A year on from 2025-03-07 is 2026-03-07. 2025 has no 29 February, so a signing on 2024-02-29
    // ends on the 28th.
    QTest::newRow("same day") << kMorning << "2026-03-07";
    QTest::newRow("29 February") << QDateTime(QDate(2024, 2, 29), QTime(9, 0)) << "2025-02-28";
}

void TestSigning::endDateOneYearOn()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, endDate);
    onListing(s("FC202503010001"));
    // The clock is set before the dialog opens, as the end date is worked out on opening.
    db::Clock::setNow(now);
    QString shown;
    whileSigning(false, [&] { shown = q<ui::TDateEdit>("DateEdit1")->Text(); });
    QCOMPARE(shown, endDate);
}

void TestSigning::rentAndSale()
{
    QFETCH(bool, sale);
    QFETCH(QString, unit);
    QFETCH(QString, stored);
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        // What a new signing starts with: a rental, 无 as the identity number and payment in one
        // sum.
        QVERIFY(q<QRadioButton>("RadioButton2")->isChecked());
        QCOMPARE(q("Edit5")->text(), s("无"));
        QCOMPARE(q<QComboBox>("ComboBox2")->currentText(), s("一次性付款"));
        // Set for the sale as well, before the switch. The sale still stores 2025-03-07, which
        // shows that the hidden box is ignored and not merely empty.
        q<ui::TDateEdit>("DateEdit1")->setText(s("2025-09-30"));
        if (sale) {
            // setChecked does not emit clicked, so a press follows it.
            q<QRadioButton>("RadioButton1")->setChecked(true);
            press(qyxxForm, "RadioButton1");
        }
        QCOMPARE(q<QLabel>("Label20")->text(), unit);
        // isVisibleTo asks whether the box itself is hidden, whatever the state of the window
        // around it.
        QCOMPARE(q<ui::TDateEdit>("DateEdit1")->isVisibleTo(qyxxForm), !sale);
        fillCustomer();
        q("Edit8")->clear();  // an empty price is stored as 0
        save();
    });
    QCOMPARE(text(s("select [租售]||'|'||[合同到期日] from [签约信息]")), stored);
    // Name, owner, use, area and consultant are copied from the listing, the rest comes from the
    // boxes. The same text holds for both rows of the table: apart from 租售 and the end date, a
    // sale is stored like a rental.
    QCOMPARE(text(s("select [房源编号]||'|'||[物业名称]||'|'||[业主姓名]||'|'||[客户类型]||'|'||[客户姓名]||'|'||"
                    "[联系手机]||'|'||[身份证号]||'|'||[联系地址]||'|'||[交易金额]||'|'||[付款方式]||'|'||"
                    "[置业顾问]||'|'||[物业用途]||'|'||[面积]||'|'||[签约日期]||'|'||[签约月份] from [签约信息]")),
             s("FC202503010001|阳光花园|李四|新客户|王先生|13700000000|无|人民路2号|0.0|一次性付款|张三|住宅|100.0|"
               "2025-03-07|2025-03"));
    QCOMPARE(text(s("select [当前状态] from [房源信息] where [房源编号]='FC202503010001'")), s("已经成交"));
}

// ---------------------------------------------------------------- the customer's state

void TestSigning::newCustomerNeverMarksAnother_data()
{
    QTest::addColumn<QString>("typed");
    // Today's first contract number is also today's first customer's number.
    QTest::newRow("the contract number") << "";
    QTest::newRow("a registered customer's number typed") << "KH202503010001";
}

void TestSigning::newCustomerNeverMarksAnother()
{
    QFETCH(QString, typed);
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        // The contract number offered here equals the number of a customer registered today. A
        // save that marked customers by the number in the box would mark that one.
        QCOMPARE(q("Edit1")->text(), s("KH202503070001"));
        if (!typed.isEmpty())
            q("Edit1")->setText(typed);
        fillCustomer();
        save();
    });
    // The contract keeps its own number even when another is typed in the customer box.
    QCOMPARE(text(s("select [客户类型]||'|'||[合同编号] from [签约信息]")), s("新客户|KH202503070001"));
    // Both customers expect the same state, so the order in which group_concat joins them does not
    // matter.
    QCOMPARE(text(s("select group_concat([当前状态]) from [客户信息]")), s("有效客户,有效客户"));
}

void TestSigning::pickedCustomerIsMarked()
{
    onListing(s("FC202503010001"));
    // The spy is connected before the dialog opens, to catch the notices of the save.
    QSignalSpy notices(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed);
    whileSigning(false, [&] {
        pickCustomer(s("KH202503010001"));
        QCOMPARE(q("Edit1")->text(), s("KH202503010001"));
        QVERIFY(!q("Edit1")->isEnabled());
        QCOMPARE(q("Edit3")->text(), s("13800000001"));
        QCOMPARE(q("Edit4")->text(), s("0000-1111"));
        // Back to a new customer and picked again.
        q<QComboBox>("ComboBox1")->setCurrentIndex(0);
        qyxxForm->ComboBox1Change();
        QCOMPARE(q("Edit1")->text(), q("Edit7")->text());
        QVERIFY(q("Edit1")->isEnabled());
        QVERIFY(q("Edit2")->text().isEmpty());
        pickCustomer(s("KH202503010001"));
        // No fillCustomer here: name, phones and address all come from the picked customer, and
        // that is enough for the save.
        save();
    });
    QCOMPARE(text(s("select [客户类型]||'|'||[客户编号]||'|'||[联系手机]||'|'||[联系电话] from [签约信息]")),
             s("已登记客户|KH202503010001|13800000001|0000-1111"));
    QCOMPARE(text(s("select group_concat([客户编号]||[当前状态]) from (select * from [客户信息] order by [客户编号])")),
             s("KH202503010001已签约,KH202503070001有效客户"));
    // Each notice is written as "entity:key". The checks below look for the four expected ones and
    // tolerate others or a different order. Signing and commission are keyed by the contract
    // number, listing and customer by their own.
    QStringList seen;
    for (const QList<QVariant> &n : notices)
        seen << QString::number(int(n.at(1).value<db::Entity>())) + QLatin1Char(':') + n.at(2).toString();
    const auto e = [](db::Entity x, const char *key) { return QString::number(int(x)) + QLatin1Char(':') + s(key); };
    QVERIFY2(seen.contains(e(db::Entity::Signing, "KH202503070001")), qPrintable(seen.join(',')));
    QVERIFY(seen.contains(e(db::Entity::Listing, "FC202503010001")));
    QVERIFY(seen.contains(e(db::Entity::Customer, "KH202503010001")));
    QVERIFY(seen.contains(e(db::Entity::Commission, "KH202503070001")));
}

// The picker's button while the list shows 新客户: the list stays, the
// customer picked is marked.
void TestSigning::pickedWhileNewCustomerShowsIsMarked()
{
    // Together with the typed number above, this fixes what decides the marking: a customer taken
    // from the picker is marked, even though the type stored is still 新客户, while a number merely
    // typed marks nobody.
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        seam.expectModal(s("xzkhForm"), [](QDialog *) {
            tolvanerDMForm->ADODS_xzkh->locate(s("客户编号"), s("KH202503010001"));
            xzkhForm->BitBtn1Click();
            return int(QDialog::Accepted);
        });
        q<QToolButton>("SpeedButton1")->click();
        QCOMPARE(q<QComboBox>("ComboBox1")->currentText(), s("新客户"));
        QCOMPARE(q("Edit1")->text(), s("KH202503010001"));
        save();
    });
    QCOMPARE(text(s("select [客户类型]||'|'||[客户编号] from [签约信息]")), s("新客户|KH202503010001"));
    QCOMPARE(text(s("select group_concat([客户编号]||[当前状态]) from (select * from [客户信息] order by [客户编号])")),
             s("KH202503010001已签约,KH202503070001有效客户"));
}

void TestSigning::customerNumberBoxOnlyForNewCustomer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("新客户") << s("新客户") << true;
    QTest::newRow("已登记客户") << s("已登记客户") << false;
    // A stored type that is not in the list must not be taken for a new customer, so the number
    // box stays closed.
    QTest::newRow("neither item") << s("老客户") << false;
}

void TestSigning::customerNumberBoxOnlyForNewCustomer()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);
    insertSigning(s("KH202503030002"), s("FC202503010001"), s("2025-03-03"), {{s("客户类型"), kind}});
    setListingState(s("FC202503010001"), "已经成交");
    onListing(s("FC202503010001"));
    whileSigning(true, [&] { QCOMPARE(q("Edit1")->isEnabled(), enabled); });
}

// The price and commission boxes: pasted text is refused by the box; a
// value below 0 (as a stored row may bring) or one the exact arithmetic
// cannot hold is refused by the save, nothing written.
void TestSigning::amountsRefused_data()
{
    QTest::addColumn<QStringList>("entries");  // box, "type" / "set", text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each entry is a triple of box, action and text, and a row may hold several. A click has no
    // text but still needs the empty third part, or the loop in the test would read the next
    // triples shifted.
    const auto row = [](const char *name, QStringList entries, const char *message, const char *focus) {
        QTest::newRow(name) << entries << s(message) << s(focus);
    };
    row("客户佣金 of 13 digits", {"Edit9", "type", "9999999999999"}, "'9999999999999'超出范围：整数部分不能超过12位！",
        "Edit9");
    row("交易价格 of 13 digits", {"Edit8", "type", "10000000000000.5"},
        "'10000000000000.5'超出范围：整数部分不能超过12位！", "Edit8");
    row("客户佣金 below 0", {"Edit9", "set", "-100"}, "客户佣金不能小于0！", "Edit9");
    row("提成比例 below 0", {"Edit12", "set", "-10"}, "提成比例不能小于0！", "Edit12");
    // Each box fits its limit, yet 999999999999 at 1000 % is 9999999999990, 13 digits. This is
    // reported ahead of the rate above 100.
    row("提成总额 beyond what is held", {"Edit9", "type", "999999999999", "Edit12", "type", "1000"},
        "计算结果超出范围：整数部分不能超过12位！", "Edit9");
    // The same rate on 1000 gives 10000, which fits, so here the limit of 100 % is what refuses.
    row("提成比例 of 1000", {"Edit9", "type", "1000", "Edit12", "type", "1000"}, "提成比例不能大于100！", "Edit12");
    row("提成比例 just above 100", {"Edit12", "type", "100.01"}, "提成比例不能大于100！", "Edit12");
    // Boxes given a text without typing it, as a stored signing may hold.
    row("客户佣金 below a cent", {"Edit9", "set", "0.001"}, "客户佣金最多只能有两位小数！", "Edit9");
    row("业主佣金 below a cent", {"Edit10", "set", "12.345"}, "业主佣金最多只能有两位小数！", "Edit10");
    row("交易价格 below a cent", {"Edit8", "set", "85.555"}, "交易价格最多只能有两位小数！", "Edit8");
    // A sale's price is in 万元: its cent is the fourth decimal.
    row("sale 交易价格 below a cent", {"RadioButton1", "click", "", "Edit8", "set", "85.55555"},
        "交易价格最多只能有四位小数！", "Edit8");
}

void TestSigning::amountsRefused()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        fillCustomer();
        for (const char *box : {"Edit8", "Edit9", "Edit10", "Edit12"}) {
            // Pasting must leave the box as it was: the whole text is refused, with no digits
            // taken out of it.
            QGuiApplication::clipboard()->setText(s("-50abc"));
            QTest::keyClick(q(box), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(q(box)->text(), s("0.00"));
        }
        for (int i = 0; i + 2 < entries.size(); i += 3) {
            if (entries[i + 1] == QLatin1String("click")) {
                q<QRadioButton>(qPrintable(entries[i]))->click();
                continue;
            }
            QLineEdit *box = q(qPrintable(entries[i]));
            if (entries[i + 1] == QLatin1String("set")) {
                // QLineEdit does not run setText through its validator, so a value the box would
                // not accept from the keyboard gets in. That is how the checks made by the save
                // itself are reached.
                box->setText(entries[i + 2]);
            } else {
                box->clear();
                QTest::keyClicks(box, entries[i + 2]);
                // The typed text stands in full, so the box lets 13 digits through and it is the
                // save that refuses them.
                QCOMPARE(box->text(), entries[i + 2]);
            }
        }
        // Only the refusal is queued, not the confirming question: the amounts are checked before
        // the question is asked.
        seam.expectMessage(message, ui::MsgIcon::Error);
        q<QPushButton>("BitBtn4")->click();
        VERIFY_SEAM(seam);
        QVERIFY(qyxxForm->isVisible());
        QCOMPARE(qyxxForm->focusWidget() ? qyxxForm->focusWidget()->objectName() : QString(), focus);
    });
    QCOMPARE(count("select count(*) from [签约信息]"), 0);
    QCOMPARE(count("select count(*) from [签约提成]"), 0);
    QCOMPARE(text(s("select [当前状态] from [房源信息] where [房源编号]='FC202503010001'")), s("正常状态"));
}

// Leaving 客户佣金 with 13 digits: the message, and 佣金总额 as it was
// rather than a wrapped-round total.
void TestSigning::leavingACommissionBeyondTwelveDigits()
{
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        q("Edit9")->clear();
        QTest::keyClicks(q("Edit9"), s("9999999999999"));
        // Leaving the box reports through an error box, while the save shows the same text as a
        // message, so the expectation differs from the table above.
        seam.expectErrorBox(s("'9999999999999'超出范围：整数部分不能超过12位！"));
        ui::guarded([] { qyxxForm->Edit9Exit(); });
        VERIFY_SEAM(seam);
        // Neither total moves: the refused value must not reach 佣金总额 or the 提成总额 that depends on
        // it.
        QCOMPARE(q("Edit11")->text(), s("0.00"));
        QCOMPARE(q("Edit13")->text(), s("0.00"));
    });
}

// The money boxes take no third decimal, typed or pasted; what is saved
// adds up: 客户佣金 + 业主佣金 is 佣金总额. The rate may be finer, up to 100.
void TestSigning::moneyBoxesHoldCents()
{
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        fillCustomer();
        for (const char *box : {"Edit8", "Edit9", "Edit10"}) {
            q(box)->clear();
            // The third decimal is not taken, so 0.001 stops at 0.00. Pasting a 4 behind it would
            // make 0.004 and is refused both by Ctrl+V and by Shift+Insert.
            QTest::keyClicks(q(box), s("0.001"));
            QCOMPARE(q(box)->text(), s("0.00"));
            QGuiApplication::clipboard()->setText(s("4"));
            QTest::keyClick(q(box), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(q(box), Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(q(box)->text(), s("0.00"));
        }
        // 1.001 and 2.004 stop at 1.00 and 2.00, which add up to 3.00. The rate keeps its three
        // decimals, and 12.345 % of 3.00 is 0.37035, shown as 0.37.
        q("Edit9")->clear();
        QTest::keyClicks(q("Edit9"), s("1.001"));
        q("Edit10")->clear();
        QTest::keyClicks(q("Edit10"), s("2.004"));
        // Edit9Exit brings 佣金总额 up to date and Edit12Exit then works out 提成总额 from it, so the
        // handlers run in this order.
        qyxxForm->Edit9Exit();
        q("Edit12")->clear();
        QTest::keyClicks(q("Edit12"), s("12.345"));
        qyxxForm->Edit12Exit();
        QCOMPARE(q("Edit11")->text(), s("3.00"));
        QCOMPARE(q("Edit12")->text(), s("12.345"));
        QCOMPARE(q("Edit13")->text(), s("0.37"));
        save();
    });
    VERIFY_SEAM(seam);
    QCOMPARE(text(s("select [客户佣金]||'+'||[业主佣金]||'='||[佣金总额] from [签约信息]")), s("1.0+2.0=3.0"));
}

// A sale's price is typed in 万元, to the cent: four decimals, no fifth;
// back on a rental the box takes two again.
void TestSigning::salePriceHoldsCentsOfTenThousand()
{
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        fillCustomer();
        // The number of decimals follows the radio button and changes with each switch: 85.55555
        // is cut to four under a sale, 1500.555 to two under a rental, and four are taken again
        // afterwards.
        q<QRadioButton>("RadioButton1")->click();
        q("Edit8")->clear();
        QTest::keyClicks(q("Edit8"), s("85.55555"));
        QCOMPARE(q("Edit8")->text(), s("85.5555"));
        q<QRadioButton>("RadioButton2")->click();
        q("Edit8")->clear();
        QTest::keyClicks(q("Edit8"), s("1500.555"));
        QCOMPARE(q("Edit8")->text(), s("1500.55"));
        q<QRadioButton>("RadioButton1")->click();
        q("Edit8")->clear();
        QTest::keyClicks(q("Edit8"), s("85.5555"));
        save();
    });
    VERIFY_SEAM(seam);
    QCOMPARE(text(s("select [租售]||':'||[交易金额] from [签约信息]")), s("出售:85.5555"));
}

// ---------------------------------------------------------------- all or nothing

void TestSigning::failedSaveLeavesNothing_data()
{
    // The trigger text is the middle of a create trigger statement: the moment and table at which
    // the save is made to fail.
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("trigger");
    // New: signing, listing state, customer state, share 1, share 2.
    QTest::newRow("new: the signing") << false << "before insert on [签约信息]";
    QTest::newRow("new: after the signing") << false << "before update on [房源信息]";
    QTest::newRow("new: after the listing") << false << "before update on [客户信息]";
    QTest::newRow("new: after the customer") << false << "before insert on [签约提成]";
    // The condition lets 张三's share in and refuses 李四's, so the failure comes with one share
    // already written.
    QTest::newRow("new: after the first share") << false << "before insert on [签约提成] when new.[员工编号]='李四'";
    // Change: signing, old shares, customer state, share 1, share 2.
    QTest::newRow("change: the signing") << true << "before update on [签约信息]";
    QTest::newRow("change: after the signing") << true << "before delete on [签约提成]";
    QTest::newRow("change: after the old shares") << true << "before update on [客户信息]";
    QTest::newRow("change: after the customer") << true << "before insert on [签约提成]";
    QTest::newRow("change: after the first share") << true
                                                   << "before insert on [签约提成] when new.[员工编号]='李四'";
}

void TestSigning::failedSaveLeavesNothing()
{
    QFETCH(bool, change);
    QFETCH(QString, trigger);
    onListing(s("FC202503010001"));
    // Prepares a signing that touches every table in the row list: the customer is picked, not
    // typed, so that the save also updates the customer's state, and there are two shares, so that
    // it can fail between them.
    const auto fill = [this] {
        pickCustomer(s("KH202503010001"));
        // Two shares: 张三 60, 李四 40.
        splitList()->first();
        seam.expectModal(s("fcxxForm"), [](QDialog *) {
            f("Edit2")->setText(s("60"));
            press(fcxxForm, "BitBtn1");
            return int(QDialog::Accepted);
        });
        press(qyxxForm, "BitBtn2");
        // The percent is left as the dialog offers it, which is what remains: 100 - 60 = 40.
        seam.expectModal(s("fcxxForm"), [](QDialog *) {
            f("Edit1")->setText(s("李四"));
            press(fcxxForm, "BitBtn1");
            return int(QDialog::Accepted);
        });
        press(qyxxForm, "BitBtn1");
        QCOMPARE(splitList()->recordCount(), 2);
    };
    // A change needs a stored signing, and it has to be saved before the trigger exists.
    if (change) {
        whileSigning(false, [&] {
            fillCustomer();
            fill();
            save();
        });
        QCOMPARE(count("select count(*) from [签约提成]"), 2);
        onListing(s("FC202503010001"));
    }
    const QString before = snapshot();
    // In SQLite, raise(abort) undoes the failing statement but keeps the earlier ones of the same
    // transaction. The rows written before it disappear only if the save rolls its transaction
    // back.
    session.program->exec(s("create trigger [refuse] %1 begin select raise(abort, 'refused'); end").arg(trigger));
    // Connected after the preparing save, so just the notices of the failing one are counted.
    QSignalSpy notices(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed);
    // A minute later the shares would be written with another 提成时间, so a replacement that was not
    // undone shows in the snapshot.
    db::Clock::setNow(kMorning.addSecs(60));
    whileSigning(change, [&] {
        if (!change) {
            fillCustomer();
            fill();
        }
        // Gives the signing a name that differs from the stored one, so an update left standing
        // would show.
        q("Edit2")->setText(s("新名字"));
        seam.expectMessage(s("确定签约保存吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        seam.expectErrorBox(s("refused"));
        q<QPushButton>("BitBtn4")->click();
        VERIFY_SEAM(seam);
        // The dialog stays open with what was typed.
        QVERIFY(qyxxForm->isVisible());
        QCOMPARE(splitList()->recordCount(), 2);
    });
    QCOMPARE(snapshot(), before);
    // A notice would tell the rest of the program about rows that were rolled back.
    QCOMPARE(notices.count(), 0);
}

// ---------------------------------------------------------------- the split

// Each row is a script of steps on a new signing of FC202503010001 (its
// default share: 张三 100 %), separated by ";":
//   commission A B R      客户佣金 A, 业主佣金 B, 提成比例 R, each box left
//   add NAME P            添加分成 with that employee and percent, accepted
//   add NAME P refused L  the same, refused with the limit L
//   offers P              添加分成 offers P, then cancelled
//   change N P            修改分成 of row N to P
//   delete N              删除分成 of row N
//   save                  saved, then opened again by 修改签约
// and what the list shows at the end, RemainPercent and the stored shares.
void TestSigning::split_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("remain");
    QTest::addColumn<QString>("stored");
    // 1000 + 1000 = 2000, and 10 % of it is 200, all of it for the one default share.
    QTest::newRow("1000 + 1000 at 10 %") << "commission 1000 1000 10" << "1|张三|100|200" << "0" << "";
    // Refused, the split never pays out more than 提成总额.
    QTest::newRow("a share below 0 refused") << "commission 1000 1000 10;add 李四 -50 refused below0;add 李四 0"
                                             << "1|张三|100|200;2|李四|0|0" << "0" << "";
    // 60 % of 200 is 120 and the other 40 % is 80. The limit is inclusive: 40 is accepted, 40.5 is
    // not.
    QTest::newRow("60 leaves 40; 40.5 refused, 40 accepted")
        << "commission 1000 1000 10;change 1 60;offers 40;add 李四 40.5 refused 40;add 李四 40"
        << "1|张三|60|120;2|李四|40|80" << "0" << "";
    QTest::newRow("nothing left offers 0") << "offers 0;add 李四 10 refused 0;add 李四 0"
                                           << "1|张三|100|0;2|李四|0|0" << "0" << "";
    // The limit of a change is what remains plus the row's own percent, here 0 + 60, so 60.5 is
    // refused with 60 named. At 45 and 40 there are 15 left.
    QTest::newRow("a share may keep its own percent")
        << "change 1 60;add 李四 40;change 1 60.5 refused 60;change 1 45" << "1|张三|45|0;2|李四|40|0" << "15" << "";
    QTest::newRow("a deleted share gives its percent back")
        << "change 1 70;add 李四 30;delete 2;offers 30" << "1|张三|70|0" << "30" << "";
    QTest::newRow("new commission, amounts follow")
        << "change 1 60;add 李四 40;commission 500 500 10" << "1|张三|60|60;2|李四|40|40" << "0" << "";
    // 0.55 and 0.45 come back from the table as binary fractions, and 0.55 * 100 is slightly above
    // 55 in double arithmetic. The percents must be exact after loading, or entering 55 and 45
    // again would exceed the limit or leave a remainder. The last steps are not saved, so the
    // stored text is that of the first part.
    QTest::newRow("55/45 reloaded and kept")
        << "commission 1000 0 10;change 1 55;add 李四 45;save;change 1 55;change 2 45;add 王五 0"
        << "1|张三|55|55;2|李四|45|45;3|王五|0|0" << "0" << "张三:0.55,李四:0.45";
    // The opposite case: 0.29 * 100 falls slightly below 29 in double arithmetic.
    QTest::newRow("29/71 reloaded and kept")
        << "commission 1000 0 10;change 1 29;add 李四 71;save;change 1 29;change 2 71;add 王五 0"
        << "1|张三|29|29;2|李四|71|71;3|王五|0|0" << "0" << "张三:0.29,李四:0.71";
    // 12.5 % of 1.00 is 0.125, shown as 0.12. In these rows a half cent goes to the even cent:
    // 0.125 to 0.12, 0.015 to 0.02, 0.005 to 0. The split is not full, so no share takes a rest.
    QTest::newRow("12.5 % shown") << "commission 1 0 100;change 1 12.5" << "1|张三|12.5|0.12" << "87.5" << "";
    QTest::newRow("12.5 % stored 0.125, reloaded as 12.5")
        << "commission 1 0 100;change 1 12.5;save" << "1|张三|12.5|0.12" << "87.5" << "张三:0.125";
    // Full splits pay 提成总额 to the cent; the last share takes the rest.
    QTest::newRow("0.03 halved")
        << "commission 0.03 0 100;change 1 50;add 李四 50" << "1|张三|50|0.02;2|李四|50|0.01" << "0" << "";
    // Half of 0.01 rounds to 0, and the last share then gets the whole cent. The trailing save
    // makes the list shown here the reloaded one.
    QTest::newRow("0.01 halved, saved")
        << "commission 0.01 0 100;change 1 50;add 李四 50;save" << "1|张三|50|0;2|李四|50|0.01" << "0"
        << "张三:0.5,李四:0.5";
    // The deletion leaves 75 %, so the split is no longer full. With 赵六 it is full again, and as
    // the last share he takes the rest: 0.01 - 0 - 0.
    QTest::newRow("halves of 0.01 after a deleted share")
        << "commission 0.01 0 100;change 1 50;add 李四 25;add 王五 25;delete 3;add 赵六 25"
        << "1|张三|50|0;2|李四|25|0;3|赵六|25|0.01" << "0" << "";
    // The halved rate brings 提成总额 from 100 to 50: 37.5 % is 18.75 twice, and 12.5 remains for the
    // last share.
    QTest::newRow("37.5/37.5/25 reloaded and respread")
        << "commission 100 0 100;change 1 37.5;add 李四 37.5;add 王五 25;save;offers 0;commission 100 0 50;save"
        << "1|张三|37.5|18.75;2|李四|37.5|18.75;3|王五|25|12.5" << "0" << "张三:0.375,李四:0.375,王五:0.25";
    // Three times 33.33 is 99.99, so 0.01 % stays open. A split that is not full does not give its
    // rest to the last share, and each keeps 33.33.
    QTest::newRow("thirds reloaded")
        << "commission 100 0 100;change 1 33.33;add 李四 33.33;add 王五 33.33;save;offers 0.01"
        << "1|张三|33.33|33.33;2|李四|33.33|33.33;3|王五|33.33|33.33" << "0.01"
        << "张三:0.3333,李四:0.3333,王五:0.3333";
    // A new share is numbered one above the count of rows: with 1 and 3 left it becomes 3 again.
    // 序号 is therefore no key, and the scripts address rows by their position.
    QTest::newRow("a deleted share's number reused")
        << "add 李四 0;add 王五 0;delete 2;add 赵六 0" << "1|张三|100|0;3|王五|0|0;3|赵六|0|0" << "0" << "";
    // Both 王五 rows carry the number 3 and the same values. Deleting the third row must leave the
    // second, so a deletion cannot go by the row's contents.
    QTest::newRow("identical rows deleted one at a time")
        << "add 李四 0;add 王五 0;delete 2;add 王五 0;delete 3" << "1|张三|100|0;3|王五|0|0" << "0" << "";
    QTest::newRow("a change replaces the stored shares")
        << "change 1 50;add 李四 50;save;delete 2;add 王五 20;save"
        << "1|张三|50|0;2|王五|20|0" << "30" << "张三:0.5,王五:0.2";
}

void TestSigning::runSplitOp(const QStringList &op, QStringList *seen)
{
    // value() returns an empty string past the end of the list, so a step without "refused L"
    // simply has an empty limit. The limit is the fifth word for both add and change.
    const QString verb = op.value(0);
    // Queues the answer to the share dialog; the press that opens it comes afterwards in each
    // branch. The texts are captured by value because the handler runs later. An empty name leaves
    // the employee as it is, and the offered percent is noted before it is overwritten.
    const auto shareDialog = [this, seen](const QString &name, const QString &percent, const QString &limit) {
        seam.expectModal(s("fcxxForm"), [=, this](QDialog *) {
            if (!name.isEmpty())
                f("Edit1")->setText(name);
            *seen << f("Edit2")->text();
            f("Edit2")->setText(percent);
            // A percent below 0 has its own text and error icon. One above the limit gets the
            // program's own limit message, built here from the limit in the script.
            if (limit == QLatin1String("below0"))
                seam.expectMessage(s("分成比例不能小于0！"), ui::MsgIcon::Error);
            else if (!limit.isEmpty())
                seam.expectMessage(shareLimitMessage(deals::Percent::fromText(limit)), ui::MsgIcon::Exclamation);
            press(fcxxForm, "BitBtn1");
            // The handler returns an int, and QVERIFY expands to a bare return, which would not
            // compile here. qFail records the failure without returning.
            if (!limit.isEmpty() && !fcxxForm->isVisible())
                QTest::qFail("a refused share closed the dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        });
    };
    // Setting the texts recomputes nothing by itself, so the exit handlers are called as if each
    // box had been left: the total first, then the rate that builds on it.
    if (verb == QLatin1String("commission")) {
        q("Edit9")->setText(op.value(1));
        q("Edit10")->setText(op.value(2));
        qyxxForm->Edit9Exit();
        q("Edit12")->setText(op.value(3));
        qyxxForm->Edit12Exit();
    } else if (verb == QLatin1String("add")) {
        shareDialog(op.value(1), op.value(2), op.value(4));
        press(qyxxForm, "BitBtn1");
    } else if (verb == QLatin1String("offers")) {
        seam.expectModal(s("fcxxForm"), [seen](QDialog *) {
            *seen << f("Edit2")->text();
            return int(QDialog::Rejected);
        });
        press(qyxxForm, "BitBtn1");
        QCOMPARE(seen->last(), op.value(1));
    } else if (verb == QLatin1String("change")) {
        // A position counted from 1, not the 序号 shown in the row.
        splitList()->setRecNo(op.value(1).toInt());
        shareDialog(QString(), op.value(2), op.value(4));
        press(qyxxForm, "BitBtn2");
    } else if (verb == QLatin1String("delete")) {
        splitList()->setRecNo(op.value(1).toInt());
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        press(qyxxForm, "BitBtn3");
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + op.join(QLatin1Char(' '))));
    }
    VERIFY_SEAM(seam);
}

void TestSigning::split()
{
    QFETCH(QString, script);
    QFETCH(QString, list);
    QFETCH(QString, remain);
    QFETCH(QString, stored);
    onListing(s("FC202503010001"));
    // One opening per part of the script; each save opens it again.
    const QStringList parts = script.split(s(";save"));
    QString shownList, shownRemain;
    QStringList seen;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        if (i > 0)
            onListing(s("FC202503010001"));
        whileSigning(i > 0, [&] {
            if (i == 0)
                fillCustomer();
            // The parts after a save begin with the semicolon that followed it; skipping empty
            // parts drops the empty step this would produce.
            for (const QString &step : parts.at(i).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                runSplitOp(step.split(QLatin1Char(' ')), &seen);
            if (last) {
                // Read while the dialog is still open, and only in the last part, which is not
                // saved.
                shownList = splitRows();
                shownRemain = qyxxForm->RemainPercent.text();
            } else {
                save();
            }
        });
    }
    QCOMPARE(shownList, list);
    QCOMPARE(shownRemain, remain);
    if (!stored.isEmpty())
        QCOMPARE(storedShares(text(s("select [合同编号] from [签约信息]"))), stored);
}

// ---------------------------------------------------------------- changes

void TestSigning::changeLoadsTheStoredSigning()
{
    // A sale to a registered customer whose stored 提成总额 is not what the
    // boxes would compute, with a payment method the lookup no longer has.
    insertSigning(s("KH202503030002"), s("FC202503010001"), s("2025-03-03"),
                  {{s("租售"), s("出售")}, {s("客户类型"), s("已登记客户")}, {s("客户编号"), s("KH202503010001")},
                   {s("提成总额"), 150.0}, {s("付款方式"), s("旧方式")}, {s("交易金额"), 85.5}});
    // The amounts are 60 % and 40 % of the stored 150, not of the 200 that 2000 at 10 % would
    // give.
    insertShare(s("KH202503030002"), s("FC202503010001"), s("张三"), 0.6, 90.0);
    insertShare(s("KH202503030002"), s("FC202503010001"), s("李四"), 0.4, 60.0);
    setListingState(s("FC202503010001"), "已经成交");
    tolvanerDMForm->mainADOC->exec(s("update [客户信息] set [当前状态]='已签约' where [客户编号]='KH202503010001'"));
    onListing(s("FC202503010001"));
    db::Clock::setNow(kMorning.addSecs(3600));
    whileSigning(true, [&] {
        QCOMPARE(q("Edit7")->text(), s("KH202503030002"));
        // Stored amounts load as plain numbers, "85.5" and "2000", while a new signing starts with
        // "0.00".
        QCOMPARE(q("Edit8")->text(), s("85.5"));
        QCOMPARE(q("Edit11")->text(), s("2000"));
        QCOMPARE(q("Edit12")->text(), s("10"));
        // Opening must not recompute the total. No box is left before the save, so 150 is also
        // what is stored again.
        QCOMPARE(q("Edit13")->text(), s("150"));
        QCOMPARE(q<QGroupBox>("GroupBox3")->title(), s("提成总额为[150.00元]由以下员工分享"));
        QCOMPARE(q<QComboBox>("ComboBox1")->currentText(), s("已登记客户"));
        // The stored payment method is not in the list, so nothing is selected, and the save below
        // then writes an empty one.
        QCOMPARE(q<QComboBox>("ComboBox2")->currentIndex(), -1);
        QVERIFY(!q("Edit1")->isEnabled());
        QVERIFY(q<QRadioButton>("RadioButton1")->isChecked());
        QCOMPARE(q<QLabel>("Label20")->text(), s("万元"));
        QVERIFY(!q<ui::TDateEdit>("DateEdit1")->isVisibleTo(qyxxForm));
        QCOMPARE(splitRows(), s("1|张三|60|90;2|李四|40|60"));
        QCOMPARE(qyxxForm->RemainPercent.text(), s("0"));
        save();
    });
    // Re-dated, the payment method emptied, the listing's state untouched,
    // the shares written again by this save.
    QCOMPARE(text(s("select [合同编号]||'|'||[签约日期]||'|'||[合同到期日]||'|'||[付款方式]||'|'||[提成总额] from [签约信息]")),
             s("KH202503030002|2025-03-07|2025-03-07||150.0"));
    // The shares were stored at 09:00 on 1 March by insertShare. The time of 11:00 shows that this
    // save deleted and wrote them again.
    QCOMPARE(text(s("select group_concat([员工编号]||[分成金额]||[提成时间]||[操作员], ',') from [签约提成]")),
             s("张三90.02025-03-07 11:00:00超级用户,李四60.02025-03-07 11:00:00超级用户"));
    QCOMPARE(text(s("select [当前状态] from [房源信息] where [房源编号]='FC202503010001'")), s("已经成交"));
}

// A listing signed, set back and signed again: 修改签约 opens the newest
// signing, and its shares are replaced without touching the other deal's.
void TestSigning::listingSignedTwice()
{
    // Both signings belong to one listing and differ in contract number and date. The later one,
    // KH202503050001, is the one a change has to load.
    insertSigning(s("KH202503010005"), s("FC202503010001"), s("2025-03-01"));
    insertShare(s("KH202503010005"), s("FC202503010001"), s("张三"), 1.0, 200.0);
    insertSigning(s("KH202503050001"), s("FC202503010001"), s("2025-03-05"), {{s("客户姓名"), s("新客户乙")}});
    insertShare(s("KH202503050001"), s("FC202503010001"), s("李四"), 0.6, 120.0);
    insertShare(s("KH202503050001"), s("FC202503010001"), s("王五"), 0.4, 80.0);
    setListingState(s("FC202503010001"), "已经成交");
    onListing(s("FC202503010001"));
    whileSigning(true, [&] {
        QCOMPARE(q("Edit7")->text(), s("KH202503050001"));
        QCOMPARE(q("Edit2")->text(), s("新客户乙"));
        QCOMPARE(splitRows(), s("1|李四|60|120;2|王五|40|80"));
        QStringList seen;
        // The collected percents are not needed here, but the call requires a list to write to.
        runSplitOp({s("delete"), s("2")}, &seen);
        save();
    });
    // The old shares are removed by contract. Removing them by listing would also take 张三's share
    // of the first deal.
    QCOMPARE(storedShares(s("KH202503010005")), s("张三:1.0"));
    QCOMPARE(storedShares(s("KH202503050001")), s("李四:0.6"));
    QCOMPARE(text(s("select group_concat([客户姓名]) from (select * from [签约信息] order by [合同编号])")),
             s("老客户,新客户乙"));
}

// Shares stored as whole percents (37.5 % as 0.38) load as they are; a
// split they make above 100 % leaves nothing to add and, spread on a new
// 提成总额, pays exactly that total.
void TestSigning::wholePercentRowsStayReadable()
{
    const QString contract = s("KH202503030002");
    insertSigning(contract, s("FC202503010001"), s("2025-03-03"),
                  {{s("客户佣金"), 100.0}, {s("业主佣金"), 0.0}, {s("佣金总额"), 100.0}, {s("提成比例"), 100.0},
                   {s("提成总额"), 100.0}});
    // The fractions add up to 1.01, while the amounts are those of 37.5, 37.5 and 25 %. Loading
    // shows 37.5 and not the 38 that 38 % of 100 would give.
    insertShare(contract, s("FC202503010001"), s("张三"), 0.38, 37.5);
    insertShare(contract, s("FC202503010001"), s("李四"), 0.38, 37.5);
    insertShare(contract, s("FC202503010001"), s("王五"), 0.25, 25.0);
    setListingState(s("FC202503010001"), "已经成交");
    onListing(s("FC202503010001"));
    whileSigning(true, [&] {
        QCOMPARE(splitRows(), s("1|张三|38|37.5;2|李四|38|37.5;3|王五|25|25"));
        // 101 % is in use, yet the remainder is shown as 0 and not as -1.
        QCOMPARE(qyxxForm->RemainPercent.text(), s("0"));
        QStringList seen;
        runSplitOp({s("offers"), s("0")}, &seen);
        // 提成总额 becomes 50, which spreads the amounts anew: 38 % is 19 twice, and the last share
        // takes 50 - 38 = 12 instead of its own 12.5. The three add up to exactly 50.
        runSplitOp({s("commission"), s("100"), s("0"), s("50")}, &seen);
        QCOMPARE(splitRows(), s("1|张三|38|19;2|李四|38|19;3|王五|25|12"));
        save();
    });
    VERIFY_SEAM(seam);
    QCOMPARE(text(s("select sum([分成金额])||'/'||max([此单总提成]) from [签约提成]")), s("50.0/50.0"));
}

// Two deals split in full, signed through the dialog: the commission
// detail lists the shares as entered, the commission summary and the
// month's turnover add them up to the cent.
void TestSigning::commissionListsReadTheSplit()
{
    // Signs one listing with a script in the form of the split table. The script must not contain
    // save, as this lambda saves once at the end.
    const auto sign = [&](const char *listing, const char *script) {
        onListing(s(listing));
        whileSigning(false, [&] {
            fillCustomer();
            QStringList seen;
            for (const QString &step : s(script).split(QLatin1Char(';')))
                runSplitOp(step.split(QLatin1Char(' ')), &seen);
            save();
        });
        VERIFY_SEAM(seam);
    };
    // 0.30 in thirds; 0.40 halved: 王五 gets 0.10 + 0.20.
    sign("FC202503010001", "commission 0.30 0 100;change 1 33.33;add 李四 33.33;add 王五 33.34");
    // The second listing's default share is 李四's, so 李四 is in both deals and gets 0.10 + 0.20,
    // just as 王五 does.
    sign("FC202503010002", "commission 0.40 0 100;change 1 50;add 王五 50");
    QCOMPARE(text(s("select group_concat([员工编号]||':'||[分成比例]||':'||[分成金额], ',') from "
                    "(select * from [签约提成] order by [编号])")),
             s("张三:0.3333:0.1,李四:0.3333:0.1,王五:0.3334:0.1,李四:0.5:0.2,王五:0.5:0.2"));
    // Seventeen significant digits tell any two doubles apart. 0.1 + 0.2 summed as doubles gives
    // 0.30000000000000004 and would not match 0.3, so the sums have to be exact to the cent.
    const auto exact = [](double v) { return QString::number(v, 'g', 17); };

    session.whileShown(s("tcmxForm"), [] { mainForm->N19Click(); }, [&] {
        db::Dataset *ds = tolvanerDMForm->ADOQ_tcmx;
        QCOMPARE(ds->recordCount(), 5);
        QStringList shown;
        for (int r = 0; r < ds->recordCount(); ++r)
            shown << ds->value(r, ds->fieldIndex(s("分成比例"))).displayText();
        // Sorted on both sides, as the order of the rows is not what is tested here.
        shown.sort();
        QCOMPARE(shown, (QStringList{s("0.3333"), s("0.3333"), s("0.3334"), s("0.5"), s("0.5")}));
    });
    session.whileShown(s("tchzForm"), [] { mainForm->N21Click(); }, [&] {
        // The summary is read after this press.
        press(tchzForm, "BitBtn1");
        db::Dataset *ds = tolvanerDMForm->ADODS_tchz;
        QStringList rows;
        for (int r = 0; r < ds->recordCount(); ++r)
            rows << ds->value(r, ds->fieldIndex(s("员工编号"))).toString() + s(":")
                        + exact(ds->value(r, ds->fieldIndex(s("总提成"))).toDouble());
        rows.sort();
        QCOMPARE(rows, (QStringList{s("张三:") + exact(0.1), s("李四:") + exact(0.3), s("王五:") + exact(0.3)}));
    });
    const deals::Statistic *month = deals::FindStatistic(s("月营业额"));
    QVERIFY(month);
    // The range covers March, which holds both deals. Their totals of 0.30 and 0.40 make the one
    // bar of 0.7. The statistic is open while its bars are read and is closed afterwards.
    deals::OpenStatistic(*month, QDate(2025, 3, 1), QDate(2025, 3, 31));
    QCOMPARE(deals::BarsOf(*month).valueTexts, QStringList{s("0.7")});
    deals::CloseStatistics();
}

// The customer picker by its button, a customer taken by a double click;
// the share's employee by the share dialog's 选择员工.
void TestSigning::pickersByButtonAndDoubleClick()
{
    // An employee without any share so far, so the name can reach the share dialog only through
    // the picker.
    insertRow(s("员工信息"), {{s("员工编号"), s("E009")}, {s("员工姓名"), s("赵六")}});
    onListing(s("FC202503010001"));
    whileSigning(false, [&] {
        seam.expectModal(s("xzkhForm"), [](QDialog *) {
            db::Dataset *ds = tolvanerDMForm->ADODS_xzkh;
            // QVERIFY expands to a bare return, which a handler returning int cannot contain, so
            // it is wrapped in a lambda of its own.
            [ds] { QVERIFY(ds->locate(s("客户编号"), s("KH202503010001"))); }();
            // recNo counts from 1 and the grid's rows from 0.
            doubleClickRow(xzkhForm, "DBGrid1", ds->recNo() - 1);
            return int(QDialog::Rejected);
        });
        press(qyxxForm, "SpeedButton1");
        QCOMPARE(q("Edit1")->text(), s("KH202503010001"));
        QVERIFY(!q("Edit1")->isEnabled());
        QCOMPARE(q("Edit3")->text(), s("13800000001"));
        seam.expectModal(s("fcxxForm"), [this](QDialog *) {
            // The inner picker is queued from inside the share dialog's handler, just before the
            // press that opens it.
            seam.expectModal(s("xzgwForm"), [](QDialog *) {
                [] { QVERIFY(tolvanerDMForm->ADODS_zygw->locate(s("员工姓名"), s("赵六"))); }();
                press(xzgwForm, "BitBtn2");
                return int(QDialog::Rejected);
            });
            press(fcxxForm, "SpeedButton1");
            [] { QCOMPARE(f("Edit1")->text(), s("赵六")); }();
            // Leaves the share dialog without accepting. This test checks the pickers and does not
            // save.
            return int(QDialog::Rejected);
        });
        press(qyxxForm, "BitBtn1");
    });
    VERIFY_SEAM(seam);
}

QTEST_MAIN(TestSigning)
#include "tst_signing.moc"
