// The customer query dialog on customer management: the exact filter text
// for a table of criteria and the customers it keeps, the panes and the
// fitting listings afterwards, the reset before every show, 取消, a number
// that does not convert, and the dialog's other targets.
#include "listings/listingsfixture.h"
#include "queryfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/khcx.h"
#include "customers/khgl.h"
#include "app/main.h"
#include "db/dataset.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace listingstest;

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// The query dialog's controls by name.
template <typename T = QLineEdit>
T *q(const char *name) { return control<T>(khcxForm, name); }
// Customer management's controls by name.
template <typename T = QLineEdit>
T *m(const char *name) { return control<T>(khglForm, name); }
// The tests read the data set itself, not the grid, so filter text, row order and filtered state
// are seen without depending on column layout.
db::Dataset *list() { return tolvanerDMForm->ADODS_khxx; }
db::Dataset *fits() { return tolvanerDMForm->ADODS_khpp; }

// Reads column 0 of each row by index, in the data set's current order, so a comparison checks the
// sort order as well as which rows are kept. The same function serves both data sets, because
// column 0 holds the customer number in one and the listing number in the other.
QStringList numbers(db::Dataset *ds)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, 0).toString();
    return out;
}

// Five customers, newest number first. K1 rents 2-3 rooms, 80-120 m², for
// 1000-3000 元/月 in 东城区; K2 buys for 50-100 万元 in 西城区; K3 wants
// both and is signed; K4 wants neither; K5 rents cheaply and has lapsed.
const QString K1 = s("KH202503070001"), K2 = s("KH202503060001"), K3 = s("KH202503050001"),
              K4 = s("KH202503040001"), K5 = s("KH202503030001");
const QString kListing = s("FC202503010001");

// Session::begin calls this before each test. Only the fields that matter are overridden; the rest
// come from the fixture's customer(), so changing a default there can shift the expected lists
// below.
void insertCustomers()
{
    // The customer's own number is stored as his telephone. The pane's telephone box, Edit23,
    // therefore tells which customer is displayed.
    const auto add = [](const QString &no, const Row &over) {
        Row r = over;
        r.insert(s("联系电话"), no);
        insertRow(s("客户信息"), customer(no, r));
    };
    add(K1, {{s("所处区域"), s("东城区")}, {s("基础设施"), s("燃气;暖气;")}, {s("物业名称"), s("阳光花园")},
             {s("具体地址"), s("和平路88号")}});
    // The quote in the estate name is there for the escaping row of the table, and the purchase
    // price of 50-100 for its price row.
    add(K2, {{s("求租"), false}, {s("求购"), true}, {s("所处区域"), s("西城区")},
             {s("建筑面积1"), 60.0}, {s("建筑面积2"), 90.0}, {s("房间数量1"), 1}, {s("房间数量2"), 2},
             {s("求租价格1"), 0.0}, {s("求租价格2"), 0.0}, {s("求购价格1"), 50.0}, {s("求购价格2"), 100.0},
             {s("基础设施"), s("燃气;")}, {s("物业名称"), s("O'Hara公寓")}, {s("具体地址"), s("解放路1号")}});
    // K3 alone is given 有线, and his ranges reach exactly the upper limits of the "every criterion"
    // row: area 150, 4 rooms, rent 5000.
    add(K3, {{s("求购"), true}, {s("当前状态"), s("已签约")}, {s("所处区域"), s("东城区")},
             {s("建筑面积1"), 100.0}, {s("建筑面积2"), 150.0}, {s("房间数量1"), 3}, {s("房间数量2"), 4},
             {s("求租价格1"), 2000.0}, {s("求租价格2"), 5000.0}, {s("求购价格1"), 80.0}, {s("求购价格2"), 200.0},
             {s("基础设施"), s("燃气;暖气;有线;宽带;")}});
    // K4 drops out of every query, since each filter begins with a clause for 求租 or for 求购 and he
    // has neither.
    add(K4, {{s("求租"), false}});
    // The upper rent of 800 is chosen for its digit count: it tells a numeric comparison from one
    // of text.
    add(K5, {{s("当前状态"), s("已失效")}, {s("所处区域"), s("西城区")}, {s("建筑面积1"), 30.0},
             {s("建筑面积2"), 50.0}, {s("房间数量1"), 0}, {s("房间数量2"), 1}, {s("求租价格1"), 500.0},
             {s("求租价格2"), 800.0}});
    // A single listing is enough: it fits K1, and the tests expect no fitting listing for any
    // other customer that comes first.
    insertRow(s("房源信息"), listing(kListing));
}

