// The advanced rent/sale query: the filter text for a table of criteria,
// its evaluation on a small list, and the dialog on its targets (listing
// management and the home page): preparation, refresh, empty and failed
// queries, cancel, rights.
#include "listingwindows.h"
#include "common/scriptedseam.h"
#include "app/main.h"
#include "listings/fygl.h"
#include "listings/homepage.h"
#include "listings/zsfcx.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;

// QtTest keeps data columns as variants, so the criteria type must be declared here, at global
// scope and before the first addColumn that uses it.
Q_DECLARE_METATYPE(ListingQueryCriteria)

namespace {

template <typename T = QLineEdit>
T *q(const char *name) { return control<T>(zsfcxForm, name); }
template <typename T = QLineEdit>
T *gl(const char *name) { return control<T>(fyglForm, name); }
// The home page is reached through the main form, so these controls can be used only once the
// program has been started.
template <typename T = QLineEdit>
T *home(const char *name) { return control<T>(mainForm->homePage, name); }

// A: rent 2000, 50 m², 2室1厅1卫1阳, 东城区, 6 of 6 floors, gas and
// heating, 正常状态. B: rent 800 and sale 150, 100 m², 11室2厅2卫2阳,
// 西城区, gas, 已经失效, O'Hara花园. C: sale 300, 120 m², 3室2厅1卫1阳,
// heating and broadband, 已经成交. One customer fits B.
const QString kA = QStringLiteral("FC202503070001");
const QString kB = QStringLiteral("FC202503060001");
const QString kC = QStringLiteral("FC202503050001");

// Each row names only what differs from listing(). B and C leave the floor out, and the data row
// "floor 5" relies on the value listing() gives them.
void insertListings()
{
    insertRow(s("房源信息"), listing(kA, {{s("建筑面积"), 50.0}, {s("户型结构"), s("2室1厅1卫1阳")},
                                          {s("层高"), 6}, {s("楼层"), 6}}));
    // B is the row with special cases: 11室 contains 1室, the estate name holds a quote, and it is
    // for rent and for sale at once.
    insertRow(s("房源信息"), listing(kB, {{s("出租价格"), 800.0}, {s("出售"), true}, {s("出售价格(万元)"), 150.0},
                                          {s("户型结构"), s("11室2厅2卫2阳")}, {s("所处区域"), s("西城区")},
                                          {s("基础设施"), s("燃气;")}, {s("当前状态"), s("已经失效")},
                                          {s("物业名称"), s("O'Hara花园")}}));
    insertRow(s("房源信息"), listing(kC, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 300.0},
                                          {s("建筑面积"), 120.0}, {s("基础设施"), s("暖气;宽带;")},
                                          {s("当前状态"), s("已经成交")}, {s("层高"), 12}}));
    // This customer is what gives B one entry in the matching table. The other listings leave that
    // table empty, so its count tells which listing is current.
    insertRow(s("客户信息"), customer(QStringLiteral("KH202503010001"), {{s("求租价格1"), 500.0}}));
}

// New criteria stand for rent, so the sale cases have to set the transaction themselves.
ListingQueryCriteria sale()
{
    ListingQueryCriteria c;
    c.transaction = s("出售");
    return c;
}

