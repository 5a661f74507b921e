/*
 * Seeds a temporary database whose cell values follow from the row number, lays out a three-column
 * report over it, and reads finished PDFs back by running command-line tools. ListDb owns the
 * folder, the connection and the dataset, while ListLayout only points at that dataset, so the
 * ListDb has to outlive the layout. The PDF helpers share one process runner that reports failure
 * as text in its result, so a failed tool shows up as missing words, pages or fonts, or as that
 * text itself.
 */
#pragma once
// Report tests: a small keyed list table and PDF read-back through poppler.
#include "common/testdb.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "report/pdfexport.h"
#include "report/reportlayout.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace reporttest {

// [列表]: n rows R001..Rnnn, 名称 "名称n", 金额 n*1.5, 数量 n % 10, 日期 2025-03-(n%28+1).
inline QString listSchema(int rows)
{
    QString sql = QStringLiteral(
        "create table [列表] ([编号] TEXT, [名称] TEXT, [金额] REAL, [数量] INTEGER, [日期] DATE TEXT,"
        " [保密] TEXT);");
    // Each arg call fills the lowest-numbered marker left, so the calls must stay in the order %1
    // to %5; %2 is filled in both places at once. For n = 7 the row is
    // 'R007','名称7',10.5,7,'2025-03-08','秘7'. Days stay within 01 to 28.
    for (int n = 1; n <= rows; ++n)
        sql += QStringLiteral("insert into [列表] values ('R%1','名称%2',%3,%4,'2025-03-%5','秘%2');")
                   .arg(n, 3, 10, QLatin1Char('0'))
                   .arg(n)
                   .arg(n * 1.5)
                   .arg(n % 10)
                   .arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    return sql;
}

class ListDb {
public:
    explicit ListDb(int rows)
    {
        // QVERIFY returns from the constructor on failure, which leaves ds null; a test that goes
        // on to use ds must not assume it was set.
        QVERIFY(dir.isValid());
        testdb::create(dir.filePath(QStringLiteral("l.wkd")), listSchema(rows));
        conn.open(dir.filePath(QStringLiteral("l.wkd")), QString::fromLatin1(testdb::kKey));
        ds = new db::Dataset(&conn, QStringLiteral("ADODS_list"));
        ds->setCommandText(QStringLiteral("select * from [列表] order by [编号]"));
        ds->open();
    }
    ~ListDb()
    {
        // The dataset works through conn, so it goes before the connection is closed.
        delete ds;
        conn.close();
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    // Declared first and so destroyed last: the folder is removed only after the connection to the
    // file inside it is gone.
    QTemporaryDir dir;
    db::Connection conn;
    db::Dataset *ds = nullptr;
};

// Title, column heads, detail and summary as the list reports lay them out.
struct ListLayout {
    report::Report rep;
    report::Label *count = nullptr;
    explicit ListLayout(db::Dataset *ds)
    {
        rep.dataset = ds;
        report::Band *title = rep.addBand(report::BandType::Title, 40);
        report::Label *t = title->addLabel(QStringLiteral("QRLabel1"), 0, 8, QStringLiteral("列表标题"));
        t->alignToBand = true;
        t->alignment = report::Alignment::Center;
        t->font = report::layoutFont(QStringLiteral("华文中宋"), 16, true);
        report::Band *head = rep.addBand(report::BandType::ColumnHeader, 25);
        report::Band *detail = rep.addBand(report::BandType::Detail, 25);
        const char *fields[] = {"编号", "名称", "金额"};
        // Columns are 100 wide and texts start 8 inside their frame, so 金额 (i = 2) has its frame
        // at 200 and its text at 208. The summary frame of 300 spans all three.
        for (int i = 0; i < 3; ++i) {
            head->addShape(QStringLiteral("H%1").arg(i), i * 100, 0, 100, 25);
            head->addLabel(QStringLiteral("HL%1").arg(i), i * 100 + 8, 8, QStringLiteral("头") + QString::fromUtf8(fields[i]));
            detail->addShape(QStringLiteral("D%1").arg(i), i * 100, 0, 100, 25);
            detail->addDBText(QStringLiteral("DT%1").arg(i), i * 100 + 8, 8, QString::fromUtf8(fields[i]));
        }
        report::Band *summary = rep.addBand(report::BandType::Summary, 25);
        summary->addShape(QStringLiteral("S"), 0, 0, 300, 25);
        // Left empty and kept in a member so that a test can set the text itself.
        count = summary->addLabel(QStringLiteral("QRLabel10"), 26, 8, QString());
    }
};

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot start, runs past 60 seconds or exits non-zero yields a "<... failed:
    // ...>" string, which then appears in the output of a failing comparison.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (1-based) or of the whole file (0).
inline QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// A PDF's text layer holds the characters printed, as they are.
inline bool has(const QString &pdfText, const QString &s) { return pdfText.contains(s); }
inline int count(const QString &pdfText, const QString &s) { return pdfText.count(s); }

// Every font of the file is embedded.
inline bool fontsEmbedded(const QString &pdf, QString *listing = nullptr)
{
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Filled before any return, so the caller can print what pdffonts said when the answer is
    // false.
    if (listing)
        *listing = lines.join(QLatin1Char('\n'));
    // The first two lines are the column heads and the dashes under them. A file without fonts
    // therefore counts as a failure instead of passing for lack of rows.
    if (lines.size() < 3)
        return false;
    for (int i = 2; i < lines.size(); ++i) {
        // Counted from the right because a font type such as "CID TrueType" contains a space. The
        // last five columns are emb, sub, uni and the two numbers of the object ID, so emb is at
        // size - 5.
        const QStringList cols = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cols.size() < 6 || cols[cols.size() - 5] != QLatin1String("yes"))
            return false;
    }
    return true;
}

// The words of one page (1-based) with their boxes in points, as poppler
// reads them back.
struct Word {
    QString text;
    QRectF box;
};
inline QList<Word> pdfWords(const QString &pdf, int page = 1)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Captures 1 and 2 are the top left corner, 3 and 4 the bottom right; poppler measures y
        // downwards from the top of the page.
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

inline int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    // No "Pages:" line was found, which is also the result when pdfinfo fails.
    return -1;
}

} // namespace reporttest