// The criteria a row of the table sets: box name = value ("求购" for the
// trade type, a district or room digit for the lists, "x" ticks a box).
using Criteria = QList<QPair<QString, QString>>;

// Finds out the kind of control by trying it as a combo box, then as a check box, and takes it for
// a line edit otherwise. For a check box the value is ignored and the box is ticked, so a table
// row can't untick one. A combo box that isn't editable keeps its selection when the text matches
// none of its entries.
void setCriteria(const Criteria &criteria)
{
    for (const auto &[name, value] : criteria) {
        const QByteArray n = name.toLatin1();
        if (auto *c = q<QComboBox>(n.constData()))
            c->setCurrentText(value);
        else if (auto *b = q<QCheckBox>(n.constData()))
            b->setChecked(true);
        else
            q(n.constData())->setText(value);
    }
}

} // namespace

// QTest::addColumn and QFETCH carry the criteria in a QVariant, which needs this registration. It
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Criteria)

class TestCustomerQuery : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row too, so a row starts with its own
    // customers and the deletion in one test can't reach another.
    void init() { session.begin(insertCustomers); }
    // Runs even when a check has failed and left the test function early.
    void cleanup() { session.end(); }

    void filterText_data();
    void filterText();
    void resetBeforeEveryShow();
    void cancelLeavesTheList();
    void numberThatDoesNotConvert();
    void vanishedCustomerKeepsTheDialogOpen();
    void otherTargets();

private:
    // Runs body while customer management is shown by its launcher.
    void whileManaging(const std::function<void()> &body)
    {
        // The launcher opens a modal window, so body has to run from inside it. A failed QVERIFY
        // or QCOMPARE in body returns from that lambda only; the failure is recorded, but the
        // statements after the call still run.
        session.whileShown(s("khglForm"), [] { mainForm->N12Click(); }, body);
    }
    // Runs body while the query dialog is shown by 高级查询.
    void whileQuerying(const std::function<void()> &body)
    {
        // Presses a button of customer management, so it can only be used inside whileManaging.
        session.whileShown(s("khcxForm"), [] { press(khglForm, "SpeedButton8"); }, body);
    }

    ProgramFolder *program() { return session.program.get(); }

    querytest::Session session;
    // Refers to a member of session, so session has to be declared before it.
    ScriptedSeam &seam = session.seam;
};

