/*
 * Holds the column layouts of the listing and matched-customer grids and runs the matching that
 * fills the second. Each layout is built once, on first use, and shared by every grid it is given
 * to. Matching empties the match table, lays out the grid and then fills the table, with the steps
 * wrapped in RunMatchRefill.
 */
#include "listinggrids.h"
#include "matching.h"
#include "ui/dbgrid.h"
#include "ui/secretdata.h"

namespace {

ui::GridLayout makeLayout(const char *const names[], const int widths[], int shown, int all)
{
    ui::GridLayout layout;
    for (int c = 0; c < all; ++c) {
        // Columns from index shown onward get width 0 and are hidden, and widths is not read for
        // them.
        layout.columns.emplace_back(QString::fromUtf8(names[c]), c < shown ? widths[c] : 0, c >= shown);
    }
    return layout;
}

} // namespace

const ui::GridLayout &ListingGridLayout()
{
    static const char *const names[24] = {
        "房源编号", "登记日期", "当前状态", "物业名称", "户型结构", "建筑面积", "楼层/层高", "所处区域",
        "置业顾问", "物业用途", "物业类别", "装修程度", "建成年份", "具体地址", "出租", "出租价格",
        "出售", "出售价格(万元)", "基础设施", "业主姓名", "联系电话", "联系手机", "层高", "楼层"};
    // One width for each of the first 14 names; "出租" at index 14 is the first hidden column.
    // Adding a shown column means changing both arrays and the counts passed to makeLayout.
    static const int widths[14] = {100, 70, 65, 90, 90, 65, 70, 90, 65, 65, 65, 65, 65, 150};
    static const ui::GridLayout layout = [] {
        ui::GridLayout l = makeLayout(names, widths, 14, 24);
        // The owner's columns stay hidden; without the right they hold no text.
        ui::MarkSecretColumns(l, ui::OwnerSecretColumns());
        return l;
    }();
    return layout;
}

const ui::GridLayout &MatchGridLayout()
{
    static const char *const names[14] = {"客户编号", "客户姓名", "登记日期", "当前状态", "置业顾问",
                                          "物业名称", "需求面积", "所处区域", "物业用途", "物业类别",
                                          "房间数量", "装修程度", "建成年份", "具体地址"};
    static const int widths[14] = {100, 65, 120, 65, 65, 70, 70, 70, 65, 65, 70, 65, 70, 150};
    // All 14 columns are shown, so widths needs an entry for every name.
    static const ui::GridLayout layout = [] {
        ui::GridLayout l = makeLayout(names, widths, 14, 14);
        // The customer's name is secret data.
        ui::MarkSecretColumns(l, ui::CustomerSecretColumns());
        return l;
    }();
    return layout;
}

void LayoutListingGrid(ui::DBGrid *grid)
{
    grid->setColumnLayout(ListingGridLayout());
}

void LayoutMatchGrid(ui::DBGrid *grid)
{
    grid->setColumnLayout(MatchGridLayout());
}

void BeginCustomerMatch(ui::DBGrid *grid)
{
    listings::RunMatchRefill([grid] {
        listings::EmptyCustomerMatches();
        LayoutMatchGrid(grid);
    });
}

void FinishCustomerMatch(ui::DBGrid *)
{
    // The fill takes no grid; the parameter only matches BeginCustomerMatch.
    listings::FillCustomerMatches();
}

void MatchCustomersToListing(ui::DBGrid *grid)
{
    // Emptied and filled before anything is shown: the empty table is not
    // opened in between.
    listings::RunMatchRefill([grid] {
        // The rows must go before the fill, or the previous listing's customers would remain among
        // the new ones.
        listings::DeleteCustomerMatches();
        LayoutMatchGrid(grid);
        FinishCustomerMatch(grid);
    });
}
