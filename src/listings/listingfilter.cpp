/*
 * Turns the filter boxes into a filter text and applies it to a dataset. The control overload
 * copies the boxes into a ListingFilterBoxes, ListingFilterText joins one clause per active
 * condition, and RecentDaysBound supplies the date. Everything that can fail on the day count
 * happens before the dataset changes.
 */
#include "listingfilter.h"
#include "db/clock.h"
#include "db/dataset.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>
#include <limits>

namespace listings {

QString RecentDaysBound(const QString &dayCount, const QDate &today, DayBoundForm form)
{
    const qint64 n = db::textToInt(dayCount);
    // The count is parsed as 64 bits, so a value too large for 32 bits is caught here and not cut
    // down silently.
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        throw db::Error(QStringLiteral("'%1'不是有效的整数").arg(dayCount));
    // A count of 30 on 2024-03-31 gives 2024-03-01; a negative count gives a later date.
    QDate bound = today.addDays(-n);
    // Years are held within 1 to 9999 so that the text keeps its four-digit year.
    if (!bound.isValid() || bound.year() < 1)
        bound = QDate(1, 1, 1);
    else if (bound.year() > 9999)
        bound = QDate(9999, 12, 31);
    QString text = bound.toString(QStringLiteral("yyyy-MM-dd"));
    if (form == DayBoundForm::DateMidnight)
        text += QStringLiteral(" 00:00:00");
    return text;
}

QString ListingFilterText(const ListingFilterBoxes &boxes, const QDate &today, DayBoundForm form)
{
    QStringList clauses;
    if (boxes.rentOnly)
        clauses << QStringLiteral("[出租]<>0");
    if (boxes.saleOnly)
        clauses << QStringLiteral("[出售]<>0");
    if (boxes.dealsOnly)
        clauses << QStringLiteral("[当前状态]='已经成交'");
    // The day count is read only while this box is ticked, so a bad entry does no harm otherwise.
    if (boxes.recentOnly)
        clauses << QStringLiteral("[登记日期]>='") + RecentDaysBound(boxes.dayCount, today, form)
                       + QLatin1Char('\'');
    // This box works the other way round: the clause is added when it is not ticked.
    if (!boxes.showInvalid)
        clauses << QStringLiteral("[当前状态]<>'已经失效'");
    return clauses.join(QStringLiteral(" and "));
}

void BuildListingFilter(db::Dataset *ds, const ListingFilterBoxes &boxes, DayBoundForm form)
{
    const QString text = ListingFilterText(boxes, db::Clock::today(), form);
    ds->setFiltered(false);
    // The old filter text stays in the dataset but has no effect while switched off.
    if (text.isEmpty())
        return;
    ds->setFilter(text);
    ds->setFiltered(true);
}

void BuildListingFilter(db::Dataset *ds, const QCheckBox *rent, const QCheckBox *sale,
                        const QCheckBox *deals, const QCheckBox *recent,
                        const QLineEdit *dayBox, const QCheckBox *showInvalid, DayBoundForm form)
{
    ListingFilterBoxes b;
    b.rentOnly = rent->isChecked();
    b.saleOnly = sale->isChecked();
    b.dealsOnly = deals->isChecked();
    b.recentOnly = recent->isChecked();
    b.dayCount = dayBox->text();
    b.showInvalid = showInvalid->isChecked();
    BuildListingFilter(ds, b, form);
}

} // namespace listings
