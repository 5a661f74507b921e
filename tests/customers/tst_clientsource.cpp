// The client-source query: the launcher's period (today - 30 to today, both
// ends included) and defaults, the criteria's clauses in their order, the
// period typed in any date form, the panes with their wish boxes, the
// contact columns by right, print and export of the filtered rows, and the
// failures of a period that is no date and of printing a closed list.
#include "listings/listingsfixture.h"
#include "queryfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/khxxreport.h"
#include "customers/kycx.h"
#include "app/main.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;
using querytest::takePreviews;

// The rows of criteria_data() hold their steps as functions, and QFETCH can only fetch a type
// known to the meta-type system.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// The window's controls by name.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(kycxForm, name); }
QComboBox *combo(const char *name) { return w<QComboBox>(name); }
// Owned by the data module, so it can still be asked whether it is open after the window has
// closed.
db::Dataset *list() { return tolvanerDMForm->ADOQ_khcx; }

QStringList numbers()
{
    QStringList out;
    // Field 0 is the customer number. The order is the dataset's, so the comparisons check the
    // sorting too.
    for (int r = 0; r < list()->recordCount(); ++r)
        out << list()->value(r, 0).toString();
    return out;
}

// Today is 2025-03-07: the period runs from 2025-02-05 to 2025-03-07. C1
// rents, C2 buys, C6 wants neither and has lapsed, C3 wants both and is
// signed, on the period's first day; C4 and C5 lie one day outside it.
const QString C1 = s("KH202503070001"), C2 = s("KH202503060001"), C6 = s("KH202503010001"),
              C3 = s("KH202502050001"), C4 = s("KH202502040001"), C5 = s("KH202503080001");
// Newest first, as the list shows them.
const QStringList kPeriod{C1, C2, C6, C3};

void insertCustomers()
{
    const auto add = [](const QString &no, const char *source, Row over) {
        // The date is cut out of the number: KH202503070001 gives 2025, 03 and 07, hence
        // 2025-03-07. A number of another layout would give a wrong date.
        over.insert(s("登记日期"), no.mid(2, 4) + QLatin1Char('-') + no.mid(6, 2) + QLatin1Char('-') + no.mid(8, 2));
        over.insert(s("客户来源"), s(source));
        // The telephone is the customer number itself, so the pane's telephone box tells which
        // customer is shown.
        over.insert(s("联系电话"), no);
        // Uses the last digit of the number; all six end in 1, so they share the address 解放路1号.
        over.insert(s("联系地址"), s("解放路") + no.right(1) + s("号"));
        insertRow(s("客户信息"), customer(no, over));
    };
    // Without overrides a customer keeps the defaults of customer(): he rents, does not buy, and
    // his agent is 张三.
    add(C1, "上门登记", {});
    add(C2, "电话登记", {{s("求租"), false}, {s("求购"), true}, {s("置业顾问"), s("李四")}});
    add(C6, "网络登记", {{s("求租"), false}, {s("当前状态"), s("已失效")}, {s("置业顾问"), s("王五")}});
    // This agent's name holds both a quote and 王, so it serves the search for a quote and the
    // search for 王.
    add(C3, "电话登记", {{s("求购"), true}, {s("当前状态"), s("已签约")}, {s("置业顾问"), s("O'Neil王")}});
    add(C4, "电话登记", {});
    add(C5, "电话登记", {});
}

} // namespace

class TestClientSource : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertCustomers); }
    void cleanup() { session.end(); }

    void launcherDefaults();
    void criteria_data();
    void criteria();
    void contactColumnsByRight_data();
    void contactColumnsByRight();
    void printAndExportTheFilteredRows();
    void periodThatIsNoDate();

