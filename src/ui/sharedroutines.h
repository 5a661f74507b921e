#pragma once
// Lookup lists, the key that no row holds, and the quick search of a list.
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace db {
class Dataset;
}

namespace ui {

// The key value that no row holds: a detail list opened with it shows no rows.
inline const QString NoRowKey = QStringLiteral("XXXYYYZZZ");

// First items of lookup lists.
inline const char *const kFirstItemAny = "不限";
inline const char *const kFirstItemAll = "所有";

// Fills a pick-only list from [名称] of a lookup table, in stored order,
// after the optional first item, through the list dataset (ADODS_list):
// its command text becomes "select [名称] from [<table>]"; it is opened,
// read and closed. The table name is a fixed name from code. No handler of
// the combo box runs for the fill (its signals are blocked).
void FillLookupCombo(db::Dataset *listDs, QComboBox *combo, const QString &table,
                     const QString &firstItem = QString());

// The quick-search filter text for a search text and a column list:
// "[c1] like '*t*' or [c2] like '*t*' ...", t the text with leading and
// trailing blanks and control characters removed and every "'" doubled.
// Empty when nothing is left of the text.
QString quickSearchFilterText(const QString &searchText, const QStringList &columns);

// The quick search of a list: switches the dataset's filter off, then, when
// the search text holds more than blanks, sets the filter above and switches
// it on. Returns the filter text set (empty: no filter).
QString QuickSearchFilter(db::Dataset *ds, const QString &searchText, const QStringList &columns);

// Enter in a quick-search box runs its search: it presses the search button
// (when it is visible and enabled), as a click would.
void searchOnEnter(QLineEdit *box, QAbstractButton *button);

// The column list of the listing lists.
QStringList listingSearchColumns();

// Leading and trailing characters up to the blank (code 32) removed.
QString trimBlanks(const QString &s);

// The question before every row delete ("删除后将不能恢复，确定删除吗？",
// question icon, OK/Cancel); true when the person answers OK.
bool ConfirmDelete();

// The ticks of a row of filter boxes, kept after each filter that was set,
// so that a filter that fails puts the boxes back as they were.
class KeptTicks {
public:
    void keep(const QList<QCheckBox *> &boxes);
    // The kept ticks again; the boxes' handlers do not run.
    void restore() const;

private:
    QList<QPair<QCheckBox *, bool>> m_ticks;
};

} // namespace ui