// Each row gives the criteria, the exact filter text and the customers kept in list order. The
// text begins with the trade type, and the other clauses follow in a fixed order whatever the
// order of the criteria.
void TestCustomerQuery::filterText_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    const QString rent = s("[求租]<>0");
    // Signed K3 and lapsed K5 both stay, because the query puts no condition on the status.
    QTest::newRow("defaults") << Criteria{} << rent << QStringList{K1, K3, K5};
    QTest::newRow("求购") << Criteria{{s("ComboBox1"), s("求购")}} << s("[求购]<>0") << QStringList{K2, K3};
    QTest::newRow("district") << Criteria{{s("ComboBox2"), s("东城区")}} << rent + s(" and [所处区域]='东城区'")
                              << QStringList{K1, K3};
    // A lower limit is compared with the lower end of the customer's range, and equality counts:
    // K1 passes with 80 and K3 with 100, while K5 fails with 30.
    QTest::newRow("area from only") << Criteria{{s("Edit1"), s("80")}} << rent + s(" and [建筑面积1]>='80'")
                                    << QStringList{K1, K3};
    // An upper limit is compared with the upper end of the range: 120 and 50 pass, K3's 150
    // doesn't.
    QTest::newRow("area to only") << Criteria{{s("Edit2"), s("120")}} << rent + s(" and [建筑面积2]<='120'")
                                  << QStringList{K1, K5};
    // 室 stands for no limit and adds no clause. With 3 as the upper limit K1 (3) and K5 (1) pass,
    // and K3 (4) fails.
    QTest::newRow("rooms 室 to 3") << Criteria{{s("ComboBox4"), s("3")}} << rent + s(" and [房间数量2]<='3'")
                                   << QStringList{K1, K5};
    QTest::newRow("rooms 2 to 室") << Criteria{{s("ComboBox3"), s("2")}} << rent + s(" and [房间数量1]>='2'")
                                   << QStringList{K1, K3};
    // The trade type decides which price columns are compared. K2 passes with 50 and 100; K3
    // passes the lower limit with 80 but fails the upper one with 200.
    QTest::newRow("prices of 求购") << Criteria{{s("ComboBox1"), s("求购")}, {s("Edit3"), s("50")}, {s("Edit4"), s("150")}}
                                   << s("[求购]<>0 and [求购价格1]>='50' and [求购价格2]<='150'") << QStringList{K2};
    QTest::newRow("prices of 求租") << Criteria{{s("Edit3"), s("50")}, {s("Edit4"), s("3000")}}
                                   << rent + s(" and [求租价格1]>='50' and [求租价格2]<='3000'")
                                   << QStringList{K1, K5};
    // As text '3000' would sort before '800'.
    QTest::newRow("prices compare as numbers") << Criteria{{s("Edit4"), s("800")}}
                                               << rent + s(" and [求租价格2]<='800'") << QStringList{K5};
    // Each ticked facility adds a clause of its own and all must hold. K1 has 燃气 but not 有线.
    QTest::newRow("two facilities") << Criteria{{s("CheckBox1"), s("x")}, {s("CheckBox3"), s("x")}}
                                    << rent + s(" and [基础设施] like '*燃气*' and [基础设施] like '*有线*'")
                                    << QStringList{K3};
    QTest::newRow("estate trimmed") << Criteria{{s("Edit5"), s(" 阳光 ")}} << rent + s(" and [物业名称] like '*阳光*'")
                                    << QStringList{K1};
    // Text that is empty after trimming adds no clause, so the result equals that of the defaults.
    QTest::newRow("estate of blanks") << Criteria{{s("Edit5"), s("   ")}, {s("Edit6"), s("  ")}} << rent
                                      << QStringList{K1, K3, K5};
    // The quote has to be doubled, since a single one would end the literal inside the filter
    // text.
    QTest::newRow("estate with a quote") << Criteria{{s("ComboBox1"), s("求购")}, {s("Edit5"), s("O'Hara")}}
                                         << s("[求购]<>0 and [物业名称] like '*O''Hara*'") << QStringList{K2};
    QTest::newRow("address") << Criteria{{s("Edit6"), s("和平路")}} << rent + s(" and [具体地址] like '*和平路*'")
                             << QStringList{K1};
    // Pins the order of the clauses. K3 meets all the district, range and facility clauses,
    // several of them exactly at the limit, so only the estate and address clauses keep him out.
    QTest::newRow("every criterion") << Criteria{{s("ComboBox2"), s("东城区")}, {s("Edit1"), s("80")},
                                                 {s("Edit2"), s("150")}, {s("ComboBox3"), s("2")},
                                                 {s("ComboBox4"), s("4")}, {s("Edit3"), s("1000")},
                                                 {s("Edit4"), s("5000")}, {s("CheckBox1"), s("x")},
                                                 {s("CheckBox2"), s("x")}, {s("Edit5"), s("阳光")}, {s("Edit6"), s("和平")}}
                                     << rent + s(" and [所处区域]='东城区' and [建筑面积1]>='80' and [建筑面积2]<='150'"
                                                 " and [房间数量1]>='2' and [房间数量2]<='4' and [求租价格1]>='1000'"
                                                 " and [求租价格2]<='5000' and [基础设施] like '*燃气*'"
                                                 " and [基础设施] like '*暖气*'"
                                                 " and [物业名称] like '*阳光*' and [具体地址] like '*和平*'")
                                     << QStringList{K1};
    // An empty result drives filterText() into its branch for the listings without a customer.
    QTest::newRow("nothing fits") << Criteria{{s("ComboBox1"), s("求购")}, {s("Edit6"), s("无此路")}}
                                  << s("[求购]<>0 and [具体地址] like '*无此路*'") << QStringList{};
}

