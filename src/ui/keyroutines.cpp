/*
 * Keeps number boxes numeric and makes Enter move the focus in dialogs. A number box has two
 * layers sharing the same character rules: NumberKeyFilter drops keys and trims input-method text
 * before the box sees them, and NumberValidator refuses whatever arrives another way.
 * EmptyToZeroFilter acts when the focus leaves. EnterAsTabFilter sits on the application rather
 * than on a box, and limits itself to one window.
 */
#include "keyroutines.h"
#include <QKeySequence>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QValidator>

namespace ui {

// Changes the character in place: "7" and Backspace (8) stay, "a" becomes QChar(0). The range test
// admits ASCII digits alone, so a full-width digit is dropped.
void DigitKeyFilter(QChar &key)
{
    const char16_t c = key.unicode();
    if (!((c >= u'0' && c <= u'9') || c == 8))
        key = QChar(0);
}

void DecimalKeyFilter(QChar &key)
{
    if (key.unicode() == u'.')
        return;
    DigitKeyFilter(key);
}

void EmptyToZero(QLineEdit *box)
{
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
}

// For "12.345" and 2 decimals the point is at index 2 and three digits follow, so the answer is
// false; "12.34" passes. Text without a point passes for any limit, and "12." passes even for 0.
bool holdsAtMostDecimals(const QString &text, int decimals)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return true;
    int digits = 0;
    for (qsizetype i = point + 1; i < text.size(); ++i)
        if (text.at(i).isDigit())
            ++digits;
    return digits <= decimals;
}

namespace {

// The characters a key press types, as the routines see them; empty when the
// key types none (navigation, function and dialog keys).
QString typedCharacters(const QKeyEvent *k)
{
    const Qt::KeyboardModifiers mods = k->modifiers();
    // Several of these keys carry a control character as text, such as 13 for Enter. Reported as
    // typed, it would be dropped and the key would never reach the box or the dialog.
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return {};
    case Qt::Key_Backspace:
        // Ctrl+Backspace becomes 127, which the digit rule drops; plain Backspace becomes 8, which
        // it keeps.
        return QString(QChar((mods & Qt::ControlModifier) ? 127 : 8));
    default:
        break;
    }
    if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35)
        return {};
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (alt && !ctrl)
        return k->text();  // no accelerator took the key: the box would type its text
    // Ctrl without Alt. The control character is the key's distance from Key_At (64): Ctrl+B gives
    // 66 - 64 = 2 and is dropped, while Ctrl+H gives 8, the same as Backspace, and passes.
    if (ctrl && !alt) {
        // The box's own editing shortcuts are no characters: they pass.
        for (QKeySequence::StandardKey std : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                              QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
            if (k->matches(std))
                return {};
        // Any other Ctrl with a letter types a control character.
        if (k->key() >= Qt::Key_At && k->key() <= Qt::Key_Underscore)
            return QString(QChar(char16_t(k->key() - Qt::Key_At)));
        return {};
    }
    // Reached with neither Ctrl nor Alt, or with both together, a combination some keyboard
    // layouts use to type ordinary characters.
    return k->text();
}

// First layer of a number box. It is a child of the box and is deleted with it.
class NumberKeyFilter : public QObject {
public:
    NumberKeyFilter(QLineEdit *box, bool decimal) : QObject(box), m_decimal(decimal) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString typed = typedCharacters(static_cast<QKeyEvent *>(e));
            // A key that types nothing goes on to the box; otherwise a single dropped character
            // swallows the whole key press.
            if (typed.isEmpty())
                return false;
            for (QChar c : typed) {
                filter(c);
                if (c.isNull())
                    return true;
            }
            return false;
        }
        // Committed text is trimmed, not refused: "12a3" goes on as "123", whereas the validator
        // alone would reject the entire commit.
        if (e->type() == QEvent::InputMethod && !m_resending) {
            auto *ime = static_cast<QInputMethodEvent *>(e);
            const QString commit = ime->commitString();
            QString kept;
            for (QChar c : commit) {
                filter(c);
                if (!c.isNull())
                    kept += c;
            }
            if (kept == commit)
                return false;
            // The preedit text, attributes and replacement range are carried over, so a
            // composition in progress and the text being replaced stay as the input method meant.
            QInputMethodEvent copy(ime->preeditString(), ime->attributes());
            copy.setCommitString(kept, ime->replacementStart(), ime->replacementLength());
            // sendEvent runs at once and passes through this same filter; the flag lets the copy
            // by. Returning true then discards the original event.
            m_resending = true;
            QCoreApplication::sendEvent(o, &copy);
            m_resending = false;
            return true;
        }
        return false;
    }

private:
    void filter(QChar &c) const
    {
        if (m_decimal)
            DecimalKeyFilter(c);
        else
            DigitKeyFilter(c);
    }

    bool m_decimal;
    bool m_resending = false;
};

