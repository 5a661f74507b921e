// The signing query: the launcher's 31 days, the keyword and box rules, the
// signed listing's panes and follow-ups (empty for a listing that is gone),
// the contract document, the printed list and the export.
#include "dealsfixture.h"
#include "common/scriptedseam.h"
#include "app/main.h"
#include "app/settings.h"
#include "deals/qycx.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace dealstest;

namespace {

// Finds a control of the query form by object name. The type defaults to QLineEdit, so only other
// kinds of control need a template argument.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(qycxForm, name); }
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
db::Dataset *signings() { return tolvanerDMForm->ADOQ_qycx; }

// Setting the text alone is not taken as a search: the keyword is put in first and the button
// click then applies it.
void search(const QString &keyword)
{
    w("Edit1")->setText(keyword);
    w<QToolButton>("SpeedButton12")->click();
}

// The contract of row r clicked in the grid.
void clickSigning(const QString &contract)
{
    // The row is looked up in the list as it is shown now, so a contract filtered out gives -1.
    // The check then leaves only this helper, and the caller carries on with the test marked as
    // failed.
    const int row = int(contracts().indexOf(contract));
    QVERIFY(row >= 0);
    clickRow(w<ui::DBGrid>("DBGrid1"), row);
}

} // namespace

// Each test gets its own session filled by insertAgency. The form is driven and read inside
// whileOpen, while datasets, opened files, previews and the workbook can be checked after it has
// closed.
class TestSigningQuery : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertAgency); }
    void cleanup() { session.end(); }

    void launcherCoversThirtyOneDays();
    void keywordAndBoxRules();
    void paneFollowsTheSigning_data();
    void paneFollowsTheSigning();
    void firstSigningOfADeletedListingOpensEmpty();
    void openContract();
    void printAndExport();

private:
    // Opens the form through the main window's menu handler, so the launcher's own preparation is
    // part of what is tested. A failed check inside body leaves only body, not the test function.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("qycxForm"), [] { mainForm->N13Click(); }, body);
    }
    querytest::Session session;
    // A reference into session, so it must stay declared after it.
    ScriptedSeam &seam = session.seam;
};

void TestSigningQuery::launcherCoversThirtyOneDays()
{
    whileOpen([] {
        // Both ends count: 5 to 28 February is 24 days, and 7 days of March make 31.
        QCOMPARE(w<ui::TDateEdit>("DateEdit1")->Text(), s("2025-02-05"));
        QCOMPARE(w<ui::TDateEdit>("DateEdit2")->Text(), s("2025-03-07"));
        // kToday2 heads the list, so it is the current signing after opening; other tests here
        // rely on that without clicking it.
        QCOMPARE(contracts(), (QStringList{kToday2, kToday1, kGoneDeal, kFirstDay}));
        QVERIFY(!signings()->filtered());
        auto *grid = w<ui::DBGrid>("DBGrid1");
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->columnWidth(1), 50);
        // The first signing's listing: L2 for sale, no follow-ups.
        QCOMPARE(w("Edit10")->text(), s("翠湖苑"));
        QVERIFY(box("CheckBox4")->isChecked());
        QVERIFY(!box("CheckBox3")->isChecked());
        QVERIFY(followUps().isEmpty());
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        QCOMPARE(w<QTabWidget>("PageControl1")->tabText(2), s("房源跟进信息"));
        // Left behind on purpose: the second opening must start without this tick and this
        // keyword.
        box("CheckBox1")->setChecked(true);
        search(s("x"));
    });
    QVERIFY(!signings()->active() && !signings()->filtered());
    QVERIFY(!tolvanerDMForm->ADOQ_fygj->active());
    whileOpen([] {
        QVERIFY(w("Edit1")->text().isEmpty());
        QVERIFY(!box("CheckBox1")->isChecked());
        // All four signings are back, so nothing of the earlier search survives the closing.
        QCOMPARE(contracts().size(), 4);
    });
}

void TestSigningQuery::keywordAndBoxRules()
{
    whileOpen([] {
        // The checker is handed the keyword box, the button and both check boxes, and its false
        // result becomes a failure here.
        QVERIFY(checkPeriodListRules(signingListUse(w("Edit1"), w<QToolButton>("SpeedButton12"), box("CheckBox1"), box("CheckBox2"))));
    });
}

