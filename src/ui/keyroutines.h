#pragma once
// Key and focus routines of number boxes and dialogs.
//
// Number boxes: installDigitKeyFilter / installDecimalKeyFilter on a
// QLineEdit drop every typed character but "0".."9" (and "." in a decimal
// box) and Backspace; control characters typed with Ctrl are dropped too.
// Keys that type no character (arrows, Delete, Home, ...) and the dialog
// keys (Enter, Esc, Tab) pass. A box so wired also refuses any other change
// that would leave such a character in it (a paste, a drop, an input
// method): the text stays as it was. A decimal box given a number of
// decimals refuses the same way any change that leaves more digits after
// the point. installEmptyToZero: an empty box reads "0" when it loses the
// focus to another control.
//
// Dialogs: installEnterAsTab(window) makes Enter move the focus to the next
// control as Tab would, whatever control has the focus, multi-line boxes
// included; a focused push button still takes Enter. The incoming-call
// variant (EnterAsTabMode::ExceptMultiLine) leaves Enter to a focused
// multi-line box.
#include <QChar>
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// The routines on one typed character: a dropped key becomes QChar(0).
void DigitKeyFilter(QChar &key);
void DecimalKeyFilter(QChar &key);
// An empty box becomes "0"; any other text (blanks too) stays.
void EmptyToZero(QLineEdit *box);
// At most that many digits follow the first "." of the text.
bool holdsAtMostDecimals(const QString &text, int decimals);

// Wiring on a box (the filter object is a child of the box).
void installDigitKeyFilter(QLineEdit *box);
// decimals < 0: any number of digits after the point.
void installDecimalKeyFilter(QLineEdit *box, int decimals = -1);
// A decimal box's number of decimals from now on (the text it holds stays).
void setDecimals(QLineEdit *box, int decimals);
void installEmptyToZero(QLineEdit *box);

enum class EnterAsTabMode { All, ExceptMultiLine };
// Wiring on a window: sees every key before the focused control.
void installEnterAsTab(QWidget *window, EnterAsTabMode mode = EnterAsTabMode::All);

} // namespace ui
