// The date edit, the input-method layer and the application look.
#include "ui/dateedit.h"
#include "ui/inputmethod.h"
#include "ui/look.h"
#include "db/value.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

// Tests the small shared controls one by one: the date edit's reading, writing and change signal,
// the input-method name kept for a widget, and the style that the application look gives to tagged
// buttons.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void dateEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");  // invalid: reading raises
        QTest::newRow("stored form") << "2024-02-29" << QDate(2024, 2, 29);
        // Month and day are read without leading zeros, though setDate writes them with two
        // digits.
        QTest::newRow("one-digit month and day") << "2024-3-5" << QDate(2024, 3, 5);
        // 2023 is no leap year, so the text has the right form but names no date.
        QTest::newRow("no such day") << "2023-02-29" << QDate();
        QTest::newRow("month 13") << "2024-13-01" << QDate();
        QTest::newRow("letters") << "abc" << QDate();
        QTest::newRow("other order") << "05/03/2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dateEdit()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        ui::TDateEdit edit;
        // Counts the signal for both ways of changing the text, typed and set by date.
        int changes = 0;
        connect(&edit, &ui::TDateEdit::changed, [&] { ++changes; });
        edit.setText(text);
        if (date.isValid()) {
            QCOMPARE(edit.Date(), date);
        } else {
            // Bad text is kept in the edit and raises only when the date is read; setDate below
            // then works as usual.
            QVERIFY_THROWS_EXCEPTION(db::Error, edit.Date());
        }
        edit.setDate(QDate(2008, 7, 1));
        QCOMPARE(edit.Text(), QStringLiteral("2008-07-01"));
        // Setting an empty text on a new edit changes nothing and sends no signal, so only setDate
        // counts in that row.
        QCOMPARE(changes, text.isEmpty() ? 1 : 2);
    }

    void inputMethods()
    {
        QVERIFY(ui::installedInputMethods().isEmpty());
        QLineEdit box;
        // A widget with no name set reads as empty.
        QCOMPARE(ui::inputMethodName(&box), QString());
        // The spaces at both ends must come back unchanged, so the name isn't trimmed.
        ui::setInputMethodName(&box, QString::fromUtf8(" 微软拼音 "));
        QCOMPARE(ui::inputMethodName(&box), QString::fromUtf8(" 微软拼音 "));
    }

    void tag99KeepsSystemLook()
    {
        ui::applyApplicationLook(*qApp);
        QCOMPARE(qApp->style()->name(), QStringLiteral("fusion"));
        QPushButton plain, glyph, designed;
        // The tag is set in two ways, by the helper and as a plain property, and both must lead to
        // the same style.
        ui::setTag(&glyph, 99);
        designed.setProperty("Tag", 99);  // as a designer file sets it
        // An untagged button follows the application style, which makes the differences below
        // meaningful.
        QCOMPARE(plain.style(), qApp->style());
        QVERIFY(glyph.style() != qApp->style());
        QVERIFY(designed.style() != qApp->style());
        QCOMPARE(glyph.style()->name(), designed.style()->name());
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
