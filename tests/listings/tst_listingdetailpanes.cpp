// The shared listing detail panes: the fill, the secret tab by right, the
// flag boxes, the emptying.
#include "listingsfixture.h"
#include "listings/listingdetailpanes.h"
#include "app/rights.h"
#include "db/dataset.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using namespace listingstest;

namespace {
// The literals are UTF-8 source text, so Chinese column names and captions must pass through
// fromUtf8 to compare equal.
QString s(const char *u) { return QString::fromUtf8(u); }
}

// QtTest runs the private slots as tests, with init() and cleanup() around each one and around
// each data row of secretTabByRight().
class TestListingDetailPanes : public QObject {
    Q_OBJECT
    std::unique_ptr<Database> m_db;

private slots:
    // A new Database per run lets the tests insert the same listing number again without meeting
    // rows of an earlier run.
    void init() { m_db = std::make_unique<Database>(); }
    void cleanup() { m_db.reset(); }
    void fillShowsTheStoredRow();
    void secretTabByRight_data();
    void secretTabByRight();
    void missingListingTouchesNothing();
    void flagBoxesAndEmptying();
};

void TestListingDetailPanes::fillShowsTheStoredRow()
{
    // The secret tab is filled by right, so the checks on Edit22, Edit25 and Memo2 need an
    // operator who has it.
    CurrentOperator = kSuperUser;
    // Only these four columns are set here; the other expected values, such as 2005 or 5/12, come
    // from the fixture's listing().
    insertRow(s("房源信息"), listing(s("FC202503070001"), {{s("出租价格"), 1500.0}, {s("出售价格(万元)"), 0.0},
                                                       {s("建筑面积"), 65.5}, {s("房型"), s("高层")}}));
    ListingDetailPanes panes;
    QCOMPARE(panes.count(), 2);
    QCOMPARE(panes.tabText(0), s("房源详细信息"));
    QCOMPARE(panes.tabText(1), s("房源保密信息"));
    QVERIFY(FillListingDetailPanes(&panes, s("FC202503070001")));
    QCOMPARE(panes.Edit3->text(), s("1500"));
    QCOMPARE(panes.Edit4->text(), s("出租不包括水电费用"));
    // A stored price of 0.0 shows as "0", unlike the null further down, which shows as an empty
    // box.
    QCOMPARE(panes.Edit5->text(), s("0"));
    QCOMPARE(panes.Edit7->text(), s("正常状态"));
    QCOMPARE(panes.Edit9->text(), s("2005"));
    QCOMPARE(panes.Edit15->text(), s("高层"));
    QCOMPARE(panes.Edit16->text(), s("3室2厅1卫1阳"));
    QCOMPARE(panes.Edit17->text(), s("65.5"));
    QCOMPARE(panes.Edit18->text(), s("5/12"));
    QCOMPARE(panes.Edit19->text(), s("燃气;暖气;"));
    QCOMPARE(panes.Edit21->text(), s("和平路88号"));
    QCOMPARE(panes.Memo1->toPlainText(), s("南北通透"));
    QCOMPARE(panes.Edit22->text(), s("李四"));
    QCOMPARE(panes.Edit25->text(), s("3号楼501"));
    QCOMPARE(panes.Memo2->toPlainText(), s("钥匙在物业"));
    // It leaves the listing open for the matching.
    QCOMPARE(tolvanerDMForm->ADOQ_fybhxx->fieldByName(s("房源编号")).asString(), s("FC202503070001"));
    // A value missing shows as an empty box.
    tolvanerDMForm->mainADOC->exec(s("update [房源信息] set [出租价格]=null,[建成年份]=null"));
    // The same panes are filled again, so the old "1500" and "2005" must be overwritten with
    // nothing, not left standing.
    QVERIFY(FillListingDetailPanes(&panes, s("FC202503070001")));
    QVERIFY(panes.Edit3->text().isEmpty());
    QVERIFY(panes.Edit9->text().isEmpty());
    // CurrentOperator is a global that outlives the Database, so it is cleared here and does not
    // carry over into the next test.
    CurrentOperator.clear();
}

