// Number-box key filters, the empty-number rule and Enter as Tab.
#include "ui/form.h"
#include "ui/keyroutines.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A number box holding "12", the cursor at its end.
void prepareBox(QLineEdit &box, bool decimal)
{
    if (decimal)
        ui::installDecimalKeyFilter(&box);
    else
        ui::installDigitKeyFilter(&box);
    box.setText(QStringLiteral("12"));
    box.setCursorPosition(2);
}

// Puts text into the box at its cursor by one of the ways a user has:
// "typed", "Ctrl+V", "Shift+Insert", "drop" (at its right end) or "input
// method".
void insertBy(QLineEdit &box, const QString &way, const QString &text)
{
    if (way == QLatin1String("typed")) {
        QTest::keyClicks(&box, text);
    } else if (way == QLatin1String("drop")) {
        box.resize(200, 24);
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(QPoint(190, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPointF(190, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &drop);
    } else if (way == QLatin1String("input method")) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(&box, &e);
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (way == QLatin1String("Ctrl+V"))
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    }
}

} // namespace

class TestKeyRoutines : public QObject {
    Q_OBJECT
private slots:
    void keyFilters_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");  // box text after "12" and the key

        const int none = Qt::NoModifier;
        for (bool dec : {false, true}) {
            const char *box = dec ? "decimal" : "digit";
            auto row = [&](const char *name) {
                return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(box, name)));
            };
            *row("digit") << dec << int(Qt::Key_5) << "5" << none << "125";
            *row("letter") << dec << int(Qt::Key_A) << "a" << none << "12";
            *row("full-width digit") << dec << 0 << QStringLiteral("５") << none << "12";
            *row("minus") << dec << int(Qt::Key_Minus) << "-" << none << "12";
            *row("blank") << dec << int(Qt::Key_Space) << " " << none << "12";
            *row("point") << dec << int(Qt::Key_Period) << "." << none << (dec ? "12." : "12");
            *row("Backspace") << dec << int(Qt::Key_Backspace) << "\b" << none << "1";
            // Ctrl+B types a control character: dropped, the next digit
            // is appended. Ctrl+A is the box's select-all: the digit
            // replaces the selection.
            *row("Ctrl+B then 7") << dec << int(Qt::Key_B) << "\x02" << int(Qt::ControlModifier)
                                  << "127";
            *row("Ctrl+A then 7") << dec << int(Qt::Key_A) << "\x01" << int(Qt::ControlModifier)
                                  << "7";
            // Alt with a letter that no accelerator takes types the letter.
            *row("Alt+A then 7") << dec << int(Qt::Key_A) << "a" << int(Qt::AltModifier) << "127";
            // Keys that type no character still work.
            *row("Home then 9") << dec << int(Qt::Key_Home) << "" << none << "912";
        }
    }
    void keyFilters()
    {
        QFETCH(bool, decimal);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QLineEdit box;
        prepareBox(box, decimal);
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        if (modifiers)
            QTest::keyClick(&box, Qt::Key_7, Qt::NoModifier);
        if (key == Qt::Key_Home)
            QTest::keyClick(&box, Qt::Key_9);
        QCOMPARE(box.text(), expected);
    }

    // An input method's committed text is filtered as typed characters.
    void inputMethodCommitFiltered()
    {
        QLineEdit box;
        ui::installDecimalKeyFilter(&box);
        QInputMethodEvent e;
        // The commit arrives as one string without key presses. Only the character that does not
        // belong is dropped; the rest of the string is kept.
        e.setCommitString(QStringLiteral("3.五5"));
        QCoreApplication::sendEvent(&box, &e);
        QCOMPARE(box.text(), QStringLiteral("3.5"));
    }

    // Text that comes by other ways than typed keys: the box takes it only
    // when every character passes its key rule, else it stays as it was.
    void otherWaysIn_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // box text after "12" and the text
        for (const char *way : {"Ctrl+V", "Shift+Insert", "drop", "input method"}) {
            for (bool dec : {false, true}) {
                auto row = [&](const char *name) {
                    return &QTest::newRow(qPrintable(QStringLiteral("%1, %2: %3").arg(
                        QString::fromLatin1(way), QString::fromLatin1(dec ? "decimal" : "digit"),
                        QString::fromLatin1(name))));
                };
                const QString w = QString::fromLatin1(way);
                const bool ime = w == QLatin1String("input method");
                *row("digits") << dec << w << "50" << "1250";
                *row("point") << dec << w << "5.5" << (dec ? "125.5" : ime ? "1255" : "12");
                *row("minus and letters") << dec << w << "-50abc" << (ime ? "1250" : "12");
                *row("full-width digits") << dec << w << QStringLiteral("５０") << "12";
            }
        }
    }
    void otherWaysIn()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QLineEdit box;
        box.resize(200, 24);
        prepareBox(box, decimal);
        insertBy(box, way, text);
        QCOMPARE(box.text(), expected);
        // The box still takes typed digits.
        QTest::keyClick(&box, Qt::Key_7);
        QCOMPARE(box.text(), expected + QLatin1Char('7'));
    }

    // A box of two decimals takes no third, however it comes.
    void decimalsHeld_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // box text after "12" and the text
        for (const char *way : {"typed", "Ctrl+V", "Shift+Insert", "drop", "input method"}) {
            const QString w = QString::fromLatin1(way);
            const auto row = [&](const char *name) {
                return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QString::fromLatin1(name)));
            };
            const bool typed = w == QLatin1String("typed");
            *row("one decimal") << w << ".5" << "12.5";
            *row("two decimals") << w << ".05" << "12.05";
            *row("three decimals") << w << ".001" << (typed ? "12.00" : "12");
            *row("four decimals") << w << ".0049" << (typed ? "12.00" : "12");
        }
    }
    void decimalsHeld()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QLineEdit box;
        ui::installDecimalKeyFilter(&box, 2);
        box.setText(QStringLiteral("12"));
        box.setCursorPosition(2);
        insertBy(box, way, text);
        QCOMPARE(box.text(), expected);
        // A digit before the point still goes in.
        box.setCursorPosition(0);
        QTest::keyClick(&box, Qt::Key_3);
        QCOMPARE(box.text(), QLatin1Char('3') + expected);
        QVERIFY(ui::holdsAtMostDecimals(box.text(), 2));
    }

    void emptyToZero()
    {
        QWidget w;
        auto *number = new QLineEdit(&w);
        auto *blanks = new QLineEdit(&w);
        auto *other = new QLineEdit(&w);
        auto *lay = new QVBoxLayout(&w);
        lay->addWidget(number);
        lay->addWidget(blanks);
        lay->addWidget(other);
        ui::installEmptyToZero(number);
        ui::installEmptyToZero(blanks);
        blanks->setText(QStringLiteral("  "));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        number->setFocus();
        QVERIFY(number->hasFocus());
        // Gaining focus does not fill the box; the zero comes only on leaving it.
        QCOMPARE(number->text(), QString());
        blanks->setFocus();
        // Moving to the next box takes the focus from number, which triggers the rule.
        QCOMPARE(number->text(), QStringLiteral("0"));
        other->setFocus();
        // Two blanks are not an empty text, so they stay as they are.
        QCOMPARE(blanks->text(), QStringLiteral("  "));
    }

    // Enter moves on as Tab would, also out of a multi-line box; the
    // incoming-call variant leaves Enter to a multi-line box.
    void enterAsTab_data()
    {
        QTest::addColumn<bool>("exceptMultiLine");
        QTest::newRow("record dialog") << false;
        QTest::newRow("incoming-call dialog") << true;
    }
    void enterAsTab()
    {
        QFETCH(bool, exceptMultiLine);
        ui::Form form;
        // Tab order follows the order of creation: edit1, memo, edit2, save. The focus checks
        // below rely on it.
        auto *edit1 = new QLineEdit(&form);
        auto *memo = new QPlainTextEdit(&form);
        auto *edit2 = new QLineEdit(&form);
        auto *save = new QPushButton(QStringLiteral("保存"), &form);
        auto *lay = new QVBoxLayout(&form);
        lay->addWidget(edit1);
        lay->addWidget(memo);
        lay->addWidget(edit2);
        lay->addWidget(save);
        int saves = 0;
        connect(save, &QPushButton::clicked, [&] { ++saves; });
        ui::installEnterAsTab(&form, exceptMultiLine ? ui::EnterAsTabMode::ExceptMultiLine
                                                     : ui::EnterAsTabMode::All);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        edit1->setFocus();
        QTest::keyClick(edit1, Qt::Key_Return);
        QVERIFY(memo->hasFocus());

        memo->setPlainText(QStringLiteral("第一行"));
        // setPlainText leaves the cursor at the start; without this move a typed line break would
        // land before the text.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        if (exceptMultiLine) {
            QVERIFY(memo->hasFocus());
            QCOMPARE(memo->toPlainText(), QStringLiteral("第一行\n"));
            // Enter stayed in the memo, so the focus is moved by hand to let both modes continue
            // from edit2.
            edit2->setFocus();
        } else {
            QVERIFY(edit2->hasFocus());
            // The unchanged text shows that Enter was consumed and did not also break the line.
            QCOMPARE(memo->toPlainText(), QStringLiteral("第一行"));
            // Shift+Enter types the same character.
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
            // Shift does not reverse the direction: the focus goes on to edit2, not back to edit1
            // as with Shift+Tab.
            QVERIFY(edit2->hasFocus());
            QCOMPARE(memo->toPlainText(), QStringLiteral("第一行"));
        }
        // The keypad's Enter has its own key code, apart from Key_Return, and must move the focus
        // as well.
        QTest::keyClick(edit2, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(save->hasFocus());
        // The Enter that brought the focus to the button must not press it too.
        QCOMPARE(saves, 0);
        // A focused button takes Enter.
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(saves, 1);
    }
};

QTEST_MAIN(TestKeyRoutines)
#include "tst_keyroutines.moc"
