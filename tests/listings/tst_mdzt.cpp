// Shop-window posters: the opening period and district tree, the narrowing
// by district, boxes and quick search, the list print, and the rent and
// sale poster runs read back from their PDF.
#include "listingwindows.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "report/reportfixture.h"
#include "app/main.h"
#include "listings/fyxxreport.h"
#include "listings/mdzt.h"
#include "listings/mdztreport.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace listingstest;

namespace {

// Finds a control of the poster window by its object name. QLineEdit is the default type, so
// w("Edit1") needs no template argument, while other controls name theirs, as in
// w<QToolButton>("SpeedButton3").
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(mdztForm, name); }
QCheckBox *box(const char *name) { return w<QCheckBox>(name); }
// The checks on rows and their order read this dataset and not the grid, so they also see columns
// the grid hides.
db::Dataset *list() { return tolvanerDMForm->ADOQ_mdzt; }

// Today is 2025-03-07; oldest registration first: P3 西城区 for rent at 800
// and for sale at 90, 30 days ago; P2 东城区 for sale at 150; P1 东城区 for
// rent at 2000, owner 王五, today. Not listed: P4 (31 days ago), P5
// (已经成交).
const QString kP1 = QStringLiteral("FC202503070001");
const QString kP2 = QStringLiteral("FC202503010001");
// Registered on the first day of the opening period: 2025-03-07 less 30 days is 2025-02-05.
const QString kP3 = QStringLiteral("FC202502050001");
// One day before the period, so it must stay out until the start date is moved back.
const QString kP4 = QStringLiteral("FC202502040001");
// Inside the period, so only its state can keep it off the list.
const QString kP5 = QStringLiteral("FC202503050001");

// Handed to startWith() as the rows to begin with. P3 carries both prices, 800 for rent and 90 for
// sale, so that a run printing the wrong one shows up.
void insertListings()
{
    insertRow(s("房源信息"), listing(kP1, {{s("业主姓名"), s("王五")}, {s("物业名称"), s("金色家园")}}));
    insertRow(s("房源信息"), listing(kP2, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 150.0}}));
    insertRow(s("房源信息"), listing(kP3, {{s("出租价格"), 800.0}, {s("出售"), true}, {s("出售价格(万元)"), 90.0},
                                           {s("所处区域"), s("西城区")}}));
    insertRow(s("房源信息"), listing(kP4));
    insertRow(s("房源信息"), listing(kP5, {{s("当前状态"), s("已经成交")}}));
}

// Runs body while the poster window is open. The expectation has to be set before the menu click,
// because the click is what opens the dialog. Once this returns the window is closed, so a caller
// can check what closing leaves behind. A failing QCOMPARE in body leaves only body, and the test
// function goes on after it.
void whileOpen(ScriptedSeam &seam, const std::function<void()> &body)
{
    seam.expectModal(s("mdztForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N11Click();
}

// Acts as a user's click on a tree entry. The match is recursive because the districts are
// children of the root entry. setCurrentItem() alone does not send itemClicked, so the signal is
// emitted by hand.
void clickDistrict(const QString &name)
{
    QTreeWidget *tree = w<QTreeWidget>("TreeView1");
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
    emit tree->itemClicked(found.first(), 0);
}

// The poster run's pages, their texts, and the text read back from its PDF.
struct Run {
    QStringList texts;
    QString pdf;
    // Stays 0 when there was not exactly one output or the export failed, so comparing it with 1
    // also proves that the PDF was written.
    int pages = 0;
};

// Collects the one report printed since the last call. With no output, or more than one, the Run
// comes back empty and the caller's counts fail. A second run in the same folder writes to the
// same PDF name, so a Run keeps the text and not the path.
Run takeRun(const QString &folder)
{
    Run run;
    const auto outputs = takePreviewOutputs();
    if (outputs.size() != 1)
        return run;
    for (const auto &page : outputs[0]->pages)
        run.texts << page.texts();
    const QString file = folder + s("posters.pdf");
    if (report::exportPdf(*outputs[0], file)) {
        run.pdf = reporttest::pdfText(file);
        run.pages = reporttest::pdfPages(file);
    }
    return run;
}

} // namespace

// Each test starts its own program folder with the five listings, logs in and works inside
// whileOpen(). VERIFY_SEAM comes last, after the windows have closed.
class TestPosters : public QObject {
    Q_OBJECT
private slots:
    // The opening period and the age of the listings hang on today's date, so the clock is fixed
    // before the program starts.
    void init() { db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0))); }
    void cleanup()
    {
        // Takes away outputs that a failed test left behind; otherwise takeRun() in the next test
        // would find more than one and return an empty Run.
        takePreviewOutputs();
        db::Clock::setNow(QDateTime());
    }

    void openingListsThePeriod();
    void narrowing();
    void posterRuns();
    void posterTextsNeverOverlap_data();
    void posterTextsNeverOverlap();
    void emptyRunPreviewsOnePage();
};