void TestListingDetailPanes::secretTabByRight_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("sees");
    // An invalid QVariant means that no rights row is written: the super user sees the secret tab
    // without one, while the same lack refuses 王五 in the last case.
    QTest::newRow("super user") << kSuperUser << QVariant() << true;
    QTest::newRow("right true") << s("王五") << QVariant(true) << true;
    QTest::newRow("right false") << s("王五") << QVariant(false) << false;
    QTest::newRow("no row") << s("王五") << QVariant() << false;
}

void TestListingDetailPanes::secretTabByRight()
{
    QFETCH(QString, op);
    QFETCH(QVariant, right);
    QFETCH(bool, sees);
    insertRow(s("房源信息"), listing(s("FC202503070001")));
    // QVariant(false) is valid and writes a row that refuses the right; only the empty QVariant
    // leaves the table without a row.
    if (right.isValid())
        insertRow(s("工作人员操作权限"), {{s("操作人员"), op}, {s("系统功能名称"), s("保密信息")},
                                           {s("操作权限"), right.toBool()}});
    CurrentOperator = op;
    ListingDetailPanes panes;
    // This stands for the owner of a listing shown before. Without the right the fill must clear
    // it, or the operator would still read the earlier owner's name.
    panes.Edit22->setText(s("前一个房源"));
    QVERIFY(FillListingDetailPanes(&panes, s("FC202503070001")));
    QCOMPARE(panes.Edit22->text(), sees ? s("李四") : QString());
    QCOMPARE(panes.Edit23->text(), sees ? s("0000-1234") : QString());
    QCOMPARE(panes.Memo2->toPlainText(), sees ? s("钥匙在物业") : QString());
    // The public tab is filled in all four cases, and the fill returns true even when the secret
    // part is withheld.
    QCOMPARE(panes.Edit10->text(), s("阳光花园"));
    CurrentOperator.clear();
}

// No listing is inserted, so the fill returns false and the text set beforehand must survive.
void TestListingDetailPanes::missingListingTouchesNothing()
{
    ListingDetailPanes panes;
    panes.Edit10->setText(s("上一个"));
    QVERIFY(!FillListingDetailPanes(&panes, s("FC209901010001")));
    QCOMPARE(panes.Edit10->text(), s("上一个"));
}

void TestListingDetailPanes::flagBoxesAndEmptying()
{
    insertRow(s("房源信息"), listing(s("FC202503070001")));
    ListingDetailPanes plain;
    QVERIFY(!plain.hasFlagBoxes());
    // isHidden() is asked because the panes are never shown; isVisible() would be false for every
    // child and prove nothing.
    QVERIFY(plain.RentFlag->isHidden());
    QVERIFY(!plain.RentLabel->isHidden());
    QCOMPARE(plain.RentLabel->text(), s("出租价格"));
    QVERIFY(FillListingDetailPanes(&plain, s("FC202503070001")));
    // The listing is for rent, as the flagged panes show below, yet without flag boxes the hidden
    // box stays unticked.
    QVERIFY(!plain.RentFlag->isChecked());

    ListingDetailPanes flagged;
    // The two arguments become the object names of the boxes, so findChild() reaches them by name;
    // the boxes then carry the captions and the labels are hidden.
    flagged.setFlagBoxes(s("CheckBox6"), s("CheckBox7"));
    QCOMPARE(flagged.findChild<QCheckBox *>(s("CheckBox6")), flagged.RentFlag);
    QCOMPARE(flagged.RentFlag->text(), s("出租，价格"));
    QCOMPARE(flagged.SaleFlag->text(), s("出售，价格"));
    QVERIFY(flagged.RentLabel->isHidden());
    QVERIFY(FillListingDetailPanes(&flagged, s("FC202503070001")));
    QVERIFY(flagged.RentFlag->isChecked());
    QVERIFY(!flagged.SaleFlag->isChecked());
    EmptyListingDetailPanes(&flagged);
    QVERIFY(!flagged.RentFlag->isChecked());
    // findChildren() searches recursively, so line edits on both tabs are covered, including ones
    // added later. The memos are not QLineEdit and are checked separately.
    for (QLineEdit *e : flagged.findChildren<QLineEdit *>())
        QVERIFY(e->text().isEmpty());
    QVERIFY(flagged.Memo1->toPlainText().isEmpty());
    QVERIFY(flagged.Memo2->toPlainText().isEmpty());
}

// The panes are widgets and need the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestListingDetailPanes)
#include "tst_listingdetailpanes.moc"
