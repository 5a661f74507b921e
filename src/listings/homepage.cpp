/*
 * Runs the main window's front page: a grid of listings above tabs with the memos and the matched
 * customers of the current listing. A ListingBrowser does the filtering, searching and row
 * handling and reaches the memos through the Memos class. Details are read through the shared
 * query ADOQ_fybhxx, which has to be opened on a listing before ShowListingDetails runs. Other
 * windows do not call the page after a save; it listens to the database's change notices and
 * reloads what the change affects.
 */
#include "homepage.h"
#include "ui_homepage.h"
#include "fyxx.h"
#include "fyxxreport.h"
#include "listingbrowser.h"
#include "listingdetails.h"
#include "zsfcx.h"
#include "matching.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "customers/khbmxx.h"
#include "customers/khxx.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// The memos hold plain lines: CRLF becomes the widget's line end.
void setMemo(QPlainTextEdit *memo, const QString &text)
{
    // The replacement works on a copy, so the caller's text keeps its CRLF.
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The tabs' height when the page first shows; the splitter moves it.
constexpr int kTabsHeight = 180;

// Opens ADOQ_fybhxx on listing K; false when it is no longer stored.
bool openListing(const QString &listingNo)
{
    // Leaves the query open on the listing, where ShowListingDetails picks it up. The listing
    // window uses the same query for its own loading, so read it right after opening it and do not
    // count on its row later.
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), listingNo);
    q->open();
    return !q->isEmpty();
}

} // namespace

// The browser's view of a listing: Memo1 and Memo2 (ShowListingDetails).
class THomePage::Memos : public ListingView {
public:
    explicit Memos(THomePage *page) : m_page(page) {}
    void Empty() override
    {
        m_page->ui->Memo1->clear();
        m_page->ui->Memo2->clear();
    }
    bool Fill(const QString &listingNo) override
    {
        // When the listing is gone the memos are left as they are and false tells the browser so.
        if (!openListing(listingNo))
            return false;
        m_page->ShowListingDetails();
        return true;
    }
    void ShowFirstTab() override { m_page->ui->PageControl1->setCurrentIndex(0); }

private:
    THomePage *m_page;
};

THomePage::THomePage(QWidget *parent) : QWidget(parent), ui(new Ui::THomePage)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("homePage"));
    // When the page grows, the upper part takes the extra height and the tabs keep theirs.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);

    auto *popup2 = new QMenu(this);
    popup2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction *n36 = popup2->addAction(QStringLiteral("详细信息"));
    QAction *n37 = popup2->addSeparator();
    QAction *n38 = popup2->addAction(QStringLiteral("租房查询"));
    QAction *n39 = popup2->addAction(QStringLiteral("买房查询"));
    QAction *n40 = popup2->addAction(QStringLiteral("新增房源"));
    QAction *n41 = popup2->addAction(QStringLiteral("打印房源"));
    auto *popup1 = new QMenu(this);
    popup1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *n34 = popup1->addAction(QStringLiteral("显示详细信息"));
    QAction *n35 = popup1->addAction(QStringLiteral("显示保密信息"));
    // The names follow the order of the items array next to it, so both must change together. N37
    // is the separator; it gets a name but no handler.
    const char *names[] = {"N34", "N35", "N36", "N37", "N38", "N39", "N40", "N41"};
    QAction *items[] = {n34, n35, n36, n37, n38, n39, n40, n41};
    for (int i = 0; i < 8; ++i)
        items[i]->setObjectName(QString::fromLatin1(names[i]));
    ui::DBGrid *grid1 = ui->DBGrid1;
    ui::DBGrid *grid2 = ui->DBGrid2;
    // Qt reports this position in the viewport's coordinates for a scrolling widget, so it is
    // mapped from the viewport; mapping from the grid would shift the menu by the height of the
    // column heads.
    connect(grid1, &QWidget::customContextMenuRequested, this,
            [grid1, popup2](const QPoint &p) { popup2->popup(grid1->viewport()->mapToGlobal(p)); });
    connect(grid2, &QWidget::customContextMenuRequested, this,
            [grid2, popup1](const QPoint &p) { popup1->popup(grid2->viewport()->mapToGlobal(p)); });

    // The grid, its boxes and search, the memos and the matched customers
    // (the browser wires the row click, the boxes and the search button).
    TtolvanerDMForm *dm = tolvanerDMForm;
    const ListingBrowserControls c{grid1,         ui->Edit1,     ui->SpeedButton1, ui->CheckBox1,
                                   ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,    ui->Edit2,
                                   ui->CheckBox5, nullptr};
    // Ties the browser to this page: the list it works on, the statement behind it, the tab for
    // matched customers and the view that fills the memos. queryTarget is the same value
    // openListingQuery passes on.
    ListingBrowserOptions o;
    o.list = dm->ADODS_mainfyxx;
    o.commandText = dmsql::kListingList;
    o.lowerTab = std::make_shared<MatchedCustomersTab>(grid2);
    o.queryTarget = lqtMainWindow;
    o.view = std::make_shared<Memos>(this);
    o.clickReadsFirst = true;
    m_browser = new ListingBrowser(this, c, o);

    ui::on(grid1, &ui::DBGrid::DblClick, this, &THomePage::N36Click);
    ui::on(grid2, &ui::DBGrid::DblClick, this, &THomePage::N34Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &THomePage::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &THomePage::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &THomePage::BitBtn3Click);
    ui::on(ui->BitBtn4, &QPushButton::clicked, this, &THomePage::BitBtn4Click);
    ui::on(n34, &QAction::triggered, this, &THomePage::N34Click);
    ui::on(n35, &QAction::triggered, this, &THomePage::N35Click);
    ui::on(n36, &QAction::triggered, this, &THomePage::N36Click);
    ui::on(n38, &QAction::triggered, this, &THomePage::BitBtn1Click);
    ui::on(n39, &QAction::triggered, this, &THomePage::BitBtn2Click);
    ui::on(n40, &QAction::triggered, this, &THomePage::BitBtn3Click);
    ui::on(n41, &QAction::triggered, this, &THomePage::BitBtn4Click);

    db::ChangeNotices *notices = dm->mainADOC->notices();
    connect(notices, &db::ChangeNotices::changed, this,
            [this](db::Change c, db::Entity e, const QString &) { ui::guarded([&] { changed(c, e); }); });
    // A failure while the page rebuilds itself is first recorded with the notices and then thrown
    // on, so that ui::guarded still gets to handle it.
    connect(notices, &db::ChangeNotices::reset, this, [this, notices] {
        ui::guarded([&] {
            try {
                fileReplaced();
            } catch (...) {
                notices->failReset();
                throw;
            }
        });
    });
}

