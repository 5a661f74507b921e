#pragma once
// The filter of a customer list built from its filter boxes and the day
// box, joined with "and", and the column set of its quick search.
#include "listings/listingfilter.h"
#include <QDate>
#include <QString>
#include <QStringList>

namespace db { class Dataset; }

namespace customers {

struct CustomerFilterBoxes {
    bool rentOnly = false;     // 只显示求租信息
    bool buyOnly = false;      // 只显示求购信息
    bool signedOnly = false;   // 只显示成交信息 (the customer follow-up window only)
    bool recentOnly = false;   // 只显示最近
    QString dayCount = QStringLiteral("30");  // the day box
    bool showInvalid = true;   // 显示失效信息
};

// The filter text; empty when no clause applies. A day count that is not a
// 32-bit whole number raises db::Error.
QString CustomerFilterText(const CustomerFilterBoxes &boxes, const QDate &today,
                           listings::DayBoundForm form = listings::DayBoundForm::Date);

// Sets the dataset's filter text and switch from the boxes (switched off
// when no clause applies). The text is built first: a day count that does
// not convert raises and leaves the previous filter in force.
void BuildCustomerFilter(db::Dataset *ds, const CustomerFilterBoxes &boxes,
                         listings::DayBoundForm form = listings::DayBoundForm::Date);

// The quick search's columns of the customer lists.
QStringList customerSearchColumns();

} // namespace customers
