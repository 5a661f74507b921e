#include "listinggrids.h"
#include "matching.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "ui/dbgrid.h"
#include <QList>
#include <QPointer>

void LayoutListingGrid(ui::DBGrid *grid)
{
    static const int widths[14] = {100, 70, 65, 90, 90, 65, 70, 90, 65, 65, 65, 65, 65, 150};
    grid->centreTitles();
    for (int c = 0; c < 14; ++c) {
        grid->setColumnVisible(c, true);
        grid->setColumnWidth(c, widths[c]);
    }
    for (int c = 14; c < 24; ++c)
        grid->setColumnVisible(c, false);
}

static QList<QPointer<ui::DBGrid>> &matchGrids()
{
    static QList<QPointer<ui::DBGrid>> grids;
    return grids;
}

static void layoutMatchColumns(ui::DBGrid *grid, bool showName)
{
    static const int widths[14] = {100, 65, 120, 65, 65, 70, 70, 70, 65, 65, 70, 65, 70, 150};
    grid->centreTitles();
    for (int c = 0; c < 14; ++c) {
        grid->setColumnVisible(c, true);
        grid->setColumnWidth(c, widths[c]);
    }
    grid->setColumnVisible(1, showName);
}

static void relayMatchGrids(ui::DBGrid *caller);

void LayoutMatchGrid(ui::DBGrid *grid)
{
    // A failed run reopens the dataset on the last result: lay the grids
    // out again there too, so the names stay hidden without the right.
    static const bool hooked = [] {
        listings::SetMatchesReopenedHandler([] { relayMatchGrids(nullptr); });
        return true;
    }();
    Q_UNUSED(hooked);
    auto &grids = matchGrids();
    grids.removeAll(nullptr);
    if (!grids.contains(grid))
        grids.append(grid);
    layoutMatchColumns(grid, CheckRight(QStringLiteral("保密信息"), true));
}

// A reopen of the shared dataset rebuilds the columns of every grid over
// it: lay them all out again (the name column hidden without the right).
static void relayMatchGrids(ui::DBGrid *caller)
{
    const bool showName = CheckRight(QStringLiteral("保密信息"), true);
    auto &grids = matchGrids();
    grids.removeAll(nullptr);
    if (caller && !grids.contains(caller))
        grids.append(caller);
    for (const auto &g : grids) {
        if (g->dataset() == tolvanerDMForm->ADODS_tmpfypp)
            layoutMatchColumns(g, showName);
    }
}

void BeginCustomerMatch(ui::DBGrid *grid)
{
    listings::RunMatchRefill([grid] {
        listings::EmptyCustomerMatches();
        LayoutMatchGrid(grid);
        relayMatchGrids(grid);
    });
}

void FinishCustomerMatch(ui::DBGrid *grid)
{
    listings::FillCustomerMatches();
    relayMatchGrids(grid);
}

void MatchCustomersToListing(ui::DBGrid *grid)
{
    listings::RunMatchRefill([grid] {
        BeginCustomerMatch(grid);
        FinishCustomerMatch(grid);
    });
}
