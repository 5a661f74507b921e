#include "homepage.h"
#include "ui_homepage.h"
#include "fyxx.h"
#include "fyxxreport.h"
#include "listingdetails.h"
#include "listingfilter.h"
#include "listinggrids.h"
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
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// The memos hold plain lines: CRLF becomes the widget's line end.
void setMemo(QPlainTextEdit *memo, const QString &text)
{
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The tabs' height when the page first shows; the splitter moves it.
constexpr int kTabsHeight = 180;

} // namespace

THomePage::THomePage(QWidget *parent) : QWidget(parent), ui(new Ui::THomePage)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("homePage"));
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
    const char *names[] = {"N34", "N35", "N36", "N37", "N38", "N39", "N40", "N41"};
    QAction *items[] = {n34, n35, n36, n37, n38, n39, n40, n41};
    for (int i = 0; i < 8; ++i)
        items[i]->setObjectName(QString::fromLatin1(names[i]));
    ui::DBGrid *grid1 = ui->DBGrid1;
    ui::DBGrid *grid2 = ui->DBGrid2;
    connect(grid1, &QWidget::customContextMenuRequested, this,
            [grid1, popup2](const QPoint &p) { popup2->popup(grid1->viewport()->mapToGlobal(p)); });
    connect(grid2, &QWidget::customContextMenuRequested, this,
            [grid2, popup1](const QPoint &p) { popup1->popup(grid2->viewport()->mapToGlobal(p)); });

    TtolvanerDMForm *dm = tolvanerDMForm;
    grid1->setDataset(dm->ADODS_mainfyxx);
    grid2->setDataset(dm->ADODS_tmpfypp);
    LayoutListingGrid(grid1);
    LayoutMatchGrid(grid2);
    ui::installDigitKeyFilter(ui->Edit2);
    ui::installEmptyToZero(ui->Edit2);

    ui::on(grid1, &ui::DBGrid::CellClick, this, &THomePage::DBGrid1CellClick);
    ui::on(grid1, &ui::DBGrid::DblClick, this, &THomePage::N36Click);
    ui::on(grid2, &ui::DBGrid::DblClick, this, &THomePage::N34Click);
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &THomePage::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &THomePage::CheckBox2Click);
    ui::on(ui->CheckBox3, &QCheckBox::toggled, this, &THomePage::CheckBox3Click);
    ui::on(ui->CheckBox4, &QCheckBox::toggled, this, &THomePage::CheckBox3Click);
    ui::on(ui->CheckBox5, &QCheckBox::toggled, this, &THomePage::CheckBox3Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &THomePage::SpeedButton1Click);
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

void THomePage::FormCreate()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    resetBoxes();

    dm->ADODS_mainfyxx->setCommandText(dmsql::kListingList);
    dm->ADODS_mainfyxx->open();
    listings::RunMatchRefill([&] {
        BeginCustomerMatch(ui->DBGrid2);
        if (!dm->ADODS_mainfyxx->isEmpty()) {
            dm->ADODS_mainfyxx->first();
            if (!openCurrentListing())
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
    ui->Edit2->setText(QStringLiteral("30"));
    for (QCheckBox *b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        b->setChecked(false);
    ui->CheckBox5->setChecked(true);
    ui->Memo1->clear();
    ui->Memo2->clear();
}

bool THomePage::openCurrentListing()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    db::Dataset *grid = dm->ADODS_mainfyxx;
    if (!grid->active() || grid->isEmpty())
        return false;
    db::Dataset *q = dm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), grid->fieldByName(QStringLiteral("房源编号")).asString());
    q->open();
    return !q->isEmpty();
}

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
    ui->Memo1->clear();
    ui->Memo2->clear();
    listings::RunMatchRefill([&] {
        BeginCustomerMatch(ui->DBGrid2);
        if (!openCurrentListing())
            return;
        ShowListingDetails();
        FinishCustomerMatch(ui->DBGrid2);
    });
}

void THomePage::ReloadMainListingGrid()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    ds->close();
    ds->open();
}

void THomePage::RefreshHomePage()
{
    ReloadMainListingGrid();
    tolvanerDMForm->ADODS_mainfyxx->first();
    ShowHomePageListing();
}

void THomePage::ResetMainWindow()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    resetBoxes();
    db::Dataset *ds = dm->ADODS_mainfyxx;
    ds->setFiltered(false);
    ds->close();
    ds->open();
    BeginCustomerMatch(ui->DBGrid2);
}

void THomePage::DBGrid1CellClick()
{
    if (!openCurrentListing())
        return;
    ShowListingDetails();
    MatchCustomersToListing(ui->DBGrid2);
}

void THomePage::applyBoxFilter()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    listings::BuildListingFilter(ds, ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->Edit2,
                                 ui->CheckBox5);
    if (ds->active())
        ds->first();
}

void THomePage::CheckBox1Click()
{
    applyBoxFilter();
    if (ui->CheckBox1->isChecked())
        ui->CheckBox2->setChecked(false);
    ShowHomePageListing();
}

void THomePage::CheckBox2Click()
{
    applyBoxFilter();
    if (ui->CheckBox2->isChecked())
        ui->CheckBox1->setChecked(false);
    ShowHomePageListing();
}

void THomePage::CheckBox3Click()
{
    applyBoxFilter();
    ShowHomePageListing();
}

void THomePage::SpeedButton1Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    ui::QuickSearchFilter(ds, ui->Edit1->text(), ui::listingSearchColumns());
    if (ds->active())
        ds->first();
    ShowHomePageListing();
}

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
    PrepareNewListing(lfoMainWindow);
}

void THomePage::BitBtn4Click()
{
    if (!CheckRight(rights::kPrintListings))
        return;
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
    LoadListingIntoForm(tolvanerDMForm->ADODS_mainfyxx, lfoViewOnly);
}

void THomePage::changed(db::Change change, db::Entity entity)
{
    switch (entity) {
    case db::Entity::Listing:
        // A deleted listing reloads the grid alone; the panes stay.
        if (change == db::Change::Removed)
            ReloadMainListingGrid();
        else
            RefreshHomePage();
        break;
    case db::Entity::Signing:
        RefreshHomePage();
        break;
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
    if (tolvanerDMForm->ADODS_mainfyxx->active() && !tolvanerDMForm->ADODS_mainfyxx->isEmpty())
        ShowHomePageListing();
}

void THomePage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    const int total = ui->Splitter1->height() - ui->Splitter1->handleWidth();
    ui->Splitter1->setSizes({std::max(0, total - kTabsHeight), kTabsHeight});
}