void TestCustomerQuery::filterText()
{
    QFETCH(Criteria, criteria);
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    whileManaging([&] {
        // The opener's own filter is replaced; its box keeps its tick.
        m<QCheckBox>("CheckBox2")->setChecked(true);
        // The query dialog is modal on top of customer management. The filter is applied while the
        // dialog is still open, and the checks on the list come after it has closed.
        whileQuerying([&] {
            setCriteria(criteria);
            press(khcxForm, "BitBtn1");
            QVERIFY(!khcxForm->isVisible());
        });
        // Text, switch and rows are checked apart, since a filter text can be set without being
        // switched on.
        QCOMPARE(list()->filter(), filter);
        QVERIFY(list()->filtered());
        QCOMPARE(numbers(list()), shown);
        QVERIFY(m<QCheckBox>("CheckBox2")->isChecked());
        // The panes and the fitting listings follow the first customer kept.
        QCOMPARE(m("Edit23")->text(), shown.value(0));
        // value(0) yields an empty string for an empty list, so the same comparison covers
        // "nothing kept" and expects no fitting listing.
        QCOMPARE(numbers(fits()), shown.value(0) == K1 ? QStringList{kListing} : QStringList{});
        // With no customer to match against, the listings are filtered by an estate name that none
        // of them bears, which empties the pane.
        if (shown.isEmpty())
            QCOMPARE(fits()->filter(), s("[物业名称]='XXXYYYZZZ'"));
        // A box of the opener replaces the query's filter again.
        m<QCheckBox>("CheckBox2")->setChecked(false);
        // Unticking leaves no box that narrows the list, so all five come back, lapsed K5
        // included.
        QCOMPARE(numbers(list()), (QStringList{K1, K2, K3, K4, K5}));
    });
}

