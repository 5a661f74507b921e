#pragma once
// A period list: a dataset of the rows whose date lies between :time1 and
// :time2 (both included), a keyword search over a fixed column list and two
// boxes that each narrow the loaded rows. Each of the three replaces the
// list's filter as a whole; the boxes keep their ticks after a search, and
// ticking one box unticks the other.
//
// The window keeps its controls under its own names and hands them over;
// the list connects the search button and the two boxes (setting a box from
// code runs its handler as a click does).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/dbgrid.h"

class QAbstractButton;
class QCheckBox;
class QDate;
class QLineEdit;
namespace db { class Dataset; }

namespace ui {

class TDateEdit;

// How the period's bounds are bound.
enum class PeriodBound {
    // A date column: 'yyyy-mm-dd' for both ends.
    Date,
    // A date-time column: the first day at 00:00:00, the last at 23:59:59.
    DateTime,
};

struct PeriodListControls {
    TDateEdit *from = nullptr;
    TDateEdit *to = nullptr;
    QLineEdit *keyword = nullptr;
    QAbstractButton *search = nullptr;   // optional: the window may run Search itself
    QCheckBox *first = nullptr;          // 只显示出租…
    QCheckBox *second = nullptr;         // 只显示出售…
    DBGrid *grid = nullptr;
};

struct PeriodListOptions {
    db::Dataset *list = nullptr;
    PeriodBound bound = PeriodBound::DateTime;
    QStringList keywordColumns;          // the or of like-clauses, in this order
    QString firstClause;                 // "[出租]<>0", "[租售]='出租'", ...
    QString secondClause;
    GridLayout layout;                   // applied to the grid once, kept by it
    // Run after every search and box click (panes of the first row, ...).
    std::function<void()> changed;
};

class PeriodList : public QObject {
    Q_OBJECT
public:
    PeriodList(QObject *owner, const PeriodListControls &controls, const PeriodListOptions &options);

    db::Dataset *list() const { return m_opt.list; }

    // The opening: the date boxes set to the period, the keyword emptied,
    // both boxes unticked, the list reopened for the period without a filter.
    void OpenPeriod(const QDate &from, const QDate &to);
    // The window's search: the list closed, then reopened for the date
    // boxes' period (a text that is no date raises the conversion error and
    // leaves it closed), its filter switched off, then the keyword's filter
    // when the trimmed keyword is not empty. The boxes keep their ticks.
    void Search();
    // The list reopened for the date boxes' period, its filter kept (after a
    // save into the list's table).
    void Reload();
    // The handler of either box.
    void BoxClick(QCheckBox *clicked);
    // The window closes: filter off, list closed.
    void Close();

    // The bounds bound for a period in this list's form.
    void bindPeriod(const QDate &from, const QDate &to);
    // The date boxes' period; a text that is no date raises the conversion
    // error (for a window that reads it before it touches anything).
    void readPeriod(QDate &from, QDate &to) const;
    // The list reopened for a period read before, its filter kept.
    void ReopenPeriod(const QDate &from, const QDate &to);

private:

    PeriodListControls m_c;
    PeriodListOptions m_opt;
};

} // namespace ui
