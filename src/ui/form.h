#pragma once
// Base of every window of the system: a dialog that can be shown modally
// through the seam, with a Delphi-like modal result, Tag and close handler.
//
// Event conventions for windows:
// - Handlers are connected with ui::on(), which runs them under guarded().
// - A check box handler that must run on every change of state, also one
//   made by code (setChecked), is connected to QCheckBox::toggled (or
//   stateChanged); QAbstractButton::clicked runs only for the person's click.
// - A pick-only combo box's handler is connected to QComboBox::activated
//   (the person's choice); filling the list from code runs no handler.
// - A grid's row click is ui::DBGrid::CellClick (mouse only), its double
//   click ui::DBGrid::DblClick.
// - Enter as Tab: ui::installEnterAsTab (keyroutines.h).
// - Esc presses the cancel button set with setCancelButton and does nothing
//   in a window without one. Only a window whose button is a cancel button
//   (Esc presses it) sets one; a record window without one keeps its
//   half-filled boxes when Esc is pressed by mistake.
// - Enter presses the focused push button, else the default push button
//   (QPushButton::setDefault), else nothing.
// - Each time a window opens the focus is in its first box (the first
//   control of its tab order that takes typed text; read-only boxes, radio
//   buttons and pick-only lists are passed over), unless the window's
//   preparation put it elsewhere (setFocus while hidden); the control that
//   had the focus when it last closed is forgotten.
// - Tab and Shift+Tab move out of every multi-line box.
// - Every showing stands centred on the main window (on the screen without
//   one), the first one too, once more when the window system has given the
//   window its frame.
// - When a modal window closes, the buttons it covered forget a hover the
//   pointer left meanwhile (no toolbar button stays drawn raised).
#include <QDialog>
#include <QPointer>
#include <functional>

#include <QAbstractButton>

namespace ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // Shows the window modally through the seam; returns the modal result.
    int ShowModal();
    // Closes the window with a result (mrOk = QDialog::Accepted, ...).
    void setModalResult(int r);

    // The button that Esc presses (a "cancel button").
    void setCancelButton(QAbstractButton *button) { m_cancel = button; }
    QAbstractButton *cancelButton() const { return m_cancel; }

    int Tag = 0;

protected:
    // The window's close handler; runs for every close (button, close box,
    // modal result).
    virtual void FormClose() {}
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    void centre();
    bool m_closing = false;
    QSize m_frameExtra{-1, -1};  // frame size less client size when last centred
    QPointer<QAbstractButton> m_cancel;
};

// The one instance of a window, made at its first use: reading it (->, or
// as a pointer) while it does not exist makes it with the maker set for it
// (the program's window registry, while the program runs); without a maker
// it is the plain pointer last stored.
template <typename W>
class Instance {
public:
    W *operator->() { return get(); }
    operator W *() { return get(); }
    W *get()
    {
        if (!m_form && m_make && !m_making) {
            m_making = true;
            m_make();
            m_making = false;
        }
        return m_form;
    }
    // The window if it exists, never made by the call.
    W *existing() const { return m_form; }
    Instance &operator=(W *form)
    {
        m_form = form;
        return *this;
    }
    void setMaker(std::function<void()> make) { m_make = std::move(make); }

private:
    W *m_form = nullptr;
    std::function<void()> m_make;
    bool m_making = false;
};

// Whether a control takes typed text: an enabled box, memo or spin box that
// is not read-only, or an editable drop-down list.
bool takesTypedText(const QWidget *w);
// The first control of a window's tab order (visible in the window and
// enabled) that takes typed text; without one the first that takes the
// focus; or nullptr.
QWidget *firstFocusControl(QWidget *window);
// Makes Tab and Shift+Tab leave every multi-line box of a window.
void tabLeavesMultiLineBoxes(QWidget *window);

// The main window (the top-level window named "mainForm"), or nullptr.
QWidget *mainWindow();

// Ends the program at once, without a question: what the shell installed
// (nothing until then).
void endProgram();
void setProgramEnd(const std::function<void()> &end);

// Runs a handler; a db::Error, a conversion error or any other exception ends
// it with the default error box. No exception crosses the event loop.
void guarded(const std::function<void()> &handler);

// Connects a signal to a member handler run under guarded().
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection on(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler]() { guarded([&] { (receiver->*handler)(); }); });
}

} // namespace ui
