#pragma once
// Column layouts of the customer grids and of the matched-listing grid.
namespace ui { class DBGrid; struct GridLayout; }

// The customer list: titles centred, 14 columns at fixed widths, the
// filter-only columns hidden, the customer's name only with the right
// 保密信息.
const ui::GridLayout &CustomerGridLayout();
// The customer list of the customer follow-up window: the same 29
// columns in its own order.
const ui::GridLayout &CustomerFollowUpGridLayout();
// The listings that fit a customer: 16 columns shown, the compared ones
// hidden, the owner's name only with the right 保密信息.
const ui::GridLayout &MatchedListingGridLayout();

// Give a grid its layout; it holds it across reopens.
void LayoutCustomerGrid(ui::DBGrid *grid);
void LayoutCustomerFollowUpGrid(ui::DBGrid *grid);
void LayoutMatchedListingGrid(ui::DBGrid *grid);
