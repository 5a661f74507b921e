// List export: the grid's list as an .xlsx workbook — the visible columns
// only, under their titles, in the grid's order and filter — read back from
// the workbook's XML.
#include "common/latin.h"
#include "common/scriptedseam.h"
#include "report/listexport.h"
#include "reportfixture.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include <QFile>
#include <QHeaderView>
#include <QXmlStreamReader>
#include <xlsxwriter.h>
#include <QtTest>

namespace {

// The exit code is not looked at: a missing workbook or part gives empty bytes, the XML reader
// then stops at once, and the caller's comparison fails on the missing rows.
QByteArray unzipPart(const QString &xlsx, const QString &part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The first sheet as rows of texts (numbers as written, booleans 0/1).
QList<QStringList> readSheet(const QString &xlsx)
{
    // Text cells hold only an index into this table, so it has to be read in full before the
    // sheet.
    QStringList shared;
    QXmlStreamReader s(unzipPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inSi = false;
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (s.isStartElement() && s.name() == QLatin1String("t") && inSi) {
            // One string entry may be split into several t runs; they are joined so that each si
            // adds exactly one entry and the indexes stay right.
            current += s.readElementText();
        } else if (s.isEndElement() && s.name() == QLatin1String("si")) {
            shared << current;
            inSi = false;
        }
    }
    QList<QStringList> rows;
    QXmlStreamReader x(unzipPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            // The position and type stand on the c element but the value comes in a nested v, so
            // both are kept until that v is reached.
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // The letters of the reference are a base 26 number with A = 1: "B3" gives column 2
            // and row 3, "AA1" gives column 27.
            int col = 0, i = 0;
            while (i < ref.size() && ref[i].isLetter())
                col = col * 26 + (ref[i++].unicode() - 'A' + 1);
            const int row = ref.mid(i).toInt();
            // Rows and columns that were skipped are padded, so a gap in the sheet shows up as an
            // empty list or string instead of shifting later cells. Cells without a value add
            // nothing, and a row ends at its last cell with one.
            while (rows.size() < row)
                rows << QStringList();
            QStringList &r = rows[row - 1];
            while (r.size() < col)
                r << QString();
            r[col - 1] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return rows;
}

} // namespace

// Exports through the grid or straight from a dataset and compares what is read back from the
// file. Each test builds its own ListDb before the grid, so the grid is destroyed while its
// dataset still exists.
class ListExportTest : public QObject {
    Q_OBJECT

private slots:
    // A filtered grid with a hidden (secret) column and a moved column: the
    // workbook holds exactly what the grid shows.
    void gridAsShown()
    {
        reporttest::ListDb db(12);
        // 数量 is n % 10, so of the 12 rows only 7, 8 and 9 pass; rows 10 to 12 have 0 to 2.
        db.ds->setFilter(QStringLiteral("[数量]>=7"));
        db.ds->setFiltered(true);
        ui::DBGrid grid;
        grid.setDataset(db.ds);
        grid.hideColumn(db.ds->fieldIndex(QStringLiteral("保密")));
        grid.hideColumn(db.ds->fieldIndex(QStringLiteral("日期")));
        // The move changes only the visual order, from 编号, 名称, 金额, 数量 to 金额, 编号, 名称, 数量, while the
        // dataset keeps its field order. An export that followed field indexes would fail here.
        grid.horizontalHeader()->moveSection(2, 0);  // 金额 first
        grid.setColumnWidth(1, 120);

        ScriptedSeam seam;
        // Given without an extension: the export is expected to add .xlsx itself.
        const QString path = db.file(QStringLiteral("列表"));
        seam.answerSaveFile(path);
        QVERIFY(report::exportGrid(nullptr, &grid));
        VERIFY_SEAM(seam);
        const QString file = path + QStringLiteral(".xlsx");
        QVERIFY(QFile::exists(file));
        const QList<QStringList> rows = readSheet(file);
        // The first row is the titles. Amounts are n * 1.5, and a whole number is written without
        // decimals, so row 8 gives "12".
        const QList<QStringList> expected{
            {QStringLiteral("金额"), QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量")},
            {QStringLiteral("10.5"), QStringLiteral("R007"), QStringLiteral("名称7"), QStringLiteral("7")},
            {QStringLiteral("12"), QStringLiteral("R008"), QStringLiteral("名称8"), QStringLiteral("8")},
            {QStringLiteral("13.5"), QStringLiteral("R009"), QStringLiteral("名称9"), QStringLiteral("9")},
        };
        QCOMPARE(rows, expected);
        // The raw parts are searched as well, because a string left in the shared table without a
        // cell pointing to it would not appear in the rows above. 秘 occurs only in the hidden
        // column's values, not in its title 保密.
        const QByteArray all = unzipPart(file, QStringLiteral("xl/sharedStrings.xml"))
                               + unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(!all.contains("秘"));
        QVERIFY(!all.contains("2025-03"));
    }

    // Columns given by the caller, dates, an empty list.
    void columnsAndKinds()
    {
        reporttest::ListDb db(2);
        // A second dataset on the same connection, declared after db so that it is destroyed
        // before the connection closes.
        db::Dataset ds(&db.conn, QStringLiteral("q"));
        ds.setCommandText(QStringLiteral("select [编号],[日期] from [列表] order by [编号] desc"));
        ds.open();
        const QString file = db.file(QStringLiteral("k.xlsx"));
        // Each column is a field index in the dataset with its title, and no grid is involved.
        // Dates are expected as the stored text: row 2 has day 2 % 28 + 1 = 3.
        report::writeXlsx(&ds, {{0, QStringLiteral("编号")}, {1, QStringLiteral("日期")}}, file);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(readSheet(file), (QList<QStringList>{{QStringLiteral("编号"), QStringLiteral("日期")},
                                                      {QStringLiteral("R002"), QStringLiteral("2025-03-03")},
                                                      {QStringLiteral("R001"), QStringLiteral("2025-03-02")}}));
        // No row has this key. Writing to the same path must replace the earlier workbook and
        // still produce the title row.
        ds.setFilter(QStringLiteral("[编号]='无'"));
        ds.setFiltered(true);
        report::writeXlsx(&ds, {{0, QStringLiteral("编号")}}, file);
        QCOMPARE(readSheet(file), (QList<QStringList>{{QStringLiteral("编号")}}));
    }

    // Cancelled chooser, a closed list, a file that cannot be written.
    void failures()
    {
        reporttest::ListDb db(3);
        ui::DBGrid grid;
        grid.setDataset(db.ds);
        ScriptedSeam seam;
        // An empty name stands for a cancelled chooser: the export returns false and leaves no
        // workbook in the folder.
        seam.answerSaveFile(QString());
        QVERIFY(!report::exportGrid(nullptr, &grid));
        VERIFY_SEAM(seam);
        QVERIFY(QDir(db.dir.path()).entryList({QStringLiteral("*.xlsx")}).isEmpty());

        // No answer is prepared this time, since the export must return false before it reaches
        // the chooser. The list is reopened afterwards so that the next case gets as far as
        // writing.
        db.ds->close();
        QVERIFY(!report::exportGrid(nullptr, &grid));  // asks nothing
        VERIFY_SEAM(seam);
        db.ds->open();

        seam.answerSaveFile(db.file(QStringLiteral("no/such/folder/x.xlsx")));
        // A failed write is thrown, unlike the two cases above, so a caller can tell it from a
        // cancelled export.
        QVERIFY_THROWS_EXCEPTION(db::Error, report::exportGrid(nullptr, &grid));
        VERIFY_SEAM(seam);
    }

    // A file that cannot be written: the box through the handler that runs
    // the export names the file and says why in Chinese, the library's own
    // English stays out of it.
    void failureSaysWhyInChinese()
    {
        reporttest::ListDb db(3);
        ui::DBGrid grid;
        grid.setDataset(db.ds);
        ScriptedSeam seam;
        const QString path = db.file(QStringLiteral("no/such/folder/x.xlsx"));
        seam.answerSaveFile(path);
        seam.expectErrorBox(QStringLiteral("无法写入文件“%1”：不能在该位置创建文件（文件夹可能是只读的，或文件正被其它程序打开）。")
                                .arg(path));
        // guarded is what turns the exception into the expected box. The path already ends in
        // .xlsx and must appear in the message unchanged.
        ui::guarded([&] { report::exportGrid(nullptr, &grid); });
        VERIFY_SEAM(seam);
        // The path has Latin letters of its own, so it is handed over along with the message.
        QVERIFY(!hasLatin(seam.messages().last().text, path));
    }

    void workbookErrorsAreChinese_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("sentence");
        const QString disk = QStringLiteral("写入文件时出错，磁盘可能已满。");
        const QString temp = QStringLiteral("无法使用临时文件夹中的临时文件（临时文件夹可能已满或是只读的）。");
        // The casts matter: the column is declared as int, and Qt Test requires the data to have
        // exactly that type. Several codes share one sentence, and the last row covers the general
        // sentence that carries the code number.
        QTest::newRow("no memory") << int(LXW_ERROR_MEMORY_MALLOC_FAILED) << QStringLiteral("内存不足。");
        QTest::newRow("temporary file") << int(LXW_ERROR_CREATING_TMPFILE) << temp;
        QTest::newRow("temporary file read") << int(LXW_ERROR_READING_TMPFILE) << temp;
        QTest::newRow("zip write") << int(LXW_ERROR_ZIP_FILE_OPERATION) << disk;
        QTest::newRow("zip add") << int(LXW_ERROR_ZIP_FILE_ADD) << disk;
        QTest::newRow("zip close") << int(LXW_ERROR_ZIP_CLOSE) << disk;
        QTest::newRow("other") << int(LXW_ERROR_ZIP_BAD_ZIP_FILE) << QStringLiteral("生成工作簿时出错（错误代码%1）。").arg(int(LXW_ERROR_ZIP_BAD_ZIP_FILE));
    }
    void workbookErrorsAreChinese()
    {
        QFETCH(int, error);
        QFETCH(QString, sentence);
        QCOMPARE(report::workbookErrorSentence(error), sentence);
        // Goes through every code between the two end markers, so one without a sentence of its
        // own is also checked for Latin letters.
        for (int e = LXW_NO_ERROR + 1; e < LXW_MAX_ERRNO; ++e)
            QVERIFY(!hasLatin(report::workbookErrorSentence(e)));
    }
};

// The grid is a widget and needs the application object this macro creates. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ListExportTest)
#include "tst_listexport.moc"
