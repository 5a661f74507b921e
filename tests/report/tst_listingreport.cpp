// The listing report printed from the data module's listing datasets: an
// empty list, a filtered list, a long list over several pages, the layout's
// cells, a closed dataset, and each print in a preview of its own.
#include "admin/mypreview.h"
#include "listings/fyxxreport.h"
#include "listings/listingsfixture.h"
#include "report/previewcontrol.h"
#include "reportfixture.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QtTest>

using listingstest::insertRow;
using listingstest::listing;

namespace {

const QStringList kHeads{QStringLiteral("房源编号"), QStringLiteral("登记时间"), QStringLiteral("当前状态"),
                         QStringLiteral("物业名称"), QStringLiteral("户型结构"), QStringLiteral("建筑面积"),
                         QStringLiteral("置业顾问"), QStringLiteral("具体地址")};

QList<TDovrPreview *> previews()
{
    QList<TDovrPreview *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TDovrPreview *>(w); p && p->isVisible())
            out << p;
    return out;
}

void closePreviews()
{
    for (TDovrPreview *p : previews())
        p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString no(int n)
{
    return QStringLiteral("FC20310301%1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

class ListingReportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<listingstest::Database> database;
    db::Dataset *mdzt = nullptr;

    // The poster list over a period of the future, which holds only the
    // listings a test writes.
    void openList()
    {
        mdzt->close();
        mdzt->setParam(QStringLiteral("time1"), QStringLiteral("2031-01-01"));
        mdzt->setParam(QStringLiteral("time2"), QStringLiteral("2031-12-31"));
        mdzt->open();
    }
    void addListings(int count, int from = 1)
    {
        for (int n = from; n < from + count; ++n)
            insertRow(QStringLiteral("房源信息"),
                      listing(no(n), {{QStringLiteral("出租"), n % 2 == 1},
                                      {QStringLiteral("物业名称"), QStringLiteral("花园%1").arg(n)}}));
    }
    // Prints and returns the one preview that opened.
    TDovrPreview *print(db::Dataset *ds)
    {
        const QList<TDovrPreview *> before = previews();
        fyxxreportForm->PrintListingReport(ds);
        QList<TDovrPreview *> added;
        for (TDovrPreview *p : previews())
            if (!before.contains(p))
                added << p;
        return added.size() == 1 ? added.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        fyxxreportForm = new TfyxxreportForm;
        QCOMPARE(fyxxreportForm->windowTitle(), QStringLiteral("房源信息表"));
        QVERIFY(!fyxxreportForm->isVisible());
    }
    void init()
    {
        database = std::make_unique<listingstest::Database>();
        mdzt = tolvanerDMForm->ADOQ_mdzt;
    }
    void cleanup()
    {
        closePreviews();
        mdzt->setFiltered(false);
        database.reset();
    }

    // An empty list prints one page: title, heads, "记录数：0".
    void emptyList()
    {
        openList();
        TDovrPreview *p = print(mdzt);
        QVERIFY(p);
        const auto out = p->output();
        QCOMPARE(out->pageCount(), 1);
        QStringList expected{QStringLiteral("房源信息表")};
        expected << kHeads << QStringLiteral("记录数：0");
        QCOMPARE(out->pages[0].texts(), expected);

        const QString pdf = database->path() + QStringLiteral(".pdf");
        QVERIFY(report::exportPdf(*out, pdf));
        QCOMPARE(reporttest::pdfPages(pdf), 1);
        const QString text = reporttest::pdfText(pdf);
        for (const QString &s : expected)
            QVERIFY2(reporttest::has(text, s), qPrintable(s + QLatin1Char('\n') + text));
    }

    // A filtered list prints only the rows the filter lets through, with
    // their count; the grid's order is kept.
    void filteredList()
    {
        addListings(7);
        openList();
        mdzt->setFilter(QStringLiteral("[出租]<>0"));
        mdzt->setFiltered(true);
        TDovrPreview *p = print(mdzt);
        QVERIFY(p);
        const QStringList t = p->output()->pages[0].texts();
        QStringList printed;
        for (const QString &s : t)
            if (s.startsWith(QLatin1String("FC")))
                printed << s;
        QCOMPARE(printed, (QStringList{no(1), no(3), no(5), no(7)}));
        QVERIFY(t.contains(QStringLiteral("记录数：4")));
        // Default display forms: a date, a number without decimals.
        QVERIFY(t.contains(QStringLiteral("2031-03-01")));
        QVERIFY(t.contains(QStringLiteral("100")));
        QVERIFY(t.contains(QStringLiteral("花园5")));
        QVERIFY(!t.contains(QStringLiteral("花园4")));

        mdzt->setFiltered(false);
        p = print(mdzt);
        QVERIFY(p);
        QVERIFY(p->output()->pages[0].texts().contains(QStringLiteral("记录数：7")));
    }

    // A long list: heads on every page, the title on page 1, the count once
    // after the last row; read back from the PDF.
    void longList()
    {
        addListings(90);
        openList();
        TDovrPreview *p = print(mdzt);
        QVERIFY(p);
        const auto out = p->output();
        QCOMPARE(out->pageCount(), 3);  // 39 + 40 + 11 rows and the count
        const QString pdf = database->path() + QStringLiteral(".pdf");
        QVERIFY(report::exportPdf(*out, pdf));
        QCOMPARE(reporttest::pdfPages(pdf), 3);
        QString fonts;
        QVERIFY2(reporttest::fontsEmbedded(pdf, &fonts), qPrintable(fonts));
        int rows = 0;
        for (int page = 1; page <= 3; ++page) {
            const QString text = reporttest::pdfText(pdf, page);
            QCOMPARE(reporttest::count(text, QStringLiteral("房源信息表")), page == 1 ? 1 : 0);
            for (const QString &h : kHeads)
                QVERIFY2(reporttest::has(text, h), qPrintable(h));
            QCOMPARE(reporttest::count(text, QStringLiteral("记录数：")), page == 3 ? 1 : 0);
            rows += reporttest::count(text, QStringLiteral("FC2031"));
        }
        QCOMPARE(rows, 90);
        QVERIFY(reporttest::has(reporttest::pdfText(pdf, 3), QStringLiteral("记录数：90")));
        QVERIFY(reporttest::has(reporttest::pdfText(pdf, 1), no(1)));
        QVERIFY(reporttest::has(reporttest::pdfText(pdf, 3), no(90)));
    }

    // The cells and texts where the layout puts them (10 mm margins, a band
    // of 718, header band under a title of 40, detail under the header).
    void cells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("cellLeft");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("captionLeft");
        QTest::addColumn<double>("textLeft");
        const double l[8][4] = {{0, 100, 26, 8},    {100, 70, 110, 104}, {170, 70, 180, 180},
                                {240, 100, 264, 250}, {340, 90, 360, 348}, {430, 70, 440, 440},
                                {500, 70, 510, 510}, {570, 140, 616, 578}};
        for (int i = 0; i < 8; ++i)
            QTest::addRow("%d", i + 1) << i << l[i][0] << l[i][1] << l[i][2] << l[i][3];
    }
    void cells()
    {
        QFETCH(int, column);
        QFETCH(double, cellLeft);
        QFETCH(double, cellWidth);
        QFETCH(double, captionLeft);
        QFETCH(double, textLeft);
        addListings(1);
        openList();
        TDovrPreview *p = print(mdzt);
        QVERIFY(p);
        const report::PreparedPage &page = p->output()->pages[0];
        const double m = report::mmToPx(10);
        QVERIFY(qAbs(fyxxreportForm->QuickRep1.bandWidth() - 718) < 0.5);
        const QStringList values{no(1), QStringLiteral("2031-03-01"), QStringLiteral("正常状态"),
                                 QStringLiteral("花园1"), QStringLiteral("3室2厅1卫1阳"), QStringLiteral("100"),
                                 QStringLiteral("张三"), QStringLiteral("和平路88号")};
        int found = 0;
        for (const report::PageItem &i : page.items) {
            if (i.kind == report::PageItem::Rectangle && qFuzzyCompare(i.rect.left(), m + cellLeft)
                && qFuzzyCompare(i.rect.width(), cellWidth)) {
                QCOMPARE(i.rect.height(), 25.0);
                QVERIFY(qFuzzyCompare(i.rect.top(), m + 40) || qFuzzyCompare(i.rect.top(), m + 65));
                ++found;
            }
            if (i.text == kHeads[column]) {
                QCOMPARE(i.rect.topLeft(), QPointF(m + captionLeft, m + 40 + 8));
                QCOMPARE(i.font.pointSizeF(), 9.0);
                ++found;
            }
            if (i.text == values[column] && i.rect.top() > m + 65) {
                QCOMPARE(i.rect.topLeft(), QPointF(m + textLeft, m + 65 + 8));
                QVERIFY(i.alignment & Qt::AlignLeft);
                // Whole, on one line, and clear of its cell's right border.
                const double right = i.rect.left() + QFontMetricsF(i.font).horizontalAdvance(i.text);
                QVERIFY2(right < m + cellLeft + cellWidth - 1,
                         qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(i.text).arg(right - m)
                                        .arg(cellLeft + cellWidth)));
                ++found;
            }
            if (column == 0 && i.text == QStringLiteral("记录数：1")) {
                QCOMPARE(i.rect.topLeft(), QPointF(m + 26, m + 90 + 8));
                ++found;
            }
            if (column == 0 && i.text == QStringLiteral("房源信息表")) {
                QVERIFY(i.font.bold());
                QCOMPARE(i.font.pointSizeF(), 16.0);
                QCOMPARE(i.rect.top(), m + 8);
                ++found;
            }
        }
        QCOMPARE(found, column == 0 ? 6 : 4);
    }

    // A closed dataset ends the print at the count, and no preview opens.
    void closedDataset()
    {
        mdzt->close();
        const int before = previews().size();
        QVERIFY_THROWS_EXCEPTION(db::Error, fyxxreportForm->PrintListingReport(mdzt));
        QCOMPARE(previews().size(), before);
    }

    // Every print opens a preview of its own; a later print or closing one
    // preview leaves the other's pages as they were.
    void previewsOwnTheirPages()
    {
        addListings(3);
        openList();
        QPointer<TDovrPreview> first = print(mdzt);
        QVERIFY(first);
        mdzt->setFilter(QStringLiteral("[出租]<>0"));
        mdzt->setFiltered(true);
        QPointer<TDovrPreview> second = print(mdzt);
        QVERIFY(second && second != first);
        QVERIFY(first->output()->pages[0].texts().contains(QStringLiteral("记录数：3")));
        QVERIFY(second->output()->pages[0].texts().contains(QStringLiteral("记录数：2")));
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(second->output()->pages[0].texts().contains(QStringLiteral("记录数：2")));
        mdzt->close();  // the dataset goes, the pages stay
        QVERIFY(second->output()->pages[0].texts().contains(no(3)));
        QVERIFY(!second->findChild<report::PreviewControl *>(QStringLiteral("QRPreview1"))->viewport()->grab().isNull());
    }

    // The other listing datasets of the data module print the same way.
    void listingQuery()
    {
        addListings(2);
        db::Dataset *fycx = tolvanerDMForm->ADOQ_fycx;
        fycx->setParam(QStringLiteral("time1"), QStringLiteral("2031-01-01"));
        fycx->setParam(QStringLiteral("time2"), QStringLiteral("2031-12-31"));
        fycx->open();
        TDovrPreview *p = print(fycx);
        QVERIFY(p);
        const QStringList t = p->output()->pages[0].texts();
        QVERIFY(t.indexOf(no(2)) >= 0 && t.indexOf(no(2)) < t.indexOf(no(1)));  // newest first
        QVERIFY(t.contains(QStringLiteral("记录数：2")));
        fycx->close();
    }
};

QTEST_MAIN(ListingReportTest)
#include "tst_listingreport.moc"
