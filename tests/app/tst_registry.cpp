// The window registry and the units index generated from it.
#include "app/registry.h"
#include "app/startup.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "ui/form.h"

#include <QFile>
#include <QSet>
#include <QtTest>

namespace {

// The path is fixed at compile time from the source directory, so the test reads, and can rewrite,
// the file in the source tree.
const QString kIndex = QStringLiteral(BRENIT_SOURCE_DIR "/docs/units.md");
// The line break belongs to the marker, so the text cut out after it starts at the first line of
// the table.
const QString kBegin = QStringLiteral("<!-- windows: generated from src/app/registry.cpp -->\n");
const QString kEnd = QStringLiteral("<!-- end of windows -->\n");

// The windows' table of the units index, in creation order.
QString windowsTable()
{
    QString out = QStringLiteral("| unit | caption | role | instance (class) | files |\n"
                                 "|---|---|---|---|---|\n");
    for (const registry::Window &w : registry::windows()) {
        QStringList files;
        // This order is also the order of the names in the last column. Files that do not exist
        // are left out, so adding or removing a .ui file changes the table.
        for (const char *ext : {".h", ".cpp", ".ui"}) {
            const QString rel = w.unit + QString::fromLatin1(ext);
            if (QFile::exists(QStringLiteral(BRENIT_SOURCE_DIR "/src/") + w.folder + u'/' + rel))
                files << rel;
        }
        // Passing all seven values in one arg call fills the places in a single pass, so a percent
        // sign and digit inside a caption would not be replaced again.
        out += QStringLiteral("| `%1` | %2 | %3 | `%4` (`%5`) | src/%6/: %7 |\n")
                   .arg(w.unit, w.caption, w.role, w.instance, w.className, w.folder,
                        files.join(QStringLiteral(", ")));
    }
    return out;
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyEntryIsAWindowOfItsClass();
    void unitsIndexIsCurrent();

private:
    ScriptedSeam *m_seam = nullptr;
    ProgramFolder *m_program = nullptr;
};

// The seam is made before the program and deleted after it, so it is there during both start and
// teardown.
void TestRegistry::init()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
}

void TestRegistry::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_seam;
    m_seam = nullptr;
}

void TestRegistry::everyEntryIsAWindowOfItsClass()
{
    QSet<QString> instances;
    for (const registry::Window &w : registry::windows()) {
        // The instance name acts as the key: a second entry with the same name fails here.
        QVERIFY2(!instances.contains(w.instance), qPrintable(w.instance));
        instances.insert(w.instance);
        ui::Form *form = w.instanceNow();
        QVERIFY2(form, qPrintable(w.instance));
        // The class name comes from the live object's meta-object, so an entry pointing at a form
        // of another class fails.
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), w.className);
        QCOMPARE(form->objectName(), w.instance);
        QCOMPARE(form->windowTitle(), w.caption);
        QVERIFY2(QFile::exists(QStringLiteral(BRENIT_SOURCE_DIR "/src/") + w.folder + u'/' + w.unit
                               + QStringLiteral(".h")),
                 qPrintable(w.unit));
        QVERIFY(!w.role.isEmpty());
        // Every launcher names controls of the main window.
        for (const registry::Launcher &l : w.launchers)
            QVERIFY2(!l.sources.isEmpty(), qPrintable(l.handler));
    }
    // A fixed count, to be changed whenever a window is added to or removed from the registry.
    QCOMPARE(instances.size(), 65);
    VERIFY_SEAM(*m_seam);
}

void TestRegistry::unitsIndexIsCurrent()
{
    // Opened without text translation, so the markers are found only if the file has plain line
    // feeds.
    QFile f(kIndex);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(kIndex));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    const qsizetype begin = text.indexOf(kBegin);
    const qsizetype end = text.indexOf(kEnd);
    QVERIFY(begin >= 0 && end > begin);
    const QString table = windowsTable();
    // For example, with the 54-character begin marker at 100 and the end marker at 500, the slice
    // starts at 154 and is 346 characters long.
    const QString current = text.mid(begin + kBegin.size(), end - begin - kBegin.size());
    if (current != table && qEnvironmentVariableIsSet("BRENIT_WRITE_UNITS")) {
        // Only the slice between the markers is replaced; the text around it is written back as
        // read. The run then counts as passed.
        text.replace(begin + kBegin.size(), current.size(), table);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    QVERIFY2(current == table,
             "docs/units.md is out of date; run this test with BRENIT_WRITE_UNITS=1 to rewrite it");
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
