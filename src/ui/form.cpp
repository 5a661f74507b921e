#include "form.h"

#include "failure.h"
#include "seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

Form::Form(QWidget *parent) : QDialog(parent) {}

int Form::ShowModal()
{
    return seam().showModal(this);
}

void Form::setModalResult(int r)
{
    if (isVisible())
        done(r);
    else
        setResult(r);
}

void Form::closeEvent(QCloseEvent *e)
{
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
    guarded([this] { FormClose(); });
    QDialog::done(r);
    m_closing = false;
}

void Form::keyPressEvent(QKeyEvent *e)
{
    const bool plain = e->modifiers() == Qt::NoModifier
                       || (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter);
    if (plain && e->key() == Qt::Key_Escape) {
        if (m_cancel && m_cancel->isVisible() && m_cancel->isEnabled())
            m_cancel->click();
        e->accept();
        return;
    }
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            focused && focused->window() == this) {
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
    for (QPushButton *b : buttons)
        b->setAutoDefault(false);
    tabLeavesMultiLineBoxes(this);
    if (!e->spontaneous()) {
        QWidget *f = focusWidget();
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

QWidget *firstFocusControl(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isVisibleTo(window) && w->isEnabled())
            return w;
    }
    return nullptr;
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
    g_programEnd = end;
}

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        showCurrentFailure();
    }
}

} // namespace ui