private:
    // Runs body while the window is shown by its launcher.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("kycxForm"), [] { mainForm->N17Click(); }, body);
    }
    // Runs the program again, logged in as 李四 with or without the rights
    // 客源查询 and 保密信息.
    void loginAs(bool query, bool secret)
    {
        // Both rights are set outright, also when they are false, so the test does not rest on
        // what a new operator holds by default.
        session.loginAs({{s("客源查询"), query}, {s("保密信息"), secret}});
    }

    querytest::Session session;
    // Binds to a member of session, which must stay declared first.
    ScriptedSeam &seam = session.seam;
    std::unique_ptr<ProgramFolder> &program = session.program;
};

void TestClientSource::launcherDefaults()
{
    whileOpen([&] {
        QCOMPARE(numbers(), kPeriod);
        QVERIFY(!list()->filtered());
        QCOMPARE(w<ui::TDateEdit>("DateEdit1")->Text(), s("2025-02-05"));
        QCOMPARE(w<ui::TDateEdit>("DateEdit2")->Text(), s("2025-03-07"));
        QCOMPARE(combo("ComboBox1")->currentText(), s("所有"));
        QCOMPARE(combo("ComboBox1")->itemText(1), s("上门登记"));
        QCOMPARE(combo("ComboBox2")->currentText(), s("所有"));
        QCOMPARE(combo("ComboBox2")->itemText(3), s("已失效"));
        // The three entries are 所有, 求购 and 求租.
        QCOMPARE(combo("ComboBox3")->count(), 3);
        QCOMPARE(combo("ComboBox3")->itemText(1), s("求购"));
        // The newest customer in the panes, with his wishes.
        QCOMPARE(w("Edit23")->text(), C1);
        QCOMPARE(w("Edit8")->text(), s("张三"));
        QVERIFY(w<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(!w<QCheckBox>("CheckBox2")->isChecked());
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        auto *grid = w<ui::DBGrid>("DBGrid1");
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->columnWidth(14), 120);
        QVERIFY(grid->isColumnHidden(17));
        QVERIFY(grid->isColumnHidden(18));
        // A click shows another customer.
        clickGridRow(kycxForm, "DBGrid1", 3);
        QCOMPARE(w("Edit23")->text(), C3);
        QVERIFY(w<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(w<QCheckBox>("CheckBox2")->isChecked());
        // A query the next opening forgets.
        combo("ComboBox3")->setCurrentText(s("求购"));
        w("Edit1")->setText(s("李"));
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-06"));
        press(kycxForm, "BitBtn1");
        // C3 buys too, but registered long before 6 March and has another agent, so C2 alone is
        // left.
        QCOMPARE(numbers(), QStringList{C2});
        press(kycxForm, "SpeedButton3");
        QVERIFY(!kycxForm->isVisible());
    });
    QVERIFY(!list()->active());
    // The navigation button runs the same launcher.
    seam.expectModal(s("kycxForm"), [](QDialog *) {
        return numbers() == kPeriod && w("Edit1")->text().isEmpty() && combo("ComboBox3")->currentIndex() == 0
                   ? int(QDialog::Accepted)
                   : int(QDialog::Rejected);
    });
    control<QToolButton>(mainForm, "SpeedButton7")->click();
    // Nothing pending means that the button did open the window the seam was waiting for.
    QCOMPARE(seam.pending(), 0);
}

void TestClientSource::criteria_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    // Compared word for word, so the order and the spelling of the clauses count, not just the
    // rows they keep.
    QTest::addColumn<QString>("filter");  // empty: unfiltered
    QTest::addColumn<QStringList>("shown");
    // C4 and C5 came by telephone too; the period keeps them out, not this filter.
    QTest::newRow("source") << Act([] { combo("ComboBox1")->setCurrentText(s("电话登记")); })
                            << s("[客户来源]='电话登记'") << QStringList{C2, C3};
    QTest::newRow("state") << Act([] { combo("ComboBox2")->setCurrentText(s("已签约")); })
                           << s("[当前状态]='已签约'") << QStringList{C3};
    QTest::newRow("求购") << Act([] { combo("ComboBox3")->setCurrentText(s("求购")); }) << s("[求购]<>0")
                          << QStringList{C2, C3};
    // C6 is missing because insertCustomers() turned his renting off, and he does not buy either.
    QTest::newRow("求租") << Act([] { combo("ComboBox3")->setCurrentText(s("求租")); }) << s("[求租]<>0")
                          << QStringList{C1, C3};
    // 王 may stand at either end of the name: it finds 王五 and O'Neil王.
    QTest::newRow("agent trimmed") << Act([] { w("Edit1")->setText(s(" 王 ")); }) << s("[置业顾问] like '*王*'")
                                   << QStringList{C6, C3};
    QTest::newRow("agent of blanks") << Act([] { w("Edit1")->setText(s("   ")); }) << QString() << kPeriod;
    // The quote is doubled in the filter, so O'N becomes O''N and the value does not end after the
    // O.
    QTest::newRow("agent with a quote") << Act([] { w("Edit1")->setText(s("O'N")); })
                                        << s("[置业顾问] like '*O''N*'") << QStringList{C3};
    // The boxes are joined in a fixed order: source, state, wish, agent.
    QTest::newRow("all four") << Act([] {
        combo("ComboBox1")->setCurrentText(s("电话登记"));
        combo("ComboBox2")->setCurrentText(s("已签约"));
        combo("ComboBox3")->setCurrentText(s("求购"));
        w("Edit1")->setText(s("王"));
    }) << s("[客户来源]='电话登记' and [当前状态]='已签约' and [求购]<>0 and [置业顾问] like '*王*'")
       << QStringList{C3};
    // Criteria left at 所有 add no clause, and no stray "and" remains between the two that are set.
    QTest::newRow("source and agent") << Act([] {
        combo("ComboBox1")->setCurrentText(s("电话登记"));
        w("Edit1")->setText(s("李"));
    }) << s("[客户来源]='电话登记' and [置业顾问] like '*李*'") << QStringList{C2};
    // The period goes into the query, so the filter stays empty. With 6 March as the last day C1
    // of 7 March drops out.
    QTest::newRow("period typed short") << Act([] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-2-5"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-3-6"));
    }) << QString() << QStringList{C2, C6, C3};
    // C5 of 8 March comes in at the top and C4 of 4 February at the bottom.
    QTest::newRow("period one day wider") << Act([] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-02-04"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-03-08"));
    }) << QString() << QStringList{C5, C1, C2, C6, C3, C4};
    // A reversed period is no error; it gives an empty list.
    QTest::newRow("first day after the last") << Act([] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-03-07"));
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-02-05"));
    }) << QString() << QStringList{};
    QTest::newRow("nothing fits") << Act([] { w("Edit1")->setText(s("没有这个人")); })
                                  << s("[置业顾问] like '*没有这个人*'") << QStringList{};
}