THomePage::~THomePage()
{
    delete ui;
}

// First fill of the page, before any login: opens the list and shows the public details of its
// first listing. With an empty list the memos stay blank.
void THomePage::FormCreate()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    resetBoxes();

    db::Dataset *ds = dm->ADODS_mainfyxx;
    ds->setCommandText(dmsql::kListingList);
    ds->open();
    listings::RunMatchRefill([&] {
        m_browser->lowerTab()->Clear();
        if (!ds->isEmpty()) {
            ds->first();
            // This return leaves just the lambda; the first tab is still selected below.
            if (!openListing(ds->fieldByName(QStringLiteral("房源编号")).asString()))
                return;
            // Nobody has logged in yet: the secret memo stays empty, and the
            // matched customers wait for the login, which refills the page.
            setMemo(ui->Memo1, listings::ListingPublicDetails(listings::RowOf(dm->ADOQ_fybhxx)));
        }
    });
    ui->PageControl1->setCurrentIndex(0);
}

void THomePage::resetBoxes()
{
    ui->Edit1->clear();
    // Both the initial fill and ResetMainWindow go through here, so a changed default applies to
    // the two alike.
    ui->Edit2->setText(QStringLiteral("30"));
    for (QCheckBox *b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        b->setChecked(false);
    ui->CheckBox5->setChecked(true);
    ui->Memo1->clear();
    ui->Memo2->clear();
}

// Expects ADOQ_fybhxx to be open on a listing, as it is after openListing has returned true.
// Without the right to secret data Memo2 is cleared, not just skipped, so that text shown earlier,
// for another listing or user, does not remain.
void THomePage::ShowListingDetails()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    setMemo(ui->Memo1, listings::ListingPublicDetails(listings::RowOf(q)));
    if (HasRight(rights::kSecretData))
        setMemo(ui->Memo2, listings::ListingSecretDetails(listings::RowOf(q)));
    else
        ui->Memo2->clear();
}

void THomePage::ShowHomePageListing()
{
    m_browser->ShowCurrentListing(true);
}

// Closing and opening runs the list's statement again. Memos and matched customers are not
// touched; RefreshHomePage adds that by showing the first listing.
void THomePage::ReloadMainListingGrid()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    ds->close();
    ds->open();
}