// Runs body while the dialog is shown by an opener.
void whileQuery(ScriptedSeam &seam, const std::function<void()> &open, const std::function<void()> &body)
{
    // Queued before open() because the dialog is shown inside that call. The handler keeps a copy
    // of body, and the dialog ends when body returns.
    seam.expectModal(s("zsfcxForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    open();
}

// Showings can be nested: body runs while listing management is up and may call whileQuery, which
// queues its own dialog.
void whileListingManagement(ScriptedSeam &seam, const std::function<void()> &body)
{
    seam.expectModal(s("fyglForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N8Click();
}

void openFromListingManagement() { gl<QToolButton>("SpeedButton8")->click(); }

} // namespace

class TestListingQuery : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanup() { db::Clock::setNow(QDateTime()); }

    void filterText_data();
    void filterText();
    void evaluation_data();
    void evaluation();
    void listingManagementTarget();
    void emptyAndFailedQueries();
    void cancelLeavesTheTarget();
    void homePageTarget();
};

// One variable c serves for all rows. Each row stores a copy when it is streamed in, so c must be
// set afresh between cases or the criteria of the last one would carry over.
void TestListingQuery::filterText_data()
{
    QTest::addColumn<ListingQueryCriteria>("criteria");
    QTest::addColumn<QString>("expected");

    // The transaction is the one condition present even when nothing is filled in, and it comes
    // first in the text.
    QTest::newRow("defaults") << ListingQueryCriteria() << s("[出租]<>0");
    QTest::newRow("sale defaults") << sale() << s("[出售]<>0");
    ListingQueryCriteria c;
    c.areaFrom = s("50");
    c.rooms = s("2");
    c.gas = true;
    // 不限 means no restriction, so this field adds no condition to the expected text.
    c.district = s("不限");
    // Numbers are put in quotes like texts. Layout parts become a number with its unit between
    // wildcards, so 2 rooms give '*2室*'.
    QTest::newRow("example") << c
        << s("[出租]<>0 and [建筑面积]>='50' and [户型结构] like '*2室*' and [基础设施] like '*燃气*'");
    c = sale();
    c.priceFrom = s("100");
    c.priceTo = s("200");
    // The transaction selects the price field as well: the same two criteria apply to 出售价格(万元) for
    // a sale and to 出租价格 for rent.
    QTest::newRow("sale prices in 万元") << c << s("[出售]<>0 and [出售价格(万元)]>='100' and [出售价格(万元)]<='200'");
    c = ListingQueryCriteria();
    c.priceTo = s("1500");
    QTest::newRow("rent prices") << c << s("[出租]<>0 and [出租价格]<='1500'");
    c = ListingQueryCriteria();
    // The blanks and the tab are trimmed and the quote inside the name is doubled, otherwise it
    // would end the quoted value early. Although the estate is set first, the district condition
    // comes first.
    c.estate = s("  O'Hara\t");
    c.district = s("东'城");
    QTest::newRow("quotes doubled") << c << s("[出租]<>0 and [所处区域]='东''城' and [物业名称] like '*O''Hara*'");
    c = ListingQueryCriteria();
    c.gas = c.heating = true;
    // Each facility is a condition of its own, so a listing must have both.
    QTest::newRow("gas and heating") << c << s("[出租]<>0 and [基础设施] like '*燃气*' and [基础设施] like '*暖气*'");
    c = ListingQueryCriteria();
    c.estate = s("   ");
    c.areaFrom = s(" 50");
    // Only the name is trimmed. The area keeps its leading blank within the quotes, and a name of
    // blanks counts as not filled in.
    QTest::newRow("blank name adds nothing, numbers as typed") << c << s("[出租]<>0 and [建筑面积]>=' 50'");
    c = sale();
    c.district = s("东城区");
    c.areaFrom = s("1");
    c.areaTo = s("2");
    c.rooms = s("0");
    c.halls = s("1");
    c.baths = s("2");
    c.balconies = s("3");
    c.priceFrom = s("4");
    c.priceTo = s("5");
    c.category = s("商品房");
    c.totalFloors = s("6");
    c.floor = s("7");
    c.state = s("正常状态");
    c.gas = c.heating = c.cable = c.broadband = true;
    c.estate = s("花园");
    c.address = s("路");
    // The order of the conditions is fixed by the function, not by the assignments above: state
    // and facilities precede the estate name, and the address comes last.
    QTest::newRow("every criterion in order") << c
        << s("[出售]<>0 and [所处区域]='东城区' and [建筑面积]>='1' and [建筑面积]<='2'"
             " and [户型结构] like '*0室*' and [户型结构] like '*1厅*' and [户型结构] like '*2卫*'"
             " and [户型结构] like '*3阳*' and [出售价格(万元)]>='4' and [出售价格(万元)]<='5'"
             " and [物业类别]='商品房' and [层高]='6' and [楼层]='7' and [当前状态]='正常状态'"
             " and [基础设施] like '*燃气*' and [基础设施] like '*暖气*' and [基础设施] like '*有线*'"
             " and [基础设施] like '*宽带*' and [物业名称] like '*花园*' and [具体地址] like '*路*'");
}

void TestListingQuery::filterText()
{
    QFETCH(ListingQueryCriteria, criteria);
    QFETCH(QString, expected);
    QCOMPARE(ListingQueryFilterText(criteria), expected);
}

// The same criteria are now judged by the rows they find, which also pins how the dataset compares
// numbers and matches wildcards.
void TestListingQuery::evaluation_data()
{
    QTest::addColumn<ListingQueryCriteria>("criteria");
    QTest::addColumn<QStringList>("expected");
    ListingQueryCriteria c;
    // B has expired and still appears, so without a state criterion the filter does not look at
    // the state.
    QTest::newRow("rent, any state") << c << QStringList{kA, kB};
    QTest::newRow("sale") << sale() << QStringList{kB, kC};
    c.areaFrom = s("100");
    // Compared as text, '50' would rank above '100' and A would be found too. Only a comparison by
    // number leaves B with its 100 m².
    QTest::newRow("area from 100 as a number") << c << QStringList{kB};
    c = ListingQueryCriteria();
    c.areaFrom = c.areaTo = s("50");
    // Both limits are inclusive: from 50 to 50 finds A with exactly 50 m².
    QTest::newRow("area 50 to 50") << c << QStringList{kA};
    c = ListingQueryCriteria();
    c.rooms = s("1");
    // The pattern '*1室*' matches the end of 11室, so B is found although it has 11 rooms. A, with
    // 2室, is not.
    QTest::newRow("1 room is a substring of 11室") << c << QStringList{kB};
    c = ListingQueryCriteria();
    c.baths = s("2");
    QTest::newRow("2 bathrooms") << c << QStringList{kB};
    c = sale();
    c.priceFrom = s("100");
    c.priceTo = s("200");
    // B at 150 lies between the limits and C at 300 does not.
    QTest::newRow("sale price 100 to 200") << c << QStringList{kB};
    c = ListingQueryCriteria();
    c.priceTo = s("1000");
    QTest::newRow("rent to 1000") << c << QStringList{kB};
    c = ListingQueryCriteria();
    c.gas = c.heating = true;
    QTest::newRow("gas and heating") << c << QStringList{kA};
    c = ListingQueryCriteria();
    c.totalFloors = s("6");
    QTest::newRow("total floors 6") << c << QStringList{kA};
    c = sale();
    c.floor = s("5");
    QTest::newRow("floor 5") << c << QStringList{kB, kC};
    c = ListingQueryCriteria();
    c.state = s("正常状态");
    QTest::newRow("state") << c << QStringList{kA};
    c = ListingQueryCriteria();
    c.estate = s(" O'Hara ");
    QTest::newRow("estate with a quote") << c << QStringList{kB};
    c = ListingQueryCriteria();
    c.district = s("西城区");
    c.areaFrom = s("200");
    // B is the only listing in 西城区, and its 100 m² fall short of 200, so the two conditions
    // together leave no row.
    QTest::newRow("nothing") << c << QStringList{};
}

void TestListingQuery::evaluation()
{
    QFETCH(ListingQueryCriteria, criteria);
    QFETCH(QStringList, expected);
    // The database has to exist before the rows are inserted and must outlive the open dataset. No
    // window or login is needed for these cases.
    Database database;
    insertListings();
    db::Dataset *ds = tolvanerDMForm->ADODS_fyxx;
    ds->setCommandText(dmsql::kListingList);
    ds->open();
    // The filter text is set first and switched on afterwards, so the rows are narrowed once by
    // the complete text.
    ds->setFilter(ListingQueryFilterText(criteria));
    ds->setFiltered(true);
    QCOMPARE(numbers(ds), expected);
    // The dataset belongs to a shared form, so the filter is switched off and the dataset closed
    // before the database goes out of scope.
    ds->setFiltered(false);
    ds->close();
}

void TestListingQuery::listingManagementTarget()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileListingManagement(seam, [&] {
        // The box narrows the list to C, the completed sale. C is not for rent, so the query below
        // cannot return it and a leftover box filter would show.
        gl<QCheckBox>("CheckBox3")->setChecked(true);
        QCOMPARE(numbers(tolvanerDMForm->ADODS_fyxx), QStringList{kC});
        whileQuery(seam, openFromListingManagement, [] {
            QCOMPARE(zsfcxForm->OpenMode, int(lqtListingManager));
            QCOMPARE(zsfcxForm->windowTitle(), s("房源查询"));
            QCOMPARE(q<QComboBox>("ComboBox1")->currentText(), s("出租"));
            // The dialog must open with no restriction in these lists, otherwise the area typed
            // below would not be the only criterion beside rent.
            for (const char *n : {"ComboBox2", "ComboBox3", "ComboBox6", "ComboBox7", "ComboBox8"})
                QCOMPARE(q<QComboBox>(n)->currentText(), s("不限"));
            QCOMPARE(q<QComboBox>("ComboBox3")->count(), 8);
            QVERIFY(q<QComboBox>("ComboBox2")->count() > 1);
            // With rent preset, an area from 100 leaves B: A has 50 m² and C is not for rent.
            q("Edit1")->setText(s("100"));
            q<QPushButton>("BitBtn1")->click();
            QVERIFY(!zsfcxForm->isVisible());
        });
        // The query replaced the boxes' filter, whose ticks stay.
        QCOMPARE(numbers(tolvanerDMForm->ADODS_fyxx), QStringList{kB});
        QVERIFY(gl<QCheckBox>("CheckBox3")->isChecked());
        // The detail boxes and the matching table must follow the new list: B's estate name
        // appears, and the one customer who fits B is counted.
        QCOMPARE(gl("Edit10")->text(), s("O'Hara花园"));
        QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), 1);
        // Opening again resets every criterion; the list keeps the result.
        whileQuery(seam, openFromListingManagement, [] {
            QVERIFY(q("Edit1")->text().isEmpty());
            QCOMPARE(numbers(tolvanerDMForm->ADODS_fyxx), QStringList{kB});
        });
        // A box click drops the query's filter.
        gl<QCheckBox>("CheckBox3")->setChecked(false);
        QCOMPARE(numbers(tolvanerDMForm->ADODS_fyxx), (QStringList{kA, kB, kC}));
    });
    VERIFY_SEAM(seam);
}