void TestClientSource::criteria()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    whileOpen([&] {
        act();
        // The period changes only with 查询.
        QCOMPARE(numbers(), kPeriod);
        press(kycxForm, "BitBtn1");
        QCOMPARE(numbers(), shown);
        QCOMPARE(list()->filtered(), !filter.isEmpty());
        // Without criteria only the switched-off state is checked, not the text the filter may
        // hold.
        if (!filter.isEmpty())
            QCOMPARE(list()->filter(), filter);
        // The panes show the first customer kept, or nothing.
        QCOMPARE(w("Edit23")->text(), shown.value(0));
        // value(0) is an empty string for an empty list. It is in neither set below, so both wish
        // boxes are then expected to be clear.
        const QString first = shown.value(0);
        // C1, C3, C4 and C5 rent; the line below names the buyers, C2 and C3. C3 is in both sets.
        QCOMPARE(w<QCheckBox>("CheckBox1")->isChecked(), QStringList({C1, C3, C4, C5}).contains(first));
        QCOMPARE(w<QCheckBox>("CheckBox2")->isChecked(), QStringList({C2, C3}).contains(first));
    });
}

void TestClientSource::contactColumnsByRight_data()
{
    QTest::addColumn<bool>("superUser");
    QTest::addColumn<bool>("right");
    QTest::newRow("超级用户") << true << true;
    QTest::newRow("with 保密信息") << false << true;
    QTest::newRow("without it") << false << false;
}

