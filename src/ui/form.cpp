/*
 * Runs a dialog's life: placing it, giving it a first focus, answering Enter and Esc, and closing
 * it. showEvent prepares the buttons and the focus and centres the window, and moveEvent centres
 * it again when the frame size turns out different. closeEvent and done share m_closing, so that
 * FormClose runs once for a close whichever of them starts it. guarded() sends whatever a handler
 * throws to showCurrentFailure.
 */
#include "form.h"

#include "accessiblenames.h"
#include "failure.h"
#include "seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace ui {

Form::Form(QWidget *parent) : QDialog(parent) {}

namespace {

// Buttons still marked under the pointer that has left them while a modal
// window was in front: they get their leave.
void dropStaleHovers()
{
    const QPoint pointer = QCursor::pos();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
            // Only a button that still carries the hover flag while the pointer is outside its
            // rectangle is treated; one really under the pointer keeps its hover.
            if (!b->underMouse() || b->rect().contains(b->mapFromGlobal(pointer)))
                continue;
            b->setAttribute(Qt::WA_UnderMouse, false);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(b, &leave);
            b->update();
        }
    }
}

} // namespace

int Form::ShowModal()
{
    const int result = seam().showModal(this);
    dropStaleHovers();
    return result;
}

void Form::centre()
{
    if (!isWindow() || isMaximized() || isFullScreen() || this == mainWindow())
        return;
    QWidget *main = mainWindow();
    QRect area;
    if (main && main != this && main->isVisible() && !main->isMinimized())
        area = main->frameGeometry();
    else if (QScreen *s = screen())
        area = s->availableGeometry();
    else
        return;
    const QRect frame = frameGeometry();
    // Stored before move(), because the move event compares against it; with the old value there,
    // moveEvent would call centre() again from inside this call.
    m_frameExtra = frame.size() - size();
    // For an area from x 0 to 1919 the centre is 959; a frame 400 wide starts at 959 - 199 = 760
    // and leaves 760 pixels on both sides.
    QPoint topLeft = area.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2);
    if (QScreen *s = screen()) {
        const QRect avail = s->availableGeometry();
        // The inner qMax keeps the upper bound from falling below the lower one. A frame 2000 wide
        // on a screen from 0 to 1919 would give -80, so the bound becomes 0 and the left edge
        // stays on the screen.
        topLeft.setX(qBound(avail.left(), topLeft.x(), qMax(avail.left(), avail.right() - frame.width() + 1)));
        topLeft.setY(qBound(avail.top(), topLeft.y(), qMax(avail.top(), avail.bottom() - frame.height() + 1)));
    }
    if (topLeft != frame.topLeft())
        move(topLeft);
}

void Form::moveEvent(QMoveEvent *e)
{
    QDialog::moveEvent(e);
    // The window system has just given the window its frame: centred anew.
    if (isVisible() && m_frameExtra.isValid() && frameGeometry().size() - size() != m_frameExtra)
        centre();
}

void Form::setModalResult(int r)
{
    // On a hidden window the result is only stored; FormClose does not run.
    if (isVisible())
        done(r);
    else
        setResult(r);
}

void Form::closeEvent(QCloseEvent *e)
{
    // Already closing: QDialog::closeEvent rejects a visible dialog, which comes back through the
    // virtual done(), and the flag keeps FormClose from running a second time.
    if (m_closing) {
        QDialog::closeEvent(e);
        return;
    }
    m_closing = true;
    guarded([this] { FormClose(); });
    QDialog::closeEvent(e);
    m_closing = false;
}

void Form::done(int r)
{
    if (m_closing) {
        QDialog::done(r);
        return;
    }
    m_closing = true;
    // An exception from FormClose is shown and goes no further, so the window still closes and
    // m_closing is reset. A FormClose that calls setModalResult enters done() again and takes the
    // short branch above.
    guarded([this] { FormClose(); });
    QDialog::done(r);
    m_closing = false;
}