// Opens the window twice. The first showing ends with a box ticked and a search text typed, and
// the second must show neither of them, nor a filter.
void TestPosters::openingListsThePeriod()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileOpen(seam, [] {
        QCOMPARE(w<ui::TDateEdit>("DateEdit1")->Text(), s("2025-02-05"));
        QCOMPARE(w<ui::TDateEdit>("DateEdit2")->Text(), s("2025-03-07"));
        QCOMPARE(numbers(list()), (QStringList{kP3, kP2, kP1}));
        QTreeWidget *tree = w<QTreeWidget>("TreeView1");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), s("所有区域"));
        QCOMPARE(root->childCount(), 7);
        QCOMPARE(root->child(0)->text(0), s("东城区"));
        QVERIFY(root->isExpanded());
        auto *grid = w<ui::DBGrid>("DBGrid1");
        QCOMPARE(grid->columnWidth(11), 200);
        // The owner's name is in the dataset but not on view; the quick search in narrowing()
        // relies on its being there.
        QVERIFY(grid->isColumnHidden(list()->fieldIndex(s("业主姓名"))));
        box("CheckBox1")->setChecked(true);
        w("Edit1")->setText(s("王五"));
    });
    QVERIFY(!list()->active());
    whileOpen(seam, [] {
        QVERIFY(!box("CheckBox1")->isChecked());
        QVERIFY(w("Edit1")->text().isEmpty());
        QVERIFY(!list()->filtered());
    });
    VERIFY_SEAM(seam);
}

void TestPosters::narrowing()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    const QString book = program.path() + s("posters.xlsx");
    whileOpen(seam, [&] {
        box("CheckBox1")->setChecked(true);
        QCOMPARE(numbers(list()), (QStringList{kP3, kP1}));
        // A district shows all its listings while the box stays ticked.
        clickDistrict(s("东城区"));
        // P2 is not for rent, yet it appears: the district replaces the box's filter and is not
        // combined with it.
        QCOMPARE(numbers(list()), (QStringList{kP2, kP1}));
        QVERIFY(box("CheckBox1")->isChecked());
        clickDistrict(s("所有区域"));
        QCOMPARE(numbers(list()), (QStringList{kP3, kP2, kP1}));
        // The box is still ticked here, and setting a ticked box to ticked sends no signal. It is
        // cleared first so that the next line really filters again.
        box("CheckBox1")->setChecked(false);
        box("CheckBox1")->setChecked(true);
        box("CheckBox2")->setChecked(true);
        // Ticking one box clears the other. P3 and P2, the listings for sale, remain.
        QVERIFY(!box("CheckBox1")->isChecked());
        QCOMPARE(numbers(list()), (QStringList{kP3, kP2}));
        box("CheckBox2")->setChecked(false);
        QCOMPARE(numbers(list()), (QStringList{kP3, kP2, kP1}));
        // The quick search reads the period again and searches hidden
        // columns too.
        w("Edit1")->setText(s(" 王五 "));
        // The blanks around the name must not count, since P1 is found by its owner 王五.
        w<QToolButton>("SpeedButton5")->click();
        QCOMPARE(numbers(list()), QStringList{kP1});
        // Moving the start back one day lets in P4. The list is read again by the button, and the
        // emptied search box must also lift the filter left from 王五.
        w<ui::TDateEdit>("DateEdit1")->setText(s("2025-02-04"));
        w("Edit1")->clear();
        w<QToolButton>("SpeedButton5")->click();
        QCOMPARE(numbers(list()), (QStringList{kP4, kP3, kP2, kP1}));
        QVERIFY(!list()->filtered());
        // 打印列表 prints the rows shown.
        clickDistrict(s("西城区"));
        w<QToolButton>("SpeedButton2")->click();
        QCOMPARE(fyxxreportForm->QRLabel10->caption, s("记录数：1"));
        const QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].contains(kP3));
        // 导出 writes the rows shown.
        seam.answerSaveFile(book);
        press(mdztForm, "SpeedButton1");
        const QString texts = workbookTexts(book);
        // P1 lies in 东城区 and is missing from the workbook because the district chosen above still
        // narrows the rows.
        QVERIFY(texts.contains(kP3) && !texts.contains(kP1));
    });
    VERIFY_SEAM(seam);
}