void TestListingQuery::emptyAndFailedQueries()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileListingManagement(seam, [&] {
        QCOMPARE(gl("Edit10")->text(), s("阳光花园"));
        whileQuery(seam, openFromListingManagement, [] {
            // An upper area limit of 10 is below every listing, as the smallest has 50 m². The
            // details and matches of A must vanish with the rows.
            q("Edit2")->setText(s("10"));
            q<QPushButton>("BitBtn1")->click();
            QVERIFY(!zsfcxForm->isVisible());
        });
        QCOMPARE(tolvanerDMForm->ADODS_fyxx->recordCount(), 0);
        QVERIFY(gl("Edit10")->text().isEmpty());
        QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), 0);

        // A pasted value the filter cannot convert: the error box, the
        // dialog left open, nothing of a former listing in view.
        gl<QCheckBox>("CheckBox1")->setChecked(true);
        QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), 0);
        // With the box cleared the full list is back and A is current again. The failing query
        // thus starts with details in view, which makes their clearing visible.
        gl<QCheckBox>("CheckBox1")->setChecked(false);
        QCOMPARE(gl("Edit10")->text(), s("阳光花园"));
        whileQuery(seam, openFromListingManagement, [&] {
            q("Edit1")->setText(s("5..0"));
            // The error box is queued before the click because it appears during it. The message
            // names the field and the value as typed, which shows that Edit1 is the area.
            seam.expectErrorBox(s("过滤条件有误：'5..0'不是字段[建筑面积]的有效数值"));
            q<QPushButton>("BitBtn1")->click();
            // Unlike an empty result, a failed query leaves the dialog open, so the value can be
            // corrected.
            QVERIFY(zsfcxForm->isVisible());
            QVERIFY(gl("Edit10")->text().isEmpty());
            QVERIFY(gl("Edit22")->text().isEmpty());
            QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), 0);
        });
    });
    VERIFY_SEAM(seam);
}