// Refuses every change that leaves a character the key rule drops in the
// box, or more decimals than it holds, however the text came (paste, drop,
// input method).
class NumberValidator : public QValidator {
public:
    NumberValidator(QLineEdit *box, bool decimal, int decimals = -1)
        : QValidator(box), m_decimal(decimal), m_decimals(decimals)
    {
    }

    // The loop works on copies, so input is left unchanged. The answer is Invalid or Acceptable,
    // never Intermediate. Empty text is Acceptable, which lets the user clear the box before
    // typing.
    State validate(QString &input, int &) const override
    {
        for (QChar c : input) {
            if (m_decimal)
                DecimalKeyFilter(c);
            else
                DigitKeyFilter(c);
            // Backspace is a valid key but not valid text, hence the extra test for 8.
            if (c.isNull() || c.unicode() == 8)
                return Invalid;
        }
        if (m_decimals >= 0 && !holdsAtMostDecimals(input, m_decimals))
            return Invalid;
        return Acceptable;
    }

    void setDecimals(int decimals) { m_decimals = decimals; }

private:
    bool m_decimal;
    int m_decimals;
};

class EmptyToZeroFilter : public QObject {
public:
    explicit EmptyToZeroFilter(QLineEdit *box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_box && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // Switching to another window or opening a popup, such as the context menu, leaves the
            // box empty, since the focus normally comes back to it.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                EmptyToZero(m_box);
        }
        // The filter runs ahead of the box's own focus handling, so by the time editingFinished is
        // emitted the text already reads "0".
        return false;
    }

private:
    QLineEdit *m_box;
};

// Climbs through the parents because the widget in question may be a child inside the edit. The
// climb ends before the window itself.
bool isMultiLine(QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return true;
    return false;
}

// Sees every key press of the application and handles Enter for one window.
class EnterAsTabFilter : public QObject {
public:
    EnterAsTabFilter(QWidget *window, EnterAsTabMode mode)
        : QObject(window), m_window(window), m_mode(mode)
    {
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // As an application filter it sees events for all objects, including ones that are not
        // widgets. m_window becomes null once the window is gone.
        if (e->type() != QEvent::KeyPress || !o->isWidgetType() || !m_window)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter on the keypad carries KeypadModifier, so that modifier is allowed below;
        // Ctrl+Enter and Alt+Enter pass on untouched.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        // Shift+Enter types the same character code 13.
        if ((k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
            return false;
        auto *target = static_cast<QWidget *>(o);
        if (target->window() != m_window)
            return false;
        QWidget *focused = QApplication::focusWidget();
        // With the focus nowhere or in another window, the receiver of the key is judged instead.
        if (!focused || focused->window() != m_window)
            focused = target;
        if (qobject_cast<QPushButton *>(focused))
            return false;  // a focused button takes Enter
        if (m_mode == EnterAsTabMode::ExceptMultiLine && isMultiLine(focused))
            return false;
        // Tab sent to the window moves the focus along its tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        // Sent to the window because a multi-line box would insert the tab as text. The event
        // passes through this filter again and is let by, as its key is not Enter.
        QCoreApplication::sendEvent(m_window, &tab);
        // Consumes Enter, so it neither adds a line break nor presses the dialog's default button.
        return true;
    }

private:
    QPointer<QWidget> m_window;
    EnterAsTabMode m_mode;
};

} // namespace

void installDigitKeyFilter(QLineEdit *box)
{
    box->installEventFilter(new NumberKeyFilter(box, false));
    box->setValidator(new NumberValidator(box, false));
}

void installDecimalKeyFilter(QLineEdit *box, int decimals)
{
    box->installEventFilter(new NumberKeyFilter(box, true));
    box->setValidator(new NumberValidator(box, true, decimals));
}

// A box without a validator is left alone. A negative number lifts the limit, and a new limit is
// first applied at the next change. It has no effect in a digit box, which admits no point.
void setDecimals(QLineEdit *box, int decimals)
{
    if (auto *v = box->findChild<NumberValidator *>(QString(), Qt::FindDirectChildrenOnly))
        v->setDecimals(decimals);
}

void installEmptyToZero(QLineEdit *box)
{
    box->installEventFilter(new EmptyToZeroFilter(box));
}

void installEnterAsTab(QWidget *window, EnterAsTabMode mode)
{
    // A second call changes nothing, so the first mode stays. The test is for a valid property,
    // not its value, because EnterAsTabMode::All is stored as 0.
    if (window->property("ui_enterAsTab").isValid())
        return;
    window->setProperty("ui_enterAsTab", int(mode));
    // On the application, the filter runs before filters set on the control itself. Being a child
    // of the window, it goes away with it.
    qApp->installEventFilter(new EnterAsTabFilter(window, mode));
}

} // namespace ui
