#pragma once
// The filter of a listing list built from its five filter boxes and the day
// box, joined with "and".
#include <QDate>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace db { class Dataset; }

namespace listings {

struct ListingFilterBoxes {
    bool rentOnly = false;      // 只显示出租信息
    bool saleOnly = false;      // 只显示出售信息
    bool dealsOnly = false;     // 只显示成交信息
    bool recentOnly = false;    // 只显示最近
    QString dayCount = QStringLiteral("30");  // the day box
    bool showInvalid = true;    // 显示失效信息
};

// How the recent-days bound is written: "yyyy-mm-dd" (most windows) or
// "yyyy-mm-dd 00:00:00" (the listing follow-up window).
enum class DayBoundForm { Date, DateMidnight };

// The recent-days bound: today minus the day count, in the form given. A
// day count that is not a 32-bit whole number raises db::Error; one beyond
// the calendar gives the calendar's first or last day.
QString RecentDaysBound(const QString &dayCount, const QDate &today, DayBoundForm form);

// The filter text; empty when no clause applies. A day count that is not a
// 32-bit whole number raises db::Error; one beyond the calendar bounds the
// list at its earliest date.
QString ListingFilterText(const ListingFilterBoxes &boxes, const QDate &today,
                          DayBoundForm form = DayBoundForm::Date);

// Sets the dataset's filter text and switch from the boxes: switched off
// when no clause applies.
void BuildListingFilter(db::Dataset *ds, const ListingFilterBoxes &boxes,
                        DayBoundForm form = DayBoundForm::Date);
// The same from a window's controls (CheckBox1 to CheckBox5 and Edit2).
void BuildListingFilter(db::Dataset *ds, const QCheckBox *rent, const QCheckBox *sale,
                        const QCheckBox *deals, const QCheckBox *recent,
                        const QLineEdit *dayBox, const QCheckBox *showInvalid,
                        DayBoundForm form = DayBoundForm::Date);

} // namespace listings
