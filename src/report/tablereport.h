#pragma once
// A list report: the title on the first page, a row of framed column heads
// on every page, one row of framed cells per row of the dataset, and the
// count line "记录数：" + the number of rows after the last row. A4
// portrait, 10 mm margins, 宋体 9 pt, printed even when empty.
//
// Elements are named as the report windows know them: QRLabel1 the title,
// QRLabel2.. the heads, QRDBText1.. the data texts, the label after the
// heads the count line; QRShape1.. the head cells, then the row cells, then
// the count line's cell.
#include "reportlayout.h"
#include <vector>

namespace report {

// One column: its head, the dataset column it prints and its cells' width.
// A head or text left of -1 (inside the band) centres the head in its cell
// and puts the text a small inset in from the cell's left edge.
struct TableColumn {
    QString caption;
    QString field;
    double width = 0;
    double captionLeft = -1;
    double textLeft = -1;
    // Secret data: the cells print empty without the right 保密信息.
    bool secret = false;
};

struct TableLayout {
    QString title;
    QFont titleFont;
    double titleHeight = 40;
    double titleTop = 8;
    double rowHeight = 25;
    double textTop = 8;   // of the heads, texts and count line in their cells
    double countLeft = 8;
    std::vector<TableColumn> columns;
};

class TableReport : public Report {
public:
    explicit TableReport(const TableLayout &layout);

    Label *titleLabel() const { return m_title; }
    Label *countLabel() const { return m_count; }
    DBText *text(int column) const { return m_texts.at(size_t(column)); }

    // Binds the report and its texts to the dataset.
    void bind(db::Dataset *dataset);
    // Binds, sets the count line to the rows the dataset's filter lets
    // through, empties the secret columns' cells for an operator without
    // the right 保密信息 and asks for a preview. A closed dataset raises db::Error
    // before any preview opens.
    void print(db::Dataset *dataset);
    // As print, but a closed dataset prints the headings and the count line
    // of no rows.
    void printEvenClosed(db::Dataset *dataset);

private:
    Label *m_title = nullptr;
    Label *m_count = nullptr;
    std::vector<DBText *> m_texts;
    std::vector<bool> m_secret;
};

// The count line of a list of n rows.
QString CountLine(int rows);

} // namespace report
