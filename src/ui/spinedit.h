#pragma once
// The spin edit of the follow-up editor and the reminder dialog.
//
// In a designer file: promote a QSpinBox to ui::TRxSpinEdit, header
// "ui/spinedit.h".
#include <QSpinBox>

namespace ui {

class TRxSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TRxSpinEdit(QWidget *parent = nullptr) : QSpinBox(parent) {}
    int Value() const { return value(); }
};

} // namespace ui
