#pragma once
// The date edit: a date box with a calendar drop-down. Its text is
// 'yyyy-mm-dd'; typed text is allowed. Reading a text that is not a date
// raises db::Error.
//
// In a designer file: promote a QWidget to ui::TDateEdit, header
// "ui/dateedit.h".
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QCalendarWidget;

namespace ui {

class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);

    // The date of the text ('yyyy-mm-dd', month and day also with one
    // digit); raises db::Error when the text is not a date (also empty).
    QDate Date() const;
    // Sets the text to 'yyyy-mm-dd'; an invalid date empties it.
    void setDate(const QDate &d);
    QString Text() const;
    void setText(const QString &t);
    bool isEmpty() const;

    QLineEdit *lineEdit() const { return m_edit; }
    void setReadOnly(bool ro);

    // The text as a date; invalid when it is not one (no error).
    static QDate parse(const QString &text);

signals:
    // Every change of the text (typed, picked or set by code).
    void changed();

private:
    void popup();

    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace ui
