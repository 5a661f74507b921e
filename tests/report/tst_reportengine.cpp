// The report engine: bands over a dataset through its filter, pagination,
// element geometry, expressions, and PDF output read back with poppler.
#include "report/reportlayout.h"
#include "reportfixture.h"
#include <QDate>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

using namespace report;

namespace {

using reporttest::ListLayout;

// Gives -1 for a missing text, which would count as "before". The caller has already checked that
// the head is on the page exactly once, so that case doesn't arise there.
int indexOf(const QStringList &l, const QString &s) { return l.indexOf(s); }

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT

private slots:
    // The faces the layouts name map to installed faces that hold Chinese,
    // for reports and, once substituted, for every QFont of the program.
    void fonts()
    {
        for (const QString &family : {QStringLiteral("宋体"), QStringLiteral("华文中宋"), QStringLiteral("黑体")}) {
            const QString face = nearestFamily(family);
            QVERIFY2(QFontDatabase::hasFamily(face), qPrintable(family + QLatin1String(" -> ") + face));
            // An installed face isn't enough: the glyph itself must be in the font, or the text
            // would print in some fallback face or as boxes.
            QVERIFY(QFontMetricsF(resolveFont(layoutFont(family, 9))).inFont(QChar(0x623F)));  // 房
        }
        // Installed only after the direct lookups above, so those are tested without its help. It
        // stays in force for the tests that follow.
        installFontSubstitutions();
        // QFontInfo reports the face really chosen, while QFont would just repeat the name asked
        // for.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("宋体"))).family(), nearestFamily(QStringLiteral("宋体")));
    }

