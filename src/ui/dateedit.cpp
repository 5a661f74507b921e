/*
 * Joins a line edit and a drop-down button into one date box whose value is held only as text.
 * Typing, setText and a day picked in the calendar all end in that line edit, whose textChanged
 * signal is passed on as changed. parse turns the text back into a date; Date raises an error for
 * what parse rejects, while popup falls back to today.
 */
#include "dateedit.h"

#include "db/clock.h"
#include "db/value.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace ui {

TDateEdit::TDateEdit(QWidget *parent) : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_button = new QToolButton(this);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    lay->addWidget(m_edit);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    connect(m_edit, &QLineEdit::textChanged, this, &TDateEdit::changed);
    connect(m_button, &QToolButton::clicked, this, &TDateEdit::popup);
}

QDate TDateEdit::parse(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern checks only the shape and QDate checks the calendar, so 2024-2-30 matches but
    // still gives an invalid date.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QDate TDateEdit::Date() const
{
    const QDate d = parse(m_edit->text());
    if (!d.isValid())
        throw db::Error(QString::fromUtf8("'%1'不是有效的日期").arg(m_edit->text()));
    return d;
}

void TDateEdit::setDate(const QDate &d)
{
    m_edit->setText(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

QString TDateEdit::Text() const
{
    return m_edit->text();
}

void TDateEdit::setText(const QString &t)
{
    m_edit->setText(t);
}

bool TDateEdit::isEmpty() const
{
    return m_edit->text().isEmpty();
}

void TDateEdit::setReadOnly(bool ro)
{
    m_edit->setReadOnly(ro);
    m_button->setEnabled(!ro);
}

void TDateEdit::popup()
{
    // lineEdit() lets a caller make the edit alone read-only while the button stays enabled, and
    // setText would change even a read-only edit.
    if (m_edit->isReadOnly())
        return;
    auto *cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    cal->setAttribute(Qt::WA_DeleteOnClose);
    const QDate current = parse(m_edit->text());
    cal->setSelectedDate(current.isValid() ? current : db::Clock::today());
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate &d) {
        setDate(d);
        cal->close();
        m_edit->setFocus(Qt::PopupFocusReason);
    });
    // clicked answers the mouse; activated adds the Enter key. Closing also deletes the calendar,
    // so each popup builds a new one.
    connect(cal, &QCalendarWidget::activated, this, [this, cal](const QDate &d) {
        setDate(d);
        cal->close();
    });
    cal->adjustSize();
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
    cal->setFocus(Qt::PopupFocusReason);
}

} // namespace ui
