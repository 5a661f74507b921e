// INI files: reading with defaults, writing that keeps the rest, the file
// named after the program.
#include "ui/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks ui::IniFile reading and writing on real files and ui::iniPathFor on plain path strings.
// The file tests each make their own temporary directory, so nothing passes from one test to the
// next. read and pathFor run once for each row of the table built by the _data slot of the same
// name. The two helpers here move raw bytes past ui::IniFile, so line ends, line order and
// encoding are judged independently of the class under test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened reads as an empty array, which then fails the comparison with
    // the expected text.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestIni : public QObject {
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");  // empty: no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The byte order mark stands directly before the first line, and [other] holds the same
        // key earlier with another value, so a reader that ignores sections would return "wrong".
        const QByteArray body = "\xEF\xBB\xBF; settings\r\n[other]\r\nInput=wrong\r\n"
                                "[tolvaner]\r\nInput=  微软拼音输入法 \r\nx=1\r\n";
        QTest::newRow("no file") << QByteArray() << "tolvaner" << "Input" << "<none>";
        QTest::newRow("value as it stands") << body << "tolvaner" << "Input"
                                            << QString::fromUtf8("  微软拼音输入法 ");
        QTest::newRow("any case") << body << "TOLVANER" << "input"
                                  << QString::fromUtf8("  微软拼音输入法 ");
        QTest::newRow("no key") << body << "tolvaner" << "Output" << "<none>";
        QTest::newRow("no section") << QByteArray("[a]\nInput=1\n") << "tolvaner" << "Input"
                                    << "<none>";
        // A key that is present with nothing after the equals sign gives an empty string, not the
        // default.
        QTest::newRow("empty value") << QByteArray("[tolvaner]\nInput=\n") << "tolvaner"
                                     << "Input" << "";
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("brenit.INI"));
        // An empty array leaves the path unused, so the reader meets a file that does not exist
        // rather than one of zero length.
        if (!file.isEmpty())
            writeFile(path, file);
        QCOMPARE(ui::IniFile(path).readString(section, key, QStringLiteral("<none>")), expected);
    }

    void write()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("brenit.INI"));
        ui::IniFile ini(path);
        // File and section are created.
        ini.writeString(QStringLiteral("tolvaner"), QStringLiteral("Input"), QString());
        QCOMPARE(ini.readString(QStringLiteral("tolvaner"), QStringLiteral("Input"),
                                QStringLiteral("<none>")),
                 QString());
        // Other lines stay; the key is replaced in place.
        writeFile(path, "; keep\r\n[tolvaner]\r\nInput=old\r\nx=1\r\n\r\n[more]\r\ny=2\r\n");
        // Both names differ in case from the file. The heading keeps its spelling [tolvaner],
        // while the replaced line takes the caller's, so "Input=old" becomes "input=...".
        ini.writeString(QStringLiteral("Tolvaner"), QStringLiteral("input"),
                        QString::fromUtf8("智能ABC 输入法"));
        // A new key goes after the existing keys of its section, here below "y=2".
        ini.writeString(QStringLiteral("more"), QStringLiteral("z"), QStringLiteral("3"));
        // Comparing the whole file covers the comment, the blank line, the CRLF ends and the UTF-8
        // text at once.
        QCOMPARE(QString::fromUtf8(readFile(path)),
                 QString::fromUtf8("; keep\r\n[tolvaner]\r\ninput=智能ABC 输入法\r\nx=1\r\n\r\n"
                                   "[more]\r\ny=2\r\nz=3\r\n"));
        QCOMPARE(ini.readString(QStringLiteral("tolvaner"), QStringLiteral("Input")),
                 QString::fromUtf8("智能ABC 输入法"));
    }

    void writeFailureNamesTheFile()
    {
        QTemporaryDir dir;
        // The parent folders do not exist, so the file cannot be created.
        const QString path = dir.filePath(QStringLiteral("no/such/folder/brenit.INI"));
        try {
            ui::IniFile(path).writeString(QStringLiteral("tolvaner"), QStringLiteral("Input"),
                                          QStringLiteral("x"));
            // Reached only when writeString returns without throwing.
            QFAIL("written");
        } catch (const ui::FileError &e) {
            QVERIFY(e.message().contains(path));
        }
    }

    void pathFor_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("ini");
        QTest::newRow("no extension") << "/opt/q/brenit" << "/opt/q/brenit.INI";
        QTest::newRow("extension") << "/opt/q/brenit.exe" << "/opt/q/brenit.INI";
        QTest::newRow("renamed program") << "/opt/q/other.bin" << "/opt/q/other.INI";
        // A dot counts as an extension only after the last separator; cutting at the last dot of
        // the whole path would give "/opt/q.INI".
        QTest::newRow("dot in folder") << "/opt/q.1/brenit" << "/opt/q.1/brenit.INI";
        QTest::newRow("two dots") << "/opt/q/a.b.exe" << "/opt/q/a.b.INI";
        // The backslash is a separator too, otherwise the dot in "q.1" would be taken for the
        // start of an extension.
        QTest::newRow("backslashes") << "C:\\q.1\\brenit" << "C:\\q.1\\brenit.INI";
    }
    void pathFor()
    {
        QFETCH(QString, program);
        QFETCH(QString, ini);
        QCOMPARE(ui::iniPathFor(program), ini);
    }
};

QTEST_MAIN(TestIni)
#include "tst_ini.moc"