    // Title on page 1 only, heads on every page, each row once in order, the
    // summary once after the last row, nothing below the printable area.
    void pagination_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // A4 less 2 x 10 mm is 1046.9 px: page 1 holds 40 + 25 + 39 x 25.
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        // 40 + 25 + 38 x 25 is 1015 px, and the summary of 25 brings it to 1040, within 1046.9.
        QTest::newRow("summary fits") << 38 << 1;
        // 39 rows already reach 1040, so the summary would end at 1065 and goes to a second page
        // that has heads but no rows.
        QTest::newRow("summary moves") << 39 << 2;
        // Later pages lack the title and hold 25 + 40 x 25 = 1025 px, so 100 rows split into 39,
        // 40 and 21.
        QTest::newRow("long") << 100 << 3;
    }
    void pagination()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        reporttest::ListDb db(rows);
        ListLayout l(db.ds);
        // The caption is set before prepare(), which copies the texts into the pages.
        l.count->caption = QStringLiteral("记录数：") + QString::number(db.ds->recordCount());
        const PreparedReportPtr out = l.rep.prepare();
        QCOMPARE(out->pageCount(), pages);
        // Items are placed in paper coordinates with the margin included, so the limit is the
        // paper height less the 10 mm bottom margin.
        const double bottom = l.rep.paperSize().height() - mmToPx(10);
        // The number of the row expected next, carried across pages so that a row lost or repeated
        // at a page break is caught. next - 1 is then the last row printed; with no rows that is
        // R000, which is on no page, and the order check is skipped.
        int next = 1;
        for (int p = 0; p < out->pageCount(); ++p) {
            const QStringList t = out->pages[size_t(p)].texts();
            QCOMPARE(t.count(QStringLiteral("列表标题")), p == 0 ? 1 : 0);
            QCOMPARE(t.count(QStringLiteral("头编号")), 1);
            const bool last = p == out->pageCount() - 1;
            QCOMPARE(t.count(QStringLiteral("记录数：%1").arg(rows)), last ? 1 : 0);
            // Cells of the number column are told by their leading R and are padded to three
            // digits, as in R001.
            for (const QString &s : t)
                if (s.startsWith(QLatin1Char('R')))
                    QCOMPARE(s, QStringLiteral("R%1").arg(next++, 3, 10, QLatin1Char('0')));
            // The 0.01 allows for rounding in the sums of millimetre and pixel sizes.
            for (const PageItem &i : out->pages[size_t(p)].items)
                QVERIFY2(i.rect.bottom() <= bottom + 0.01, qPrintable(i.text));
            // Heads come before the rows on every page.
            if (t.contains(QStringLiteral("R%1").arg(next - 1, 3, 10, QLatin1Char('0'))))
                QVERIFY(indexOf(t, QStringLiteral("头编号")) < indexOf(t, QStringLiteral("R%1").arg(next - 1, 3, 10, QLatin1Char('0'))));
        }
        // Catches rows missing at the end, which the comparisons inside the loop can't see.
        QCOMPARE(next, rows + 1);
    }

    // The report walks the rows the filter lets through, in the dataset's order.
    void followsFilterAndOrder()
    {
        reporttest::ListDb db(12);
        db.ds->setCommandText(QStringLiteral("select * from [列表] order by [编号] desc"));
        db.ds->open();
        // The quantity is the row number modulo 10, so of 12 rows only 8 and 9 reach 8; rows 10 to
        // 12 have 0 to 2. The descending query then puts R009 first.
        db.ds->setFilter(QStringLiteral("[数量]>=8"));
        db.ds->setFiltered(true);
        ListLayout l(db.ds);
        const QStringList t = l.rep.prepare()->pages[0].texts();
        QStringList ids;
        for (const QString &s : t)
            if (s.startsWith(QLatin1Char('R')))
                ids << s;
        QCOMPARE(ids, (QStringList{QStringLiteral("R009"), QStringLiteral("R008")}));
        // Values print in their column's default display form.
        QVERIFY(t.contains(QStringLiteral("13.5")));
        // The amount is 1.5 times the row number: 13.5 for row 9 and 12 for row 8, with no
        // trailing decimals.
        QVERIFY(t.contains(QStringLiteral("12")));
    }

    // Elements sit at their band position plus the page margins; a band of
    // 25 below a title of 40 starts at 40.
    void geometry()
    {
        reporttest::ListDb db(1);
        ListLayout l(db.ds);
        // The order is left, top, right, bottom. Side margins that differ from the top one make a
        // swap of the two directions visible.
        l.rep.page.marginsMm = QMarginsF(20, 10, 20, 10);
        l.count->caption = QStringLiteral("记录数：1");
        const PreparedReportPtr out = l.rep.prepare();
        const PreparedPage &page = out->pages[0];
        const double mx = mmToPx(20), my = mmToPx(10);
        // The band takes the A4 width of 210 mm less both side margins.
        QCOMPARE(l.rep.bandWidth(), mmToPx(210 - 40));
        bool cell = false, label = false, title = false;
        for (const PageItem &i : page.items) {
            // The first detail row starts at 65, below the title of 40 and the heads of 25; the
            // second column starts at 100. Comparison is fuzzy because the margins are converted
            // from millimetres.
            if (i.kind == PageItem::Rectangle && qFuzzyCompare(i.rect.top(), my + 65) && qFuzzyCompare(i.rect.left(), mx + 100)) {
                QCOMPARE(i.rect.size(), QSizeF(100, 25));
                cell = true;
            }
            if (i.text == QStringLiteral("记录数：1")) {
                // The summary band starts at 90, after one row of 25, and the label sits 26 across
                // and 8 down within it.
                QCOMPARE(i.rect.topLeft(), QPointF(mx + 26, my + 90 + 8));
                // This label is clipped to its whole band, unlike the fixed-size label in
                // wrapAndClip, which is clipped to its own box.
                QCOMPARE(i.clip, QRectF(mx, my + 90, l.rep.bandWidth(), 25));
                label = true;
            }
            if (i.text == QStringLiteral("列表标题")) {
                // The title is centred by its alignment over a box as wide as the band, so its
                // left edge is the margin and not the start of the text.
                QCOMPARE(i.rect.left(), mx);
                QCOMPARE(i.rect.width(), l.rep.bandWidth());
                QVERIFY(i.alignment & Qt::AlignHCenter);
                QVERIFY(i.font.bold());
                QCOMPARE(i.font.pointSizeF(), 16.0);
                title = true;
            }
        }
        // The comparisons above run only for items that were found; without these flags a missing
        // item would pass unnoticed.
        QVERIFY(cell && label && title);
    }

    // A fixed-width wrapped text breaks into lines; lines outside the band
    // are dropped and the rest clipped to the element's box.
    void wrapAndClip()
    {
        reporttest::ListDb db(0);
        Report rep;
        Band *b = rep.addBand(BandType::Title, 30);
        Label *l = b->addLabel(QStringLiteral("L"), 10, 2, QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
        // The fixed width and height below count only with auto-sizing off. The box starts at 2
        // and is 28 high, so it ends exactly at the band's 30.
        l->autoSize = false;
        l->wordWrap = true;
        l->width = 60;
        l->height = 28;
        const PreparedReportPtr out = rep.prepare();
        const PreparedPage &page = out->pages[0];
        // Two or more items show that the text was broken, as each line becomes an item of its
        // own.
        QVERIFY(page.items.size() >= 2);
        QString joined;
        for (const PageItem &i : page.items) {
            QCOMPARE(i.clip, QRectF(mmToPx(10) + 10, mmToPx(10) + 2, 60, 28));
            joined += i.text;
        }
        // Dropped lines leave only the beginning of the text, so the joined lines must be a prefix
        // of it: nothing lost or reordered between lines.
        QVERIFY(QStringLiteral("一二三四五六七八九十一二三四五六七八九十").startsWith(joined));
    }

    // An autosized text held to a width keeps its size when it fits and is
    // set smaller, on its one line and its baseline, when it does not; never
    // below 6 points: a text that does not fit one line there takes the lines
    // it may (the largest size at which it fits them), else the lines it needs
    // at 6 points.
    void fitWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fitLines");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<int>("lines");
        const QString ten = QStringLiteral("示范房产中介有限公司");
        const QString twenty = QStringLiteral("北京东城区阳光花园房地产经纪服务有限公司");
        QTest::newRow("fits") << QStringLiteral("公司") << 1 << false << 1;
        QTest::newRow("10 characters") << ten << 1 << true << 1;
        QTest::newRow("10 characters, two lines allowed") << ten << 2 << true << 1;
        QTest::newRow("20 characters, one line allowed") << twenty << 1 << true << 2;
        QTest::newRow("20 characters, two lines allowed") << twenty << 2 << true << 2;
    }
    void fitWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, fitLines);
        QFETCH(bool, smaller);
        QFETCH(int, lines);
        reporttest::ListDb db(0);
        Report rep;
        Band *b = rep.addBand(BandType::Title, 60);
        Label *l = b->addLabel(QStringLiteral("L"), 320, 4, text);
        l->font = layoutFont(QStringLiteral("宋体"), 12);
        l->fitWidth = 112;
        l->fitLines = fitLines;
        const PreparedReportPtr out = rep.prepare();
        const PreparedPage &page = out->pages[0];
        QCOMPARE(int(page.items.size()), lines);
        QString joined;
        for (const PageItem &item : page.items) {
            joined += item.text;
            QVERIFY2(item.rect.width() <= 112, qPrintable(QString::number(item.rect.width())));
            QCOMPARE(QFontMetricsF(item.font).horizontalAdvance(item.text) <= 112, true);
            QVERIFY2(item.font.pointSizeF() >= 6, qPrintable(QString::number(item.font.pointSizeF())));
        }
        QCOMPARE(joined, text);
        const PageItem &item = page.items[0];
        const QFont full = resolveFont(*l->font);
        QCOMPARE(item.font.pointSizeF() < full.pointSizeF(), smaller);
        // The first line on the baseline of the full size.
        const double baseline = item.rect.top() + QFontMetricsF(item.font).ascent();
        QVERIFY2(qAbs(baseline - (mmToPx(10) + 4 + QFontMetricsF(full).ascent())) < 1, qPrintable(QString::number(baseline)));
        // Two lines allowed: the larger size of the two.
        if (fitLines == 2 && lines == 2)
            QVERIFY2(item.font.pointSizeF() > 6, qPrintable(QString::number(item.font.pointSizeF())));
    }

    // Expressions: counts, sums over the rows printed so far, page numbers.
    void expressions()
    {
        reporttest::ListDb db(100);
        ListLayout l(db.ds);
        Band *summary = l.rep.band(BandType::Summary);
        // Adding a number to a string joins them, giving 共100条 here.
        summary->addExpr(QStringLiteral("E1"), 100, 8, QStringLiteral("'共' + COUNT + '条'"));
        // A field may be written with or without brackets; the two sums cover both forms.
        summary->addExpr(QStringLiteral("E2"), 200, 8, QStringLiteral("SUM([数量])"));
        summary->addExpr(QStringLiteral("E3"), 250, 8, QStringLiteral("SUM(金额)"));
        Band *foot = l.rep.addBand(BandType::PageFooter, 20);
        // The total is known only once all pages are laid out, yet page 1 has to show it too.
        foot->addExpr(QStringLiteral("F1"), 0, 0, QStringLiteral("'第' + PAGENUMBER + '页/共' + PAGECOUNT + '页'"));
        // In a footer COUNT is a running value: the rows printed up to the end of that page.
        foot->addExpr(QStringLiteral("F2"), 300, 0, QStringLiteral("'累计' + COUNT"));
        // Added last but expected first on the page, so the band's type sets its place and not the
        // order of adding.
        Band *head = l.rep.addBand(BandType::PageHeader, 20);
        head->addExpr(QStringLiteral("P1"), 0, 0, QStringLiteral("DATE"));
        const PreparedReportPtr out = l.rep.prepare();
        QVERIFY(out->pageCount() >= 3);
        // The expected sums are worked out from the rule behind the rows: quantities n % 10 add up
        // to 450 and amounts 1.5 n to 7575.
        int qty = 0;
        double amount = 0;
        for (int n = 1; n <= 100; ++n) {
            qty += n % 10;
            amount += n * 1.5;
        }
        int prev = 0;
        for (int p = 0; p < out->pageCount(); ++p) {
            const QStringList t = out->pages[size_t(p)].texts();
            QVERIFY(t.contains(QStringLiteral("第%1页/共%2页").arg(p + 1).arg(out->pageCount())));
            QVERIFY(t.contains(db::Value(QDate::currentDate()).displayText()));
            QCOMPARE(t.first(), db::Value(QDate::currentDate()).displayText());  // page header on top
            // Stays -1 if a page has no running count, which then fails the check against prev.
            int printed = -1;
            for (const QString &s : t)
                if (s.startsWith(QStringLiteral("累计")))
                    printed = s.mid(2).toInt();
            // Strictly greater, so each page must add at least one row.
            QVERIFY(printed > prev);
            prev = printed;
        }
        QCOMPARE(prev, 100);
        const QStringList last = out->pages.back().texts();
        QVERIFY(last.contains(QStringLiteral("共100条")));
        QVERIFY(last.contains(QString::number(qty)));
        QVERIFY(last.contains(db::Value(amount).displayText()));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("expression");
        // An empty expression or field means that nothing is added, so each row breaks just one
        // thing.
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("closeDataset");
        // The closing parenthesis is missing.
        QTest::newRow("malformed expression") << QStringLiteral("SUM([金额]") << QString() << false;
        QTest::newRow("unknown function") << QStringLiteral("FOO(1)") << QString() << false;
        QTest::newRow("unknown field") << QString() << QStringLiteral("无此列") << false;
        QTest::newRow("closed dataset") << QString() << QString() << true;
    }
    void failures()
    {
        QFETCH(QString, expression);
        QFETCH(QString, field);
        QFETCH(bool, closeDataset);
        reporttest::ListDb db(3);
        ListLayout l(db.ds);
        if (!expression.isEmpty())
            l.rep.band(BandType::Summary)->addExpr(QStringLiteral("X"), 0, 0, expression);
        if (!field.isEmpty())
            l.rep.band(BandType::Detail)->addDBText(QStringLiteral("X"), 0, 0, field);
        // Closed after the layout was built on it, so the error has to come from the run itself.
        if (closeDataset)
            db.ds->close();
        bool handed = false;
        l.rep.onPreview = [&](PreparedReportPtr) { handed = true; };
        // The error must come out of preview() before the hook is called, so no window could open
        // on a half-made report.
        QVERIFY_THROWS_EXCEPTION(db::Error, l.rep.preview());
        QVERIFY(!handed);
    }

    // An empty dataset prints its bands, unless the layout says otherwise.
    void printIfEmpty()
    {
        reporttest::ListDb db(0);
        ListLayout l(db.ds);
        QCOMPARE(l.rep.prepare()->pageCount(), 1);
        // With this off the result is still a report, only with no pages, so callers must be ready
        // for a count of 0. The same report is prepared twice, with the flag read anew each time.
        l.rep.printIfEmpty = false;
        QCOMPARE(l.rep.prepare()->pageCount(), 0);
    }

    // The pages on paper: a PDF of A4 pages whose Chinese texts read back.
    void pdfReadBack()
    {
        reporttest::ListDb db(100);
        ListLayout l(db.ds);
        l.count->caption = QStringLiteral("记录数：100");
        const PreparedReportPtr out = l.rep.prepare();
        const QString pdf = db.file(QStringLiteral("list.pdf"));
        QVERIFY(exportPdf(*out, pdf));
        // The page count is read from the file and compared with the prepared one, so a blank or
        // missing page shows.
        QCOMPARE(reporttest::pdfPages(pdf), out->pageCount());
        const QString info = reporttest::run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QLatin1String("595 x 842")), qPrintable(info));  // A4 in points
        const QString p1 = reporttest::pdfText(pdf, 1);
        QVERIFY2(reporttest::has(p1, QStringLiteral("列表标题")), qPrintable(p1));
        QVERIFY(reporttest::has(p1, QStringLiteral("头名称")));
        QVERIFY(reporttest::has(p1, QStringLiteral("头金额")));
        QVERIFY(reporttest::has(p1, QStringLiteral("R001")));
        QVERIFY(reporttest::has(p1, QStringLiteral("名称1 ")));
        // Page 3 begins at row 80, so it has heads, the last row and the count line but no title.
        const QString p3 = reporttest::pdfText(pdf, 3);
        QVERIFY(!reporttest::has(p3, QStringLiteral("列表标题")));
        QVERIFY(reporttest::has(p3, QStringLiteral("头名称")));
        QVERIFY2(reporttest::has(p3, QStringLiteral("R100")), qPrintable(p3));
        QVERIFY(reporttest::has(p3, QStringLiteral("记录数：100")));
        QVERIFY(!reporttest::has(reporttest::pdfText(pdf, 2), QStringLiteral("记录数")));
        // The fonts are embedded.
        QString fonts;
        // The font list is passed along so that a failure message can show which face was left
        // out.
        QVERIFY2(reporttest::fontsEmbedded(pdf, &fonts), qPrintable(fonts));
    }

    // Every family the layouts name writes the characters it prints into
    // the PDF's text layer: ideographs, not the look-alike Kangxi radicals
    // (月 not ⽉, 金 not ⾦).
    void pdfTextLayerHoldsThePrintedCharacters_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *f : {"宋体", "华文中宋", "黑体", "仿宋_GB2312", "楷体_GB2312", "微软雅黑"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void pdfTextLayerHoldsThePrintedCharacters()
    {
        QFETCH(QString, family);
        reporttest::ListDb db(1);
        ListLayout l(db.ds);
        const QString text = QStringLiteral("金色家园 75平米 2000元/月 大一户面 面积");
        l.count->caption = text;
        l.count->font = report::layoutFont(family, 12);
        const QString pdf = db.file(QStringLiteral("text.pdf"));
        QVERIFY(exportPdf(*l.rep.prepare(), pdf));
        const QString read = reporttest::pdfText(pdf);
        QVERIFY2(read.contains(text), qPrintable(read));
    }
};

QTEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