void THomePage::RefreshHomePage()
{
    ReloadMainListingGrid();
    m_browser->ShowFirstListing();
}

// Goes further than RefreshHomePage: boxes, memos, filter and matched customers are reset too, and
// no listing is shown afterwards. A caller that wants one shown does it next, as fileReplaced
// does.
void THomePage::ResetMainWindow()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    resetBoxes();
    db::Dataset *ds = dm->ADODS_mainfyxx;
    // Dropped before the list is reopened, so that the fresh rows are not narrowed by a filter
    // whose boxes have just been reset.
    ds->setFiltered(false);
    ds->close();
    ds->open();
    m_browser->lowerTab()->Clear();
}

void THomePage::DBGrid1CellClick()
{
    m_browser->RowClick();
}

void THomePage::CheckBox1Click()
{
    m_browser->RentOnlyClick();
}

void THomePage::CheckBox2Click()
{
    m_browser->SaleOnlyClick();
}

void THomePage::CheckBox3Click()
{
    m_browser->DealsOnlyClick();
}

void THomePage::SpeedButton1Click()
{
    m_browser->QuickSearch();
}

// Serves both the rent and the sale button, which differ in the transaction and the caption; the
// right is checked before the query window is prepared.
void THomePage::openListingQuery(const QString &transaction, const QString &caption)
{
    if (!CheckRight(rights::kListingQuery))
        return;
    zsfcxForm->PrepareListingQuery(lqtMainWindow, transaction, caption);
}

void THomePage::BitBtn1Click()
{
    openListingQuery(QStringLiteral("出租"), QStringLiteral("租房查询"));
}

void THomePage::BitBtn2Click()
{
    openListingQuery(QStringLiteral("出售"), QStringLiteral("买房查询"));
}

void THomePage::BitBtn3Click()
{
    if (!CheckRight(rights::kNewListing))
        return;
    // No refresh follows here: a save sends a Listing notice, and changed() reloads the page from
    // it.
    PrepareNewListing(lfoMainWindow);
}

void THomePage::BitBtn4Click()
{
    if (!CheckRight(rights::kPrintListings))
        return;
    // Prints from the dataset the grid is bound to, not from a separate query.
    fyxxreportForm->PrintListingReport(tolvanerDMForm->ADODS_mainfyxx);
}

void THomePage::N34Click()
{
    khxxForm->ViewMatchedCustomer();
}

void THomePage::N35Click()
{
    khbmxxForm->ShowMatchedCustomerSecret();
}

void THomePage::N36Click()
{
    // The result can be ignored: with an empty list, or a listing no longer stored, no window
    // opens and the page stays as it is.
    LoadListingIntoForm(tolvanerDMForm->ADODS_mainfyxx, lfoViewOnly);
}

void THomePage::changed(db::Change change, db::Entity entity)
{
    // The notice's listing number is not passed in, so a reload covers the whole list and
    // RefreshHomePage goes to its first listing instead of the changed one.
    switch (entity) {
    case db::Entity::Listing:
        // A deleted listing reloads the grid alone; the panes stay.
        if (change == db::Change::Removed)
            ReloadMainListingGrid();
        else
            RefreshHomePage();
        break;
    // Any change to a signing, a removal included, reloads both list and panes.
    case db::Entity::Signing:
        RefreshHomePage();
        break;
    // The listings themselves have not changed, so the grid is not reloaded; the current listing
    // is shown again. Removing a customer does nothing here.
    case db::Entity::Customer:
        // A saved customer may now fit the current listing.
        if (change != db::Change::Removed)
            ShowHomePageListing();
        break;
    default:
        break;
    }
}

void THomePage::fileReplaced()
{
    ResetMainWindow();
    // An empty list has no current listing to show, so the page then stays as blank as the reset
    // left it.
    if (tolvanerDMForm->ADODS_mainfyxx->active() && !tolvanerDMForm->ADODS_mainfyxx->isEmpty())
        ShowHomePageListing();
}

void THomePage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The split is set on the first show alone; later shows keep the position the user dragged the
    // splitter to.
    if (m_shown)
        return;
    m_shown = true;
    // The handle takes part of the height, so it is deducted first. With a height of 600 and a
    // handle of 5, the grid gets 595 - 180 = 415. A window too low for the tabs would give a
    // negative size, which max turns into 0.
    const int total = ui->Splitter1->height() - ui->Splitter1->handleWidth();
    ui->Splitter1->setSizes({std::max(0, total - kTabsHeight), kTabsHeight});
}