// Prints the rent posters and then the sale posters in one showing, so the second run must undo
// the boxes and rows of the first.
void TestPosters::posterRuns()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        // Narrows to 东城区 first. The rent run must drop this again, or P3 in 西城区 would get no
        // poster.
        clickDistrict(s("东城区"));
        w<QToolButton>("SpeedButton3")->click();
        Run rent = takeRun(program.path());
        QVERIFY(box("CheckBox1")->isChecked());
        QVERIFY(!box("CheckBox2")->isChecked());
        QCOMPARE(numbers(list()), (QStringList{kP3, kP1}));
        // Two listings are for rent, and each poster bears the heading, unit, agency name and
        // telephone once, which makes 2 of each.
        QCOMPARE(rent.texts.count(s("出    租")), 2);
        QCOMPARE(rent.texts.count(s("(元/月)")), 2);
        QCOMPARE(rent.texts.count(s("示范房产中介有限公司")), 2);
        QCOMPARE(rent.texts.count(s("0000-86001234")), 2);
        QVERIFY(rent.texts.contains(s("800")));
        QVERIFY(rent.texts.contains(s("2000")));
        // P3's sale price. The list compares whole texts, so digits 90 inside a longer text would
        // not count.
        QVERIFY(!rent.texts.contains(s("90")));
        QVERIFY(!rent.texts.contains(s("出    售")));
        QCOMPARE(rent.pages, 1);
        QCOMPARE(reporttest::count(rent.pdf, s("(元/月)")), 2);
        QCOMPARE(reporttest::count(rent.pdf, s("示范房产中介有限公司")), 2);
        QVERIFY(reporttest::has(rent.pdf, s("0000-86001234")));
        QVERIFY(reporttest::has(rent.pdf, s("2000")));
        // The text layer holds the ideographs printed, not look-alike radicals.
        for (const char *text : {"金色家园", "平米", "元/月"})
            QVERIFY2(rent.pdf.contains(s(text)), text);

        // The agency as stored when the sale run prints.
        program.exec(s("update [用户信息] set [公司名称]='新公司',[公司电话]='0000-1111'"));
        w<QToolButton>("SpeedButton4")->click();
        Run sale = takeRun(program.path());
        QVERIFY(!box("CheckBox1")->isChecked());
        QVERIFY(box("CheckBox2")->isChecked());
        QCOMPARE(numbers(list()), (QStringList{kP3, kP2}));
        QCOMPARE(sale.texts.count(s("出    售")), 2);
        QCOMPARE(sale.texts.count(s("(万元)")), 2);
        QCOMPARE(sale.texts.count(s("新公司")), 2);
        QVERIFY(sale.texts.contains(s("90")));
        // P2's price. P3 gives the 90, and its rent of 800 must be absent.
        QVERIFY(sale.texts.contains(s("150")));
        QVERIFY(!sale.texts.contains(s("800")));
        QVERIFY(!sale.texts.contains(s("示范房产中介有限公司")));
        QCOMPARE(reporttest::count(sale.pdf, s("(万元)")), 2);
        QVERIFY(reporttest::has(sale.pdf, s("新公司")));
        QVERIFY(reporttest::has(sale.pdf, s("0000-1111")));
        QVERIFY(reporttest::has(sale.pdf, s("150")));
    });
    VERIFY_SEAM(seam);
}

void TestPosters::posterTextsNeverOverlap_data()
{
    QTest::addColumn<QString>("name");  // empty: the shipped one
    QTest::newRow("shipped name") << QString();
    QTest::newRow("20 characters") << s("北京东城区阳光花园房地产经纪服务有限公司");
    QTest::newRow("30 characters") << s("北京市东城区阳光花园房地产经纪服务有限责任公司第一分店");
}

