/*
 * Fills a grid with the follow-ups of one subject by closing a shared dataset, giving it the
 * subject's number and opening it again. Listings and customers differ only in dataset and
 * parameter name, so both go through showFollowUps. The tab class ties the listing variant to a
 * browser's current record, and FollowUpPeriodOptions describes the separate list that searches
 * follow-ups by period.
 */
#include "followuplists.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/sharedroutines.h"
#include "ui/periodlist.h"

namespace {

ui::GridLayout followUpLayout(const FollowUpWidths &w)
{
    static const char *const names[14] = {"编号", "房源编号", "客户编号", "跟进时间", "跟进人",
                                          "跟进方式", "跟进内容", "联系方式", "提醒类型", "提醒日期",
                                          "提醒时间", "需要提醒", "出租", "出售"};
    ui::GridLayout layout;
    for (int c = 0; c < 14; ++c) {
        // Columns 3 to 6 are the four visible ones and take widths 0 to 3, so [跟进内容] at index 6
        // gets w[3], which is 550 for a listing. The others are hidden with width 0.
        const bool shown = c >= 3 && c <= 6;
        layout.columns.emplace_back(QString::fromUtf8(names[c]), shown ? w[c - 3] : 0, !shown);
    }
    return layout;
}

void showFollowUps(db::Dataset *ds, const char *param, ui::DBGrid *grid, const QString &key,
                   const FollowUpWidths &widths)
{
    ds->close();
    ds->setParam(QString::fromLatin1(param), key);
    // Without a grid the dataset is still reopened for the key, so a caller may pass nullptr.
    if (grid) {
        if (grid->dataset() != ds)
            grid->setDataset(ds);
        grid->setColumnLayout(followUpLayout(widths));
    }
    ds->open();
}

} // namespace

void ShowListingFollowUps(ui::DBGrid *grid, const QString &listingNo, const FollowUpWidths &widths)
{
    showFollowUps(tolvanerDMForm->ADOQ_fygj, "fybh", grid, listingNo, widths);
}

void ShowCustomerFollowUps(ui::DBGrid *grid, const QString &customerNo, const FollowUpWidths &widths)
{
    showFollowUps(tolvanerDMForm->ADOQ_khgj, "khbh", grid, customerNo, widths);
}

ui::PeriodListOptions FollowUpPeriodOptions(db::Dataset *list, const QString &keyColumn,
                                            const std::array<int, 5> &widths)
{
    ui::PeriodListOptions o;
    o.list = list;
    o.bound = ui::PeriodBound::DateTime;
    o.keywordColumns = QStringList{keyColumn, QStringLiteral("跟进人"), QStringLiteral("跟进方式"),
                                   QStringLiteral("跟进内容")};
    o.firstClause = QStringLiteral("[出租]<>0");
    o.secondClause = QStringLiteral("[出售]<>0");
    // Names and widths pair by index. [跟进时间] has a column here but is not among the keyword
    // columns, since the period bounds search it.
    const QString names[5] = {keyColumn, QStringLiteral("跟进时间"), QStringLiteral("跟进人"),
                              QStringLiteral("跟进方式"), QStringLiteral("跟进内容")};
    for (int c = 0; c < 5; ++c)
        o.layout.columns.emplace_back(names[c], widths[c]);
    o.layout.columns.emplace_back(QStringLiteral("出租"), 0, true);
    o.layout.columns.emplace_back(QStringLiteral("出售"), 0, true);
    return o;
}

void ListingFollowUpsTab::Clear()
{
    // The list is reopened with a key that matches no row rather than closed, so the grid keeps
    // its columns.
    ShowListingFollowUps(m_grid, ui::NoRowKey, kListingFollowUpWidths);
}

void ListingFollowUpsTab::Fill()
{
    // The number comes from the current record of ADOQ_fybhxx, so that dataset must already stand
    // on the listing to be shown.
    ShowListingFollowUps(m_grid, tolvanerDMForm->ADOQ_fybhxx->fieldByName(QStringLiteral("房源编号")).asString(),
                         kListingFollowUpWidths);
}

void ListingFollowUpsTab::Close()
{
    db::Dataset *ds = tolvanerDMForm->ADOQ_fygj;
    // The dataset belongs to the data module and outlives this tab, so the filter is switched off
    // here and not left for the next user of the list.
    ds->setFiltered(false);
    ds->close();
}
