// The Chinese interface on a machine with only the C locale: locale, Qt's own
// texts and the 宋体 face with narrow digits.
#include "ui/look.h"
#include "ui/seam.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QLineEdit>
#include <QtTest>

// The Chinese interface is applied to the application once, before the first test, and all tests
// rely on it.
class TestInterface : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void chineseLocale();
    void qtsOwnTextsInChinese();
    void songDigitsAreNarrow_data();
    void songDigitsAreNarrow();
    void choosersSpeakChinese_data();
    void choosersSpeakChinese();
    void chooserColumnsShowTheirWholeText();
    void openChooserStartsInItsFolder_data();
    void openChooserStartsInItsFolder();

private:
    // What applying the interface reported about Qt's translations. Tests that need Chinese texts
    // from Qt skip or fail by it.
    bool m_translations = false;
};

void TestInterface::initTestCase()
{
    m_translations = ui::applyChineseInterface(*qApp);
}

void TestInterface::chineseLocale()
{
    // QLocale() is the program's default locale, not the machine's, which stays C. Qt counts the
    // days of the week from 1 for Monday.
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    QCOMPARE(QLocale().dayName(1), QStringLiteral("星期一"));
}

void TestInterface::qtsOwnTextsInChinese()
{
    // The file is looked for separately from the reported result: a machine without it skips the
    // test, but a file that is there and was not loaded is a failure.
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(file))
        QSKIP("Qt's Chinese translations are not installed");
    QVERIFY(m_translations);
    // Standard buttons and the file dialog.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    // Qt finds a translation by context and source text together, so both must be given exactly as
    // Qt's own code uses them.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("打开"));
}

void TestInterface::songDigitsAreNarrow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");  // the narrowest column that shows it
    // At 12 pixels a half-wide character takes 6. The date's 10 characters need 60 pixels and 2
    // for the inset, 62 of 70; the listing number's 14 need 86 of 100; the telephone's 13 need 80
    // of 90.
    QTest::newRow("date in the employee grid") << QStringLiteral("2026-12-26") << 70;
    QTest::newRow("listing number") << QStringLiteral("FC202612260001") << 100;
    QTest::newRow("telephone") << QStringLiteral("0000-86001234") << 90;
}

void TestInterface::songDigitsAreNarrow()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFont song(QStringLiteral("宋体"));
    // Set in pixels, so the widths do not depend on the screen's resolution.
    song.setPixelSize(12);
    const QFontMetrics m(song);
    // 宋体's digits are half as wide as its Chinese characters.
    QCOMPARE(m.horizontalAdvance(QStringLiteral("0")) * 2, m.horizontalAdvance(QStringLiteral("房")));
    // The grid draws 2 pixels in from the cell's left edge.
    QVERIFY2(m.horizontalAdvance(text) + 2 <= column,
             qPrintable(QStringLiteral("%1: %2 px").arg(QFontInfo(song).family()).arg(m.horizontalAdvance(text))));
    // The font above is this test's own; the application's default font must have the same size.
    QCOMPARE(QApplication::font().pixelSize(), 12);
}

void TestInterface::choosersSpeakChinese_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("open file") << int(ui::ChooserKind::OpenFile);
    QTest::newRow("save file") << int(ui::ChooserKind::SaveFile);
    QTest::newRow("folder") << int(ui::ChooserKind::Folder);
}

void TestInterface::choosersSpeakChinese()
{
    QFETCH(int, kind);
    if (!m_translations)
        QSKIP("Qt's Chinese translations are not installed");
    // Proves that the Chinese texts come from the program's settings and not from a machine that
    // happens to be Chinese.
    QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
    QTemporaryDir dir;
    // The entries have Chinese names, and the file has some content so that its size column has
    // something to show.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    QFile file(dir.filePath(QStringLiteral("合同.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
    file.close();

    QFileDialog *d = ui::makeChooser(nullptr, ui::ChooserKind(kind), QStringLiteral("选择文件"),
                                     dir.path(), QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
    // The chooser has no parent, so this pointer deletes it, also when a failed check leaves the
    // test early.
    QScopedPointer<QFileDialog> owner(d);
    d->setViewMode(QFileDialog::Detail);
    d->show();
    auto *list = d->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(list);
    // The folder chooser lists only the subfolder; the file choosers list the subfolder and the
    // text file.
    const int rows = kind == int(ui::ChooserKind::Folder) ? 1 : 2;
    // Qt's file model reads folders in the background, so the rows may arrive after the window is
    // shown.
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), rows);

    // Every text the person sees but the names of files and folders.
    QStringList texts;
    for (QLabel *l : d->findChildren<QLabel *>())
        if (l->isVisible())
            texts << l->text();
    // Tool tips are included because a button with only an icon has no other text.
    for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
        if (b->isVisible())
            texts << b->text() << b->toolTip();
    if (auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")); types->isVisible())
        for (int i = 0; i < types->count(); ++i)
            texts << types->itemText(i);
    QAbstractItemModel *m = list->model();
    for (int c = 0; c < m->columnCount(); ++c)
        texts << m->headerData(c, Qt::Horizontal).toString();
    // Starts at column 1, since column 0 holds the names of files and folders.
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c < m->columnCount(); ++c)
            texts << m->index(r, c, list->rootIndex()).data().toString();

    // Two Latin letters in a row count as English, so a single shortcut letter passes. File
    // patterns are taken out first: "文本文件 (*.txt)" becomes "文本文件 ()".
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    const QRegularExpression pattern(QStringLiteral("\\*\\.\\w+"));
    for (const QString &t : std::as_const(texts)) {
        QString plain = t;
        plain.remove(pattern);
        QVERIFY2(!plain.contains(english), qPrintable(t));
    }
}

