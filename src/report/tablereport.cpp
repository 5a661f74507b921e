/*
 * Builds the whole band layout once, in the constructor, and then reuses it for each printing. A
 * print binds the dataset, refreshes the count line, switches the secret columns' texts on or off
 * and opens the preview. The two vectors filled in the column loop run in step, one entry per
 * column, and the print loop relies on that to match a text with its secrecy.
 */
#include "tablereport.h"
#include "db/dataset.h"
#include "ui/secretdata.h"

namespace report {

namespace {

// Between a text and its cell's edges.
constexpr double kInset = 3;

} // namespace

QString CountLine(int rows)
{
    return QStringLiteral("记录数：") + QString::number(rows);
}

TableReport::TableReport(const TableLayout &layout)
{
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    font = layoutFont(QStringLiteral("宋体"), 9);
    printIfEmpty = true;

    Band *title = addBand(BandType::Title, layout.titleHeight);
    m_title = title->addLabel(QStringLiteral("QRLabel1"), 0, layout.titleTop, layout.title);
    m_title->alignToBand = true;
    m_title->alignment = Alignment::Center;
    m_title->font = layout.titleFont;

    const double rowH = layout.rowHeight;
    const double top = layout.textTop;
    // Leaves 2 units free below the text: with the default row height of 25 and text top of 8 the
    // text is 15 high.
    const double textH = rowH - top - 2;
    const int n = int(layout.columns.size());
    Band *header = addBand(BandType::ColumnHeader, rowH);
    Band *detail = addBand(BandType::Detail, rowH);
    double left = 0;
    for (int i = 0; i < n; ++i) {
        const TableColumn &c = layout.columns[size_t(i)];
        header->addShape(QStringLiteral("QRShape%1").arg(i + 1), left, 0, c.width, rowH);
        const bool placed = c.captionLeft >= 0;
        Label *head = header->addLabel(QStringLiteral("QRLabel%1").arg(i + 2), placed ? c.captionLeft : left, top,
                                       c.caption);
        head->wordWrap = true;
        if (!placed) {
            head->autoSize = false;
            head->width = c.width;
            head->height = textH;
            head->alignment = Alignment::Center;
        }

        detail->addShape(QStringLiteral("QRShape%1").arg(n + i + 1), left, 0, c.width, rowH);
        // A value stays inside its cell, off the cell's right edge.
        const double textLeft = c.textLeft >= 0 ? c.textLeft : left + kInset;
        DBText *t = detail->addDBText(QStringLiteral("QRDBText%1").arg(i + 1), textLeft, top, c.field);
        t->autoSize = false;
        t->wordWrap = true;
        // For a cell at 100 with width 60 and no text left of its own, the text starts at 103 and
        // is 100 + 60 - 103 - 3 = 54 wide.
        t->width = left + c.width - textLeft - kInset;
        t->height = textH;
        m_texts.push_back(t);
        m_secret.push_back(c.secret);
        left += c.width;
    }

    Band *summary = addBand(BandType::Summary, rowH);
    summary->addShape(QStringLiteral("QRShape%1").arg(2 * n + 1), 0, 0, left, rowH);
    // The first 4 characters are the wording without the number, which each print fills in.
    m_count = summary->addLabel(QStringLiteral("QRLabel%1").arg(n + 2), layout.countLeft, top, CountLine(0).left(4));
    m_count->wordWrap = true;
}

void TableReport::bind(db::Dataset *ds)
{
    dataset = ds;
    for (DBText *t : m_texts)
        t->dataset = ds;
}

void TableReport::print(db::Dataset *ds)
{
    bind(ds);
    if (!ds || !ds->active()) {
        qWarning("report: dataset %s is not open", ds ? qUtf8Printable(ds->name()) : "(none)");
        throw db::Error(QStringLiteral("数据集未打开。"));
    }
    m_count->caption = CountLine(ds->recordCount());
    // Asked anew at each print, so a change of right takes effect on a report object already
    // built.
    for (size_t i = 0; i < m_texts.size(); ++i) {
        if (m_secret[i])
            m_texts[i]->enabled = ui::SecretDataShown();
    }
    preview();
}

void TableReport::printEvenClosed(db::Dataset *ds)
{
    if (ds && ds->active()) {
        print(ds);
        return;
    }
    // Unbinding drops a dataset left from an earlier print; a null dataset takes this path too.
    bind(nullptr);
    m_count->caption = CountLine(0);
    preview();
}

} // namespace report
