/*
 * Holds the small routines the list windows share: filling a pick list from a lookup table,
 * building and setting a quick-search filter, and keeping the ticks of filter boxes. The filter
 * text is built apart from the dataset, so the same text is set and returned to the caller.
 */
#include "sharedroutines.h"
#include "seam.h"

#include "db/dataset.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

void FillLookupCombo(db::Dataset *listDs, QComboBox *combo, const QString &table,
                     const QString &firstItem)
{
    // A ']' would end the bracketed name early in the command text below.
    if (table.contains(QLatin1Char(']')))
        throw db::Error(QString::fromUtf8("无效的表名：") + table);
    const QSignalBlocker block(combo);
    combo->clear();
    if (!firstItem.isEmpty())
        combo->addItem(firstItem);
    listDs->setCommandText(QString::fromUtf8("select [名称] from [") + table + QLatin1String("]"));
    listDs->open();
    // Closes the dataset on each way out after the open, also when reading a row throws.
    struct Closer {
        db::Dataset *ds;
        ~Closer() { ds->close(); }
    } closer{listDs};
    QStringList names;
    for (listDs->first(); !listDs->eof(); listDs->next())
        names << listDs->field(0).asString();
    combo->addItems(names);
}

QString trimBlanks(const QString &s)
{
    int b = 0;
    int e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString quickSearchFilterText(const QString &searchText, const QStringList &columns)
{
    QString t = trimBlanks(searchText);
    if (t.isEmpty())
        return {};
    // Doubling keeps a typed quote inside the literal: O'N on column c gives [c] like '*O''N*'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    QStringList clauses;
    clauses.reserve(columns.size());
    for (const QString &c : columns)
        clauses << QLatin1Char('[') + c + QLatin1String("] like '*") + t + QLatin1String("*'");
    return clauses.join(QLatin1String(" or "));
}

void searchOnEnter(QLineEdit *box, QAbstractButton *button)
{
    QObject::connect(box, &QLineEdit::returnPressed, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

QString QuickSearchFilter(db::Dataset *ds, const QString &searchText, const QStringList &columns)
{
    // Comes before the test for blanks, so a blank search leaves the list unfiltered.
    ds->setFiltered(false);
    const QString f = quickSearchFilterText(searchText, columns);
    if (f.isEmpty())
        return {};
    ds->setFilter(f);
    ds->setFiltered(true);
    return f;
}

QStringList listingSearchColumns()
{
    return {QString::fromUtf8("房源编号"), QString::fromUtf8("置业顾问"),
            QString::fromUtf8("物业名称"), QString::fromUtf8("具体地址"),
            QString::fromUtf8("业主姓名"), QString::fromUtf8("联系电话"),
            QString::fromUtf8("联系手机")};
}

bool ConfirmDelete()
{
    return showMessage(QStringLiteral("删除后将不能恢复，确定删除吗？"), MsgIcon::Question, MsgButtons::OkCancel)
           == MsgResult::Ok;
}

void KeptTicks::keep(const QList<QCheckBox *> &boxes)
{
    // Only the last kept state counts; the boxes must outlive it, as their bare pointers are used
    // again in restore.
    m_ticks.clear();
    for (QCheckBox *b : boxes)
        m_ticks.append({b, b->isChecked()});
}

void KeptTicks::restore() const
{
    for (const auto &[box, ticked] : m_ticks) {
        // Without the blocker, putting a tick back would run the handler that sets the filter.
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }
}

} // namespace ui
