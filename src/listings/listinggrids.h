#pragma once
// Layouts of the listing grids and the matched-customer grids, and the
// customer matching run for a window's matched-customer grid.
namespace ui { class DBGrid; }

// Titles centred; columns 0 to 13 at fixed widths, 14 to 23 hidden.
void LayoutListingGrid(ui::DBGrid *grid);

// Titles centred, widths of columns 0 to 13; column 1 ([客户姓名]) shown
// only with the right 保密信息. Every grid laid out here is laid out again
// whenever the matching reopens their shared dataset.
void LayoutMatchGrid(ui::DBGrid *grid);

// The whole run: [临时房源匹配] emptied and refilled for the listing open in
// ADOQ_fybhxx, in one transaction, the grid laid out.
void MatchCustomersToListing(ui::DBGrid *grid);
// Its two halves, for callers that do something in between: the emptying
// and the layout (steps 1 to 4), then the fill (steps 5 to 13).
void BeginCustomerMatch(ui::DBGrid *grid);
void FinishCustomerMatch(ui::DBGrid *grid);