void Form::keyPressEvent(QKeyEvent *e)
{
    // Enter on the number pad arrives with KeypadModifier and still counts as plain; Shift+Enter
    // or Ctrl+Enter goes on to QDialog.
    const bool plain = e->modifiers() == Qt::NoModifier
                       || (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter);
    if (plain && e->key() == Qt::Key_Escape) {
        if (m_cancel && m_cancel->isVisible() && m_cancel->isEnabled())
            m_cancel->click();
        // Accepted even when no button was pressed, since QDialog would otherwise reject the
        // dialog on Esc.
        e->accept();
        return;
    }
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            focused && focused->window() == this) {
            // A focused button that is disabled swallows the key; the default button is not tried
            // in its place.
            if (focused->isEnabled())
                focused->click();
        } else {
            const auto buttons = findChildren<QPushButton *>();
            for (QPushButton *b : buttons) {
                if (b->isDefault() && b->isVisible() && b->window() == this) {
                    if (b->isEnabled())
                        b->click();
                    break;
                }
            }
        }
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::showEvent(QShowEvent *e)
{
    // Only the explicit default button answers Enter from another control.
    const auto buttons = findChildren<QPushButton *>();
    // In a QDialog push buttons are auto-default, and one of them could take over Enter without
    // being the explicit default.
    for (QPushButton *b : buttons)
        b->setAutoDefault(false);
    tabLeavesMultiLineBoxes(this);
    nameControls(this);
    if (!e->spontaneous()) {
        centre();
        // Once more when the window system has placed the new window.
        QTimer::singleShot(0, this, [this] {
            // The window may have been closed again before the timer fires. With this as the
            // context object, the call is dropped if the window has been destroyed.
            if (isVisible())
                centre();
        });
    }
    if (!e->spontaneous()) {
        QWidget *f = focusWidget();
        // focusWidget() also reports a setFocus made while the window was hidden, so a focus
        // chosen beforehand is kept as long as that control can be used.
        if (!f || !f->isVisibleTo(this) || !f->isEnabled()) {
            if (QWidget *first = firstFocusControl(this))
                first->setFocus(Qt::TabFocusReason);
        }
    }
    QDialog::showEvent(e);
}

void Form::hideEvent(QHideEvent *e)
{
    // The next opening starts again from the first box.
    if (!e->spontaneous())
        if (QWidget *f = focusWidget())
            f->clearFocus();
    QDialog::hideEvent(e);
}

bool takesTypedText(const QWidget *w)
{
    if (!w->isEnabled())
        return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *m = qobject_cast<const QTextEdit *>(w))
        return !m->isReadOnly();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return !m->isReadOnly();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    return false;
}

QWidget *firstFocusControl(QWidget *window)
{
    QWidget *first = nullptr;
    // The focus chain is a ring, so coming back to the window ends the search.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // A control with a focus proxy hands its focus on and is passed over; the line edit inside
        // an editable combo box is one, and the combo box itself is judged instead. isVisibleTo
        // works before the window is on screen, which showEvent needs.
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isVisibleTo(window) && w->isEnabled()) {
            if (takesTypedText(w))
                return w;
            if (!first)
                first = w;
        }
    }
    return first;
}

void tabLeavesMultiLineBoxes(QWidget *window)
{
    for (QTextEdit *m : window->findChildren<QTextEdit *>())
        m->setTabChangesFocus(true);
    for (QPlainTextEdit *m : window->findChildren<QPlainTextEdit *>())
        m->setTabChangesFocus(true);
}

QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("mainForm"))
            return w;
    return nullptr;
}

namespace {
std::function<void()> g_programEnd;
}

void endProgram()
{
    if (g_programEnd)
        g_programEnd();
}

void setProgramEnd(const std::function<void()> &end)
{
    // Replaces the earlier function; an empty one makes endProgram do nothing again.
    g_programEnd = end;
}

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // Must stay inside the catch block, as showCurrentFailure rethrows the current exception.
        showCurrentFailure();
    }
}

} // namespace ui
