// The Chinese interface on a machine with only the C locale: locale, Qt's own
// texts and the 宋体 face with narrow digits.
#include "ui/look.h"

#include <QFile>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QtTest>

class TestInterface : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void chineseLocale();
    void qtsOwnTextsInChinese();
    void songDigitsAreNarrow_data();
    void songDigitsAreNarrow();

private:
    bool m_translations = false;
};

void TestInterface::initTestCase()
{
    m_translations = ui::applyChineseInterface(*qApp);
}

void TestInterface::chineseLocale()
{
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    QCOMPARE(QLocale().dayName(1), QStringLiteral("星期一"));
}

void TestInterface::qtsOwnTextsInChinese()
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(file))
        QSKIP("Qt's Chinese translations are not installed");
    QVERIFY(m_translations);
    // Standard buttons and the file dialog.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("打开"));
}

void TestInterface::songDigitsAreNarrow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");  // the narrowest column that shows it
    QTest::newRow("date in the employee grid") << QStringLiteral("2026-12-26") << 70;
    QTest::newRow("listing number") << QStringLiteral("FC202612260001") << 100;
    QTest::newRow("telephone") << QStringLiteral("0000-86001234") << 90;
}

void TestInterface::songDigitsAreNarrow()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(12);
    const QFontMetrics m(song);
    // 宋体's digits are half as wide as its Chinese characters.
    QCOMPARE(m.horizontalAdvance(QStringLiteral("0")) * 2, m.horizontalAdvance(QStringLiteral("房")));
    // The grid draws 2 pixels in from the cell's left edge.
    QVERIFY2(m.horizontalAdvance(text) + 2 <= column,
             qPrintable(QStringLiteral("%1: %2 px").arg(QFontInfo(song).family()).arg(m.horizontalAdvance(text))));
    QCOMPARE(QApplication::font().pixelSize(), 12);
}

QTEST_MAIN(TestInterface)
#include "tst_interface.moc"