void TestSigningQuery::paneFollowsTheSigning_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("estate");     // empty: panes empty
    QTest::addColumn<QStringList>("followUps");
    const QStringList l1{s("带客户看房"), s("业主同意降价")};
    // Opening has already filled the panes from kToday2, whose estate is 翠湖苑, so 阳光花园 can appear
    // only if the action refreshed them.
    QTest::newRow("click a signing") << Act([] { clickSigning(kToday1); }) << s("阳光花园") << l1;
    QTest::newRow("keyword") << Act([] { search(s("赵六")); }) << s("阳光花园") << l1;
    QTest::newRow("rent box") << Act([] { box("CheckBox1")->setChecked(true); }) << s("阳光花园") << l1;
    // kToday2 is itself a sale and stays first, so here the panes must keep the listing they had.
    QTest::newRow("sale box") << Act([] { box("CheckBox2")->setChecked(true); }) << s("翠湖苑") << QStringList();
    QTest::newRow("click a deleted listing's signing") << Act([] { clickSigning(kGoneDeal); }) << QString()
                                                       << QStringList();
    // With no current signing the panes must be cleared, not left on the last listing.
    QTest::newRow("nothing found") << Act([] { search(s("无此人")); }) << QString() << QStringList();
}

void TestSigningQuery::paneFollowsTheSigning()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QString, estate);
    QFETCH(QStringList, followUps);
    whileOpen([&] {
        act();
        QCOMPARE(w("Edit10")->text(), estate);
        QCOMPARE(w("Edit22")->text(), estate.isEmpty() ? QString() : s("李四"));
        // Qualified because the fetched column of the same name hides the fixture's function.
        QCOMPARE(dealstest::followUps(), followUps);
        // Checked after the action, so the width must also hold once the list has changed or
        // become empty.
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->columnWidth(6), 512);
    });
}

void TestSigningQuery::firstSigningOfADeletedListingOpensEmpty()
{
    // Dates are stored as yyyy-MM-dd text, which sorts in date order. Removing the two signings of
    // 7 March puts kGoneDeal first, so the form opens on it without a click.
    tolvanerDMForm->mainADOC->exec(s("delete from [签约信息] where [签约日期]>='2025-03-07'"));
    whileOpen([] {
        QCOMPARE(contracts().first(), kGoneDeal);
        QVERIFY(w("Edit10")->text().isEmpty());
        QVERIFY(w("Edit22")->text().isEmpty());
        // The follow-ups stored under its number.
        QCOMPARE(followUps(), QStringList{s("旧房源")});
        // Moving to a signing whose listing still exists must fill the panes again.
        clickSigning(kFirstDay);
        QCOMPARE(w("Edit10")->text(), s("海景湾"));
    });
}

void TestSigningQuery::openContract()
{
    QDir().mkpath(settings::programFolder() + s("contract"));
    // Only kToday1 gets a document; an empty file is enough, as just the opening request is
    // recorded.
    const QString path = QDir::toNativeSeparators(settings::programFolder() + s("contract/") + kToday1 + s(".doc"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString missing = QDir::toNativeSeparators(settings::programFolder() + s("contract/") + kToday2 + s(".doc"));
    whileOpen([&] {
        // Queued before the click that raises it. Nothing has been clicked in the grid yet, so the
        // first press is for kToday2, which has no file.
        seam.expectMessage(s("没有找到") + missing + s("这个合同文件！"), ui::MsgIcon::Exclamation, ui::MsgResult::Ok,
                           s("提示信息"));
        w<QToolButton>("SpeedButton1")->click();
        clickSigning(kToday1);
        w<QToolButton>("SpeedButton1")->click();
        // An empty list opens nothing.
        search(s("无此人"));
        w<QToolButton>("SpeedButton1")->click();
    });
    // Three presses, one URL: neither the absent file nor the empty list led to an opening.
    QCOMPARE(seam.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(path)});
}

void TestSigningQuery::printAndExport()
{
    const QString xlsx = session.program->path() + s("签约.xlsx");
    whileOpen([&] {
        // The sale box leaves kToday2 and kFirstDay, hence the count of 2 in the print and
        // kToday1's absence from both outputs.
        box("CheckBox2")->setChecked(true);
        // Typed without the leading zero; the printed period repeats the text as typed.
        w<ui::TDateEdit>("DateEdit2")->setText(s("2025-3-31"));
        w<QToolButton>("SpeedButton3")->click();
        // The file name must be queued first, because the export asks for it during the click.
        seam.answerSaveFile(xlsx);
        w<QToolButton>("SpeedButton2")->click();
    });
    const QStringList previews = listingstest::takePreviews();
    QCOMPARE(previews.size(), 1);
    for (const char *t : {"签约信息", "签约日期：2025-02-05 至 2025-3-31", "记录数：2"})
        QVERIFY2(previews[0].contains(s(t)), t);
    QVERIFY(!previews[0].contains(s("成交信息")));
    QVERIFY(!previews[0].contains(kToday1));
    const QString book = listingstest::workbookTexts(xlsx);
    QVERIFY(book.contains(kToday2) && book.contains(kFirstDay));
    QVERIFY(!book.contains(kToday1));
}

QTEST_MAIN(TestSigningQuery)
#include "tst_qycx.moc"