// The first show changes the boxes and confirms, the second looks at what is left. Confirming
// matters here: the values were really used, not merely typed.
void TestCustomerQuery::resetBeforeEveryShow()
{
    whileManaging([&] {
        whileQuerying([&] {
            setCriteria({{s("ComboBox1"), s("求购")}, {s("ComboBox2"), s("西城区")}, {s("Edit1"), s("1")},
                         {s("ComboBox3"), s("2")}, {s("ComboBox4"), s("5")}, {s("Edit4"), s("9")},
                         {s("CheckBox2"), s("x")}, {s("Edit5"), s("阳光")}, {s("Edit6"), s("路")}});
            press(khcxForm, "BitBtn1");
        });
        whileQuerying([&] {
            QCOMPARE(q<QComboBox>("ComboBox1")->currentText(), s("求租"));
            QCOMPARE(q<QComboBox>("ComboBox2")->currentText(), s("不限"));
            // A refill that didn't clear the entries first would give more than eight on this
            // second show.
            QCOMPARE(q<QComboBox>("ComboBox2")->count(), 8);
            QCOMPARE(q<QComboBox>("ComboBox2")->itemText(1), s("东城区"));
            QCOMPARE(q<QComboBox>("ComboBox3")->currentText(), s("室"));
            QCOMPARE(q<QComboBox>("ComboBox4")->currentText(), s("室"));
            QCOMPARE(q<QComboBox>("ComboBox4")->count(), 8);
            for (const char *e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
                QVERIFY2(q(e)->text().isEmpty(), e);
            for (const char *b : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
                QVERIFY2(!q<QCheckBox>(b)->isChecked(), b);
            // Asks the dialog for its text without confirming: freshly reset boxes give the trade
            // type clause alone.
            QCOMPARE(khcxForm->QueryFilterText(), s("[求租]<>0"));
        });
    });
}

void TestCustomerQuery::cancelLeavesTheList()
{
    whileManaging([&] {
        m<QCheckBox>("CheckBox2")->setChecked(true);
        // Rows count from 0 here, so row 1 of the filtered list K2, K3 is K3. Choosing a row other
        // than the first makes a jump back to the top visible below.
        clickGridRow(khglForm, "DBGrid1", 1);
        QCOMPARE(m("Edit23")->text(), K3);
        whileQuerying([&] {
            setCriteria({{s("Edit6"), s("和平路")}});
            press(khcxForm, "BitBtn2");
            QVERIFY(!khcxForm->isVisible());
        });
        QCOMPARE(list()->filter(), s("[求购]<>0"));
        QCOMPARE(numbers(list()), (QStringList{K2, K3}));
        QCOMPARE(m("Edit23")->text(), K3);
    });
}

void TestCustomerQuery::numberThatDoesNotConvert()
{
    whileManaging([&] {
        whileQuerying([&] {
            setCriteria({{s("Edit1"), s("1.2.")}});
            // The error box comes up during the click, so it has to be announced beforehand.
            seam.expectErrorBox(s("过滤条件有误：'1.2.'不是字段[建筑面积1]的有效数值"));
            q<QPushButton>("BitBtn1")->click();
            QVERIFY(khcxForm->isVisible());
            // Typed again, the query goes through.
            q("Edit1")->setText(s("100"));
            press(khcxForm, "BitBtn1");
            QVERIFY(!khcxForm->isVisible());
        });
        // The corrected limit of 100 keeps K3 with exactly 100 and drops K1 (80) and K5 (30).
        QCOMPARE(numbers(list()), QStringList{K3});
    });
}

void TestCustomerQuery::vanishedCustomerKeepsTheDialogOpen()
{
    whileManaging([&] {
        // Gone from the table while the list still holds him first.
        program()->exec(s("delete from [客户信息] where [客户编号]=:n"), {{s("n"), K1}});
        whileQuerying([&] {
            // The filter reaches the list and K1 is still its first row, but his record can no
            // longer be read. The dialog stays open, and the panes and the listings are left
            // empty.
            press(khcxForm, "BitBtn1");
            QVERIFY(khcxForm->isVisible());
            QCOMPARE(numbers(list()), (QStringList{K1, K3, K5}));
            QVERIFY(m("Edit23")->text().isEmpty());
            QCOMPARE(numbers(fits()), QStringList());
        });
    });
}

void TestCustomerQuery::otherTargets()
{
    // None: 确定 only closes.
    seam.expectModal(s("khcxForm"), [](QDialog *) {
        press(khcxForm, "BitBtn1");
        return QDialog::Rejected;
    });
    // OpenForQuery blocks until the dialog closes, so the handler that presses the button is
    // registered before the call.
    khcxForm->OpenForQuery(cqtNone);
    QVERIFY(!list()->filtered());
    // The customer follow-up window's list takes the filter.
    seam.expectModal(s("khcxForm"), [](QDialog *) {
        setCriteria({{s("ComboBox1"), s("求购")}});
        press(khcxForm, "BitBtn1");
        return QDialog::Rejected;
    });
    khcxForm->OpenForQuery(cqtCustomerFollowUps);
    QCOMPARE(khcxForm->OpenMode, int(cqtCustomerFollowUps));
    QCOMPARE(tolvanerDMForm->ADODS_khgjgl->filter(), s("[求购]<>0"));
    QVERIFY(tolvanerDMForm->ADODS_khgjgl->filtered());
    // The target alone is filtered; the list of customer management stays as it was.
    QVERIFY(!list()->filtered());
}

// The class with Q_OBJECT is defined in this source file, so the moc include has to follow it.
QTEST_MAIN(TestCustomerQuery)
#include "tst_customerquery.moc"
