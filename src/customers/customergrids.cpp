/*
 * Holds the column order, widths and visibility of three grids as fixed tables. Each table passes
 * once through layoutOf, which turns it into a ui::GridLayout and marks the secret columns; the
 * Layout functions then hand the finished layout to a grid. The column names must match the
 * dataset's fields letter for letter.
 */
#include "customergrids.h"
#include "ui/dbgrid.h"
#include "ui/secretdata.h"
#include <initializer_list>
#include <utility>

namespace {

// Columns by name with their widths; a width of 0 hides the column. The
// secret columns (a person's name and telephones) show only with the right
// 保密信息.
ui::GridLayout layoutOf(std::initializer_list<std::pair<const char *, int>> columns, const QStringList &secret)
{
    ui::GridLayout layout;
    for (const auto &[name, width] : columns) {
        // The third argument is the hidden flag: {"具体地址", 150} is shown 150 wide, {"求租", 0} stays
        // in the layout but hidden.
        layout.columns.emplace_back(QString::fromUtf8(name), width, width == 0);
    }
    // Runs after the loop because it marks columns that the layout already holds.
    ui::MarkSecretColumns(layout, secret);
    return layout;
}

} // namespace

const ui::GridLayout &CustomerGridLayout()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the grids.
    static const ui::GridLayout layout = layoutOf({
        {"客户编号", 100}, {"当前状态", 65}, {"客户姓名", 65}, {"登记日期", 70}, {"物业名称", 90},
        {"需求面积", 65}, {"所处区域", 70}, {"物业用途", 65}, {"物业类别", 65}, {"房间数量", 65},
        {"装修程度", 65}, {"置业顾问", 65}, {"建成年份", 65}, {"具体地址", 150},
        {"求租", 0}, {"求购", 0}, {"基础设施", 0}, {"求租价格1", 0}, {"求租价格2", 0}, {"求购价格1", 0},
        {"求购价格2", 0}, {"建成年份1", 0}, {"建成年份2", 0}, {"房间数量1", 0}, {"房间数量2", 0},
        {"建筑面积1", 0}, {"建筑面积2", 0}, {"联系电话", 0}, {"联系手机", 0}},
        ui::CustomerSecretColumns());
    return layout;
}

const ui::GridLayout &CustomerFollowUpGridLayout()
{
    // Only the order differs from CustomerGridLayout: each column has the same width in both, so a
    // change to one table usually belongs in the other.
    static const ui::GridLayout layout = layoutOf({
        {"客户编号", 100}, {"置业顾问", 65}, {"客户姓名", 65}, {"登记日期", 70}, {"当前状态", 65},
        {"所处区域", 70}, {"物业名称", 90}, {"物业用途", 65}, {"物业类别", 65}, {"房间数量", 65},
        {"需求面积", 65}, {"装修程度", 65}, {"建成年份", 65}, {"具体地址", 150},
        {"求租", 0}, {"求购", 0}, {"基础设施", 0}, {"求租价格1", 0}, {"求租价格2", 0}, {"求购价格1", 0},
        {"求购价格2", 0}, {"建成年份1", 0}, {"建成年份2", 0}, {"房间数量1", 0}, {"房间数量2", 0},
        {"建筑面积1", 0}, {"建筑面积2", 0}, {"联系电话", 0}, {"联系手机", 0}},
        ui::CustomerSecretColumns());
    return layout;
}

const ui::GridLayout &MatchedListingGridLayout()
{
    // The secret columns here are the owner's, not the customer's. Of the hidden columns,
    // ListingFitFilterText compares 房间数量, the two offer flags and the two prices.
    static const ui::GridLayout layout = layoutOf({
        {"房源编号", 100}, {"业主姓名", 65}, {"登记日期", 65}, {"当前状态", 65}, {"物业名称", 90},
        {"建筑面积", 65}, {"楼层/层高", 70}, {"所处区域", 90}, {"物业用途", 65}, {"物业类别", 65},
        {"户型结构", 90}, {"置业顾问", 65}, {"装修程度", 65}, {"房型", 65}, {"建成年份", 65},
        {"具体地址", 150}, {"房间数量", 0}, {"基础设施", 0}, {"配套设施", 0}, {"出租", 0},
        {"出租价格", 0}, {"出售", 0}, {"出售价格(万元)", 0}},
        ui::OwnerSecretColumns());
    return layout;
}

void LayoutCustomerGrid(ui::DBGrid *grid)
{
    grid->setColumnLayout(CustomerGridLayout());
}

void LayoutCustomerFollowUpGrid(ui::DBGrid *grid)
{
    grid->setColumnLayout(CustomerFollowUpGridLayout());
}

void LayoutMatchedListingGrid(ui::DBGrid *grid)
{
    grid->setColumnLayout(MatchedListingGridLayout());
}
