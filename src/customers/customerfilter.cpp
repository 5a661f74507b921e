/*
 * Turns the state of the filter boxes into one filter expression and switches it on for a customer
 * list, or switches filtering off when nothing restricts the list.
 */
#include "customerfilter.h"
#include "db/clock.h"
#include "db/dataset.h"

namespace customers {

QString CustomerFilterText(const CustomerFilterBoxes &boxes, const QDate &today, listings::DayBoundForm form)
{
    QStringList clauses;
    if (boxes.rentOnly)
        clauses << QStringLiteral("[求租]<>0");
    if (boxes.buyOnly)
        clauses << QStringLiteral("[求购]<>0");
    if (boxes.signedOnly)
        clauses << QStringLiteral("[当前状态]='已签约'");
    if (boxes.recentOnly)
        clauses << QStringLiteral("[登记日期]>='") + listings::RecentDaysBound(boxes.dayCount, today, form)
                       + QLatin1Char('\'');
    // Works the other way round from the other boxes: the clause is added when the box is
    // unticked. With only rentOnly ticked and this one off, the text is "[求租]<>0 and
    // [当前状态]<>'已失效'"; with the default values no clause is added and the text is empty.
    if (!boxes.showInvalid)
        clauses << QStringLiteral("[当前状态]<>'已失效'");
    return clauses.join(QStringLiteral(" and "));
}

void BuildCustomerFilter(db::Dataset *ds, const CustomerFilterBoxes &boxes, listings::DayBoundForm form)
{
    // The day is taken from db::Clock here, so CustomerFilterText itself depends only on its
    // arguments.
    const QString text = CustomerFilterText(boxes, db::Clock::today(), form);
    ds->setFiltered(false);
    if (text.isEmpty())
        return;
    ds->setFilter(text);
    ds->setFiltered(true);
}

QStringList customerSearchColumns()
{
    return {QStringLiteral("客户编号"), QStringLiteral("置业顾问"), QStringLiteral("物业名称"),
            QStringLiteral("具体地址"), QStringLiteral("客户姓名"), QStringLiteral("联系电话"),
            QStringLiteral("联系手机")};
}

} // namespace customers
