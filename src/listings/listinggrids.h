#pragma once
// Layouts of the listing grids and the matched-customer grids, and the
// customer matching run for a window's matched-customer grid.
namespace ui { class DBGrid; struct GridLayout; }

// Titles centred; [房源编号] to [具体地址] at fixed widths, the ten columns
// after them hidden.
const ui::GridLayout &ListingGridLayout();
// Titles centred, widths of the fourteen columns; [客户姓名] shown only with
// the right 保密信息, asked whenever the grid applies its layout.
const ui::GridLayout &MatchGridLayout();

// Gives a grid the layout; the grid keeps it across reopens and filters.
void LayoutListingGrid(ui::DBGrid *grid);
void LayoutMatchGrid(ui::DBGrid *grid);

// The whole run: [临时房源匹配] emptied and refilled for the listing open in
// ADOQ_fybhxx, in one transaction, the grid laid out.
void MatchCustomersToListing(ui::DBGrid *grid);
// Its two halves, for callers that do something in between: the emptying
// and the layout, then the fill.
void BeginCustomerMatch(ui::DBGrid *grid);
void FinishCustomerMatch(ui::DBGrid *grid);
