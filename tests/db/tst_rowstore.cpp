// The row store: cells read back as written across chunk boundaries, texts
// kept when their buffers grow, a reset keeps the memory, a rewrite touches
// one row.
#include "db/rowstore.h"
#include <QTest>
#include <cstring>
#include <string>

using db::RowStore;
using db::StoredCell;

// Fills a store with values computed from the row number and compares each cell read back with the
// same formulas, so a cell lost or moved while the storage grows fails at its own row. fill()
// writes and rowIsAsWritten() recomputes, so the two must change together. The tests vary the row
// count around the chunk limits, fill one store twice, and replace a single row in the middle.
class TstRowStore : public QObject {
    Q_OBJECT

    static std::string textOf(size_t r) { return "行" + std::to_string(r) + std::string(r % 37, 'x'); }

    static void fill(RowStore &s, size_t rows)
    {
        // Starts again at row 0 with four columns, which lets the same store be filled twice.
        s.reset(4);
        for (size_t r = 0; r < rows; ++r) {
            RowStore::Writer w = s.appendRow();
            w.setInt(0, qint64(r) * 3 - 7);
            w.setReal(1, double(r) / 4);
            const std::string t = textOf(r);
            w.setText(2, t.data(), t.size());
            // Column 3 gets an empty text in rows 0, 5, 10 and so on and stays unwritten
            // elsewhere, so an empty text and Null must remain distinguishable.
            if (r % 5 == 0)
                w.setText(3, "", 0);
        }
    }

    static bool rowIsAsWritten(const RowStore &s, size_t r)
    {
        const StoredCell a = s.cell(r, 0), b = s.cell(r, 1), c = s.cell(r, 2), d = s.cell(r, 3);
        const bool lastOk = r % 5 == 0 ? (d.kind == StoredCell::Text && d.len == 0) : d.kind == StoredCell::Null;
        return a.kind == StoredCell::Int && a.i == qint64(r) * 3 - 7 && b.kind == StoredCell::Real
               && b.d == double(r) / 4 && c.kind == StoredCell::Text && c.view() == textOf(r) && lastOk;
    }

private slots:
    void cellsReadBackAcrossChunks_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("first chunk full") << 16;
        QTest::newRow("into the second") << 17;
        QTest::newRow("last small chunk full") << 1024;
        QTest::newRow("into the full ones") << 1025;
        QTest::newRow("many") << 5000;
    }
    void cellsReadBackAcrossChunks()
    {
        QFETCH(int, rows);
        RowStore s;
        fill(s, size_t(rows));
        QCOMPARE(s.rows(), size_t(rows));
        for (size_t r = 0; r < size_t(rows); ++r)
            QVERIFY2(rowIsAsWritten(s, r), qPrintable(QString::number(r)));
    }

    void resetKeepsMemoryAndRefills()
    {
        RowStore s;
        fill(s, 3000);
        const size_t held = s.bytes();
        fill(s, 3000);
        QCOMPARE(s.bytes(), held);
        for (size_t r = 0; r < 3000; ++r)
            QVERIFY(rowIsAsWritten(s, r));
        s.release();
        QCOMPARE(s.rows(), size_t(0));
        QVERIFY(s.bytes() < 1024);
    }

    void rewriteTouchesOneRow()
    {
        RowStore s;
        fill(s, 2000);
        RowStore::Writer w = s.rewriteRow(1500);
        w.setText(0, "新的值", std::strlen("新的值"));
        QCOMPARE(s.cell(1500, 0).view(), std::string_view("新的值"));
        // Cells not written again after rewriteRow() are Null; the old values of row 1500 must not
        // show through.
        QCOMPARE(s.cell(1500, 1).kind, uint8_t(StoredCell::Null));
        for (size_t r : {size_t(0), size_t(1499), size_t(1501), size_t(1999)})
            QVERIFY(rowIsAsWritten(s, r));
    }
};

QTEST_APPLESS_MAIN(TstRowStore)
#include "tst_rowstore.moc"
