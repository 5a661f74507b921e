#pragma once
// The follow-up list of one listing or one customer in a window's grid.
#include <QString>
#include <array>

#include "listings/listingbrowser.h"

namespace db { class Dataset; }
namespace ui { class DBGrid; struct PeriodListOptions; }

// Widths of [跟进时间], [跟进人], [跟进方式], [跟进内容].
using FollowUpWidths = std::array<int, 4>;

inline constexpr FollowUpWidths kListingFollowUpWidths{160, 120, 120, 550};
inline constexpr FollowUpWidths kCustomerFollowUpWidths{160, 110, 110, 512};

// ADOQ_fygj reopened for a listing number (NoRowKey: no rows) in the grid,
// newest first; titles centred, the four columns at the widths, the rest
// hidden.
void ShowListingFollowUps(ui::DBGrid *grid, const QString &listingNo, const FollowUpWidths &widths);
// The same over ADOQ_khgj for a customer number.
void ShowCustomerFollowUps(ui::DBGrid *grid, const QString &customerNo, const FollowUpWidths &widths);

// A follow-up period list over ADOQ_fygjcx or ADOQ_khgjcx: date-time
// bounds, the keyword over the subject number ("房源编号" or "客户编号"),
// [跟进人], [跟进方式] and [跟进内容], the boxes "[出租]<>0" and
// "[出售]<>0"; its grid with titles centred, the subject number,
// [跟进时间] and those three columns at the widths, [出租] and [出售] hidden.
ui::PeriodListOptions FollowUpPeriodOptions(db::Dataset *list, const QString &keyColumn,
                                            const std::array<int, 5> &widths);

// The follow-ups of the listing a browser shows, under its panes.
class ListingFollowUpsTab : public ListingLowerTab {
public:
    explicit ListingFollowUpsTab(ui::DBGrid *grid) : m_grid(grid) {}
    void Clear() override;
    void Fill() override;
    void Close() override;

private:
    ui::DBGrid *m_grid;
};