// The size, type and date of a file read whole in the chooser's list (the
// restore chooser's "64.0 KiB" was cut to "64...iB").
void TestInterface::chooserColumnsShowTheirWholeText()
{
    ui::applyApplicationLook(*qApp);  // in the program's fonts
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("brenit-备份.wkd")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 64 times 1024 bytes, shown as a size with one decimal and so one of the longer texts for
    // that column.
    file.write(QByteArray(64 * 1024, '\0'));
    file.close();
    QFileDialog *d = ui::makeChooser(nullptr, ui::ChooserKind::OpenFile, QStringLiteral("打开"), dir.path(),
                                     QStringLiteral("所有文件 (*)"));
    QScopedPointer<QFileDialog> owner(d);
    d->setViewMode(QFileDialog::Detail);
    d->show();
    auto *list = d->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(list);
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
    QCoreApplication::processEvents();
    for (int c = 1; c < list->model()->columnCount(); ++c) {
        const QModelIndex index = list->model()->index(0, c, list->rootIndex());
        const QString text = index.data().toString();
        QVERIFY(!text.isEmpty());
        // As wide as the list needs for the column's texts, margins and all.
        const int needed = static_cast<QAbstractItemView *>(list)->sizeHintForColumn(c);
        // The needed width is asked through the base class because QTreeView makes that method
        // protected. The check is repeated for a while, as a column may get its final width only
        // after the list has been laid out.
        QTRY_VERIFY2(list->columnWidth(c) >= needed,
                     qPrintable(QStringLiteral("%1: %2 px for %3 px").arg(text).arg(list->columnWidth(c)).arg(needed)));
    }
}

void TestInterface::openChooserStartsInItsFolder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("folder there") << true;
    QTest::newRow("no such folder") << false;
}

// The picture chooser names "我的文档", a folder in the current one: the
// chooser starts in it (in the current folder when there is none), its name
// box empty.
void TestInterface::openChooserStartsInItsFolder()
{
    QFETCH(bool, exists);
    QTemporaryDir dir;
    if (exists)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("我的文档")));
    const QString was = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QFileDialog *d = ui::makeChooser(nullptr, ui::ChooserKind::OpenFile, QStringLiteral("打开"),
                                     QStringLiteral("我的文档"), QStringLiteral("所有文件 (*)"));
    // Put back before the chooser is shown, so the relative folder has to be resolved while the
    // chooser is being made. The current folder belongs to the whole process and must not stay
    // changed for later tests.
    QDir::setCurrent(was);
    QScopedPointer<QFileDialog> owner(d);
    d->show();
    const QString expected = exists ? QDir(dir.path()).absoluteFilePath(QStringLiteral("我的文档"))
                                    : QDir(dir.path()).absolutePath();
    // Both paths are made canonical, because the temporary folder may be reached through a
    // symbolic link.
    QCOMPARE(QFileInfo(d->directory().absolutePath()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    // The folder's name must not turn up in the name box as if it were a file to open.
    QCOMPARE(name->text(), QString());
}

// The machine's locale is C, whatever the test runner set.
int main(int argc, char **argv)
{
    // Set before the application object is made, since Qt takes up the environment's locale when
    // it starts. LC_ALL takes precedence over LANG and the single categories.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    QApplication app(argc, argv);
    // Fixes the resolution, so sizes in points give the same pixels on any screen: 9 points are 9
    // × 96 / 72 = 12 pixels.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestInterface t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_interface.moc"