void TestListingQuery::cancelLeavesTheTarget()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileListingManagement(seam, [&] {
        gl<QCheckBox>("CheckBox2")->setChecked(true);
        whileQuery(seam, openFromListingManagement, [] {
            // Had this been applied, rent from 100 m² would have left B alone. The list staying at
            // B and C proves that the cancelled text had no effect.
            q("Edit1")->setText(s("100"));
            q<QPushButton>("BitBtn2")->click();
            QVERIFY(!zsfcxForm->isVisible());
        });
        QCOMPARE(numbers(tolvanerDMForm->ADODS_fyxx), (QStringList{kB, kC}));
        // The filter text itself is compared too, as the box's condition must stay in place and
        // not be replaced by one that happens to find the same rows.
        QCOMPARE(tolvanerDMForm->ADODS_fyxx->filter(), s("[出售]<>0"));
        QCOMPARE(gl("Edit10")->text(), s("O'Hara花园"));
    });
    VERIFY_SEAM(seam);
}

void TestListingQuery::homePageTarget()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, [&] {
        insertListings();
        program.addOperator(s("王五"), s("1234"));
    }));
    QVERIFY(program.login());
    // The two home page buttons open the same dialog and differ in the title and the preset
    // transaction: 出租 here, 出售 for the next one.
    whileQuery(seam, [] { home<QPushButton>("BitBtn1")->click(); }, [] {
        QCOMPARE(zsfcxForm->OpenMode, int(lqtMainWindow));
        QCOMPARE(zsfcxForm->windowTitle(), s("租房查询"));
        QCOMPARE(q<QComboBox>("ComboBox1")->currentText(), s("出租"));
    });
    whileQuery(seam, [] { home<QPushButton>("BitBtn2")->click(); }, [] {
        QCOMPARE(zsfcxForm->windowTitle(), s("买房查询"));
        QCOMPARE(q<QComboBox>("ComboBox1")->currentText(), s("出售"));
        // A sale price from 200 leaves C at 300 and drops B at 150.
        q("Edit3")->setText(s("200"));
        q<QPushButton>("BitBtn1")->click();
        QVERIFY(!zsfcxForm->isVisible());
    });
    // The home page lists from its own dataset, so the result is read from there and not from the
    // one used by listing management.
    QCOMPARE(numbers(tolvanerDMForm->ADODS_mainfyxx), QStringList{kC});
    QVERIFY(home<QPlainTextEdit>("Memo1")->toPlainText().contains(s("此房出售：出售价格：300万元")));
    // C has no fitting customer, so the matching table is empty after the home page query.
    QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), 0);
    VERIFY_SEAM(seam);

    // The home page's buttons need the right 房源查询.
    QVERIFY(program.login(s("王五"), s("1234")));
    // Only the message is queued and no dialog, since the button must stop at the missing right.
    seam.expectMessage(s("对不起，您无权进行房源查询操作！"), ui::MsgIcon::Error);
    home<QPushButton>("BitBtn2")->click();
    VERIFY_SEAM(seam);
}

QTEST_MAIN(TestListingQuery)
#include "tst_zsfcx.moc"
