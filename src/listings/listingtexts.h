#pragma once
// Composite texts of a listing row and the number forms its panes show.
#include "db/value.h"
#include <QDate>
#include <QString>
#include <array>

namespace listings {

// 户型结构: "3室2厅1卫1阳" from the four count boxes as they stand.
QString LayoutText(const QString &rooms, const QString &halls, const QString &baths,
                   const QString &balconies);
// Splits a layout text back into its four counts (室, 厅, 卫, 阳). A missing
// marker leaves its part empty and the search goes on after the last found.
std::array<QString, 4> SplitLayoutText(const QString &layout);

// 楼层/层高: "5/12" from the floor and the total-floors box (both trimmed).
QString FloorText(const QString &floor, const QString &totalFloors);

// 登记月份: "yyyy-mm".
QString RegistrationMonth(const QDate &day);

// 租售状态: "租售", "出租", "出售" (empty when neither flag is set).
QString RentSaleState(bool rent, bool sale);

// Shortest general decimal text of a number (1500, 85.5, 0); a null value
// gives the empty text.
QString GeneralNumberText(const db::Value &v);
// Whole-number text; a null value gives the empty text.
QString WholeNumberText(const db::Value &v);

} // namespace listings