// Checks the layout twice for each agency name: on the text boxes of the prepared page, then on
// the word boxes read back from the PDF.
void TestPosters::posterTextsNeverOverlap()
{
    QFETCH(QString, name);
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    // The row with an empty name leaves the database alone and takes the shipped name only for
    // comparing.
    if (!name.isEmpty())
        program.exec(s("update [用户信息] set [公司名称]=:n"), {{s("n"), name}});
    else
        name = s("示范房产中介有限公司");
    QVERIFY(name.size() >= 10);
    whileOpen(seam, [&] {
        w<QToolButton>("SpeedButton3")->click();
        const auto outputs = takePreviewOutputs();
        QCOMPARE(int(outputs.size()), 1);
        // The list below holds pointers into this page, so outputs has to outlive it.
        const report::PreparedPage &page = outputs[0]->pages.at(0);
        // The preview's text boxes.
        QList<const report::PageItem *> texts;
        for (const report::PageItem &item : page.items)
            if (item.kind == report::PageItem::Text)
                texts << &item;
        // No text below 6 points; the agency name, on one line or more,
        // ends before the telephone that follows it.
        for (const report::PageItem *t : std::as_const(texts)) {
            // A font sized in pixels reports no positive point size. Its pixels are then converted
            // at kDpi pixels and 72 points to the inch.
            const double pt = t->font.pointSizeF() > 0 ? t->font.pointSizeF()
                                                       : t->font.pixelSize() * 72.0 / report::kDpi;
            QVERIFY2(pt >= 6, qPrintable(t->text + s(": %1 pt").arg(pt)));
        }
        const QString phone = s("0000-86001234");
        QString printed;  // the name's lines, in order
        int phones = 0;
        for (const report::PageItem *p : std::as_const(texts)) {
            if (p->text != phone)
                continue;
            ++phones;
            // The lines at the telephone's left, on its line and below it.
            for (const report::PageItem *t : std::as_const(texts)) {
                // Picks the texts that start in a strip left of the telephone. For a telephone at
                // left 500, top 200, that means a left edge from 370 to just under 500 and a top
                // from 190 to 240.
                if (t == p || t->rect.top() < p->rect.top() - 10 || t->rect.top() > p->rect.top() + 40
                    || t->rect.left() >= p->rect.left() || t->rect.left() < p->rect.left() - 130)
                    continue;
                // Joins the lines without a separator and in the page's item order, so a wrapped
                // name reads whole again only if its lines are stored from top to bottom.
                printed += t->text;
                QVERIFY2(t->rect.right() <= p->rect.left(), qPrintable(t->text));
            }
        }
        QCOMPARE(phones, 2);
        // Once for each of the two posters. A lost character, or a foreign text in the strip,
        // breaks the equality.
        QCOMPARE(printed, name + name);
        // The words read back from the PDF.
        const QString file = program.path() + s("posters.pdf");
        QVERIFY(report::exportPdf(*outputs[0], file));
        // A longer name may be split over lines and then need not be one piece in the PDF's text,
        // so only the short name is counted.
        if (name.size() <= 10)
            QCOMPARE(reporttest::count(reporttest::pdfText(file), name), 2);
        const QList<reporttest::Word> words = reporttest::pdfWords(file);
        // Without this, a PDF giving no words would pass the pair check below untested.
        QVERIFY(words.size() > 20);
        // Compares each pair of words once. The first box is shrunk by 0.5 on every side, so boxes
        // that merely touch are no overlap.
        for (int i = 0; i < words.size(); ++i)
            for (int j = i + 1; j < words.size(); ++j)
                QVERIFY2(!words[i].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[j].box),
                         qPrintable(words[i].text + s(" / ") + words[j].text));
    });
    VERIFY_SEAM(seam);
}

void TestPosters::emptyRunPreviewsOnePage()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWith(program, insertListings));
    QVERIFY(program.login());
    whileOpen(seam, [&] {
        // The start now lies after the end of 2025-03-07, so the period can hold no listing.
        w<ui::TDateEdit>("DateEdit1")->setText(s("2030-01-01"));
        w<QToolButton>("SpeedButton5")->click();
        QCOMPARE(list()->recordCount(), 0);
        w<QToolButton>("SpeedButton3")->click();
        const Run run = takeRun(program.path());
        // A run without rows still gives a page to preview, but no poster heading on it.
        QCOMPARE(run.pages, 1);
        QVERIFY(!run.texts.contains(s("出    租")));
    });
    VERIFY_SEAM(seam);
}

QTEST_MAIN(TestPosters)
#include "tst_mdzt.moc"