void TestClientSource::contactColumnsByRight()
{
    QFETCH(bool, superUser);
    QFETCH(bool, right);
    // init() has already logged in 超级用户; the other rows start the program again as 李四.
    if (!superUser)
        loginAs(true, right);
    const QString file = program->path() + s("sources.xlsx");
    whileOpen([&] {
        auto *grid = w<ui::DBGrid>("DBGrid1");
        // Columns 15 and 16 are the contact columns, shown only to an operator with the right.
        QCOMPARE(grid->isColumnHidden(15), !right);
        QCOMPARE(grid->isColumnHidden(16), !right);
        // Edit23 holds the telephone, which equals the number in these rows. Without the right the
        // pane is blank too, while the agent in Edit8 stays readable.
        QCOMPARE(w("Edit23")->text(), right ? C1 : QString());
        QCOMPARE(w("Edit25")->text(), right ? s("解放路1号") : QString());
        QCOMPARE(w("Edit8")->text(), s("张三"));
        press(kycxForm, "BitBtn1");
        // A new search reopens the list, and that must not bring the hidden columns back.
        QCOMPARE(grid->isColumnHidden(15), !right);
        seam.answerSaveFile(file);
        press(kycxForm, "SpeedButton1");
    });
    const QString book = querytest::workbookText(file);
    // The number column is exported with or without the right, so C1 is found in both cases; the
    // head 联系电话 and the address show whether the contact data went along.
    QVERIFY(book.contains(C1));
    QCOMPARE(book.contains(s("联系电话")), right);
    QCOMPARE(book.contains(s("解放路1号")), right);
}

void TestClientSource::printAndExportTheFilteredRows()
{
    takePreviews();
    const QString file = program->path() + s("buyers.xlsx");
    whileOpen([&] {
        combo("ComboBox3")->setCurrentText(s("求购"));
        press(kycxForm, "BitBtn1");
        press(kycxForm, "SpeedButton2");
        // The count on the report is that of the filtered rows: C2 and C3, not the four of the
        // period.
        QCOMPARE(khxxreportForm->QRLabel10->caption, s("记录数：2"));
        const QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].contains(s("客户信息表")));
        QVERIFY(previews[0].contains(C2));
        QVERIFY(previews[0].contains(C3));
        QVERIFY(!previews[0].contains(C1));
        seam.answerSaveFile(file);
        press(kycxForm, "SpeedButton1");
    });
    const QString book = querytest::workbookText(file);
    QVERIFY(book.contains(C2));
    QVERIFY(book.contains(C3));
    // C1 and C6 are in the period but do not buy, so the export has to follow the filter and not
    // the whole query.
    QVERIFY(!book.contains(C1));
    QVERIFY(!book.contains(C6));
}

void TestClientSource::periodThatIsNoDate()
{
    takePreviews();
    whileOpen([&] {
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-02-30"));
        seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
        w<QPushButton>("BitBtn1")->click();
        // Nothing was touched: the list and the panes as they were.
        QCOMPARE(numbers(), kPeriod);
        // C1 is still in the panes, so the date was refused before the list was closed or filtered
        // again.
        QCOMPARE(w("Edit23")->text(), C1);
        w<QToolButton>("SpeedButton2")->click();
        // Printing still works after the refused search, although the box still holds 2025-02-30.
        QCOMPARE(takePreviews().size(), 1);
        // A closed list prints nothing: the error box.
        list()->close();
        seam.expectErrorBox(s("数据集未打开。"));
        w<QToolButton>("SpeedButton2")->click();
        // The error has to come before a preview is opened, so no empty one is left behind.
        QCOMPARE(takePreviews().size(), 0);
    });
}

QTEST_MAIN(TestClientSource)
#include "tst_clientsource.moc"
