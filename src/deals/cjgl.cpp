/*
 * Connects the controls of the deal management window to the helpers that do the work. The
 * constructor builds a ListingBrowser for the listings and a PeriodList for the signings and wires
 * the buttons; PrepareForLaunch() opens both with fresh data, and FormClose() closes them. In
 * between, change notices from the database connection reload the list they concern. The datasets
 * belong to tolvanerDMForm, not to this window, and most button handlers just pass them or a grid
 * on to a shared routine or another form.
 */
#include "cjgl.h"
#include "ui_cjgl.h"
#include "contractfile.h"
#include "cjxxreport.h"
#include "qyxx.h"
#include "signinglist.h"
#include "xzhtwb.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "followups/followuplists.h"
#include "followups/fygjreport.h"
#include "followups/fygjxx.h"
#include "listings/listingbrowser.h"
#include "listings/listingdetailpanes.h"
#include "listings/zsfcx.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TcjglForm> cjglForm;

namespace {

// Functions instead of stored pointers, so tolvanerDMForm is read at each call and not during
// static initialization.
db::Dataset *listingList() { return tolvanerDMForm->ADODS_cjgl; }
db::Dataset *signingList() { return tolvanerDMForm->ADOQ_qycx; }

const QString kListingNo = QStringLiteral("房源编号");


} // namespace

TcjglForm::TcjglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcjglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    // The follow-ups come before the listing's details.
    ListingDetailPanes *panes = ui->PageControl2;
    // The title has to be read before removeTab(), which drops it with the tab. The page widget
    // itself survives the removal and is inserted again in front.
    const QString followUpsTitle = panes->tabText(panes->indexOf(ui->TabSheet3));
    panes->removeTab(panes->indexOf(ui->TabSheet3));
    panes->insertTab(0, ui->TabSheet3, followUpsTitle);
    panes->setFlagBoxes(QStringLiteral("CheckBox6"), QStringLiteral("CheckBox7"));
    // Removing and inserting tabs can shift the current index, so it is set again afterwards.
    panes->setCurrentIndex(0);
    ui->PageControl1->setCurrentIndex(0);

    const ListingBrowserControls c = DesignerBrowserControls(ui, panes);
    ListingBrowserOptions o;
    // The same dataset that changeNoticed() tests and reloadListings() reopens; these have to stay
    // the same one.
    o.list = listingList();
    o.commandText = dmsql::kListingList;
    o.lowerTab = std::make_shared<ListingFollowUpsTab>(ui->DBGrid2);
    o.dayBound = listings::DayBoundForm::Date;
    o.queryTarget = lqtDealManager;
    m_browser = new ListingBrowser(this, c, o);

    const ui::PeriodListControls pc{ui->DateEdit1, ui->DateEdit2, ui->Edit26, ui->SpeedButton12,
                                     ui->CheckBox8, ui->CheckBox9, ui->DBGrid3};
    m_signings = new ui::PeriodList(this, pc, deals::SigningListOptions(60));

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TcjglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TcjglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TcjglForm::SpeedButton3Click);
    // activated is emitted for a choice by the user only. Filling the box in FormCreate() and
    // resetting it in PrepareForLaunch() therefore do not run ComboBox1Change().
    ui::on(ui->ComboBox1, &QComboBox::activated, this, &TcjglForm::ComboBox1Change);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TcjglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TcjglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TcjglForm::SpeedButton6Click);
    ui::on(ui->SpeedButton8, &QToolButton::clicked, this, &TcjglForm::SpeedButton8Click);
    ui::on(ui->SpeedButton9, &QToolButton::clicked, this, &TcjglForm::SpeedButton9Click);
    ui::on(ui->SpeedButton10, &QToolButton::clicked, this, &TcjglForm::SpeedButton10Click);
    ui::on(ui->SpeedButton11, &QToolButton::clicked, this, &TcjglForm::SpeedButton11Click);
    ui::on(ui->SpeedButton13, &QToolButton::clicked, this, &TcjglForm::SpeedButton13Click);
    // A double click on a grid runs the same handler as its change button, so both ways behave
    // alike.
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TcjglForm::SpeedButton2Click);
    ui::on(ui->DBGrid2, &ui::DBGrid::DblClick, this, &TcjglForm::SpeedButton5Click);

    // The connection lasts as long as the form, not just while it is shown, so notices also arrive
    // when its lists are closed; changeNoticed() sorts those out. With this as the context object,
    // Qt drops the connection when the form is destroyed.
    connect(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed, this,
            [this](db::Change change, db::Entity entity, const QString &key) {
                // Reported on its own: the write that announced it stays made.
                ui::guarded([&] { changeNoticed(change, entity, key); });
            });
}

TcjglForm::~TcjglForm()
{
    // Frees only the structure of widget pointers; the widgets are children of the form and go
    // with it.
    delete ui;
}

QStringList TcjglForm::SigningStateItems()
{
    return ListingBrowser::SigningStateItems();
}

void TcjglForm::FormCreate()
{
    // Cleared first so that items already in the box do not appear twice.
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(SigningStateItems());
}

bool TcjglForm::PrepareForLaunch()
{
    // Set by hand because this sends no activated signal; the browser is opened separately just
    // below.
    ui->ComboBox1->setCurrentIndex(0);
    if (!m_browser->Open()) {
        // The first listing is no longer stored: its follow-ups, no panes.
        ui->PageControl2->Empty();
        // The list row still gives the listing number, which is enough to look up the follow-ups.
        ShowListingFollowUps(ui->DBGrid2, listingList()->fieldByName(kListingNo).asString(), kListingFollowUpWidths);
    }
    const QDate today = db::Clock::today();
    // The same day as start and end: the period is today alone.
    m_signings->OpenPeriod(today, today);
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl2->setCurrentIndex(0);
    return true;
}

// ---------------------------------------------------------------- listings

void TcjglForm::ComboBox1Change()
{
    // The state is passed by position, so the order of SigningStateItems() matters to the browser.
    m_browser->SigningStateChange(ui->ComboBox1->currentIndex());
}

void TcjglForm::SpeedButton1Click()
{
    qyxxForm->NewSigning();
}

void TcjglForm::SpeedButton2Click()
{
    qyxxForm->ChangeSigning();
}

void TcjglForm::SpeedButton3Click()
{
    // The note is put together at each click, so it names the folder that ContractFolder() returns
    // at that time.
    xzhtwbForm->OpenTemplates(QStringLiteral("注：签约后的合同文件保存在") + deals::ContractFolder()
                              + QStringLiteral(" 目录下，"));
}

void TcjglForm::SpeedButton13Click()
{
    // Uses the same target as the browser's queryTarget in the constructor.
    zsfcxForm->PrepareListingQuery(lqtDealManager, QStringLiteral("出租"), QStringLiteral("房源查询"));
}

// ---------------------------------------------------------------- follow-ups

void TcjglForm::SpeedButton4Click()
{
    PrepareNewFollowUp(fuoDealManager, listingList(), ui->DBGrid2);
}

void TcjglForm::SpeedButton5Click()
{
    LoadFollowUpIntoForm(fuoDealManager, listingList(), ui->DBGrid2);
}

void TcjglForm::SpeedButton6Click()
{
    // Deleting and printing take the follow-up dataset itself, while adding and changing take the
    // listing dataset and the grid.
    DeleteCurrentFollowUp(tolvanerDMForm->ADOQ_fygj);
}

void TcjglForm::SpeedButton8Click()
{
    PrintFollowUpReport(tolvanerDMForm->ADOQ_fygj, kListingNo);
}

// ---------------------------------------------------------------- signings

void TcjglForm::SpeedButton9Click()
{
    deals::OpenCurrentContract(this);
}

void TcjglForm::SpeedButton10Click()
{
    // The export is given the grid, whereas the print below is given the dataset behind the
    // signings.
    report::exportGrid(this, ui->DBGrid3, QStringLiteral("成交信息"));
}

void TcjglForm::SpeedButton11Click()
{
    // The period line is made from the texts in the date boxes at the moment of the click.
    cjxxreportForm->PrintDealReport(signingList(), QStringLiteral("成交信息"),
                                    deals::SigningPeriodLine(ui->DateEdit1->Text(), ui->DateEdit2->Text()));
}

// ---------------------------------------------------------------- notices

void TcjglForm::changeNoticed(db::Change, db::Entity entity, const QString &)
{
    // Only while the window shows its lists.
    if (!listingList()->active())
        return;
    // The key and the kind of change are not used: the whole list concerned is read again.
    // Entities other than these two are ignored.
    if (entity == db::Entity::Signing)
        m_signings->Reload();
    else if (entity == db::Entity::Listing)
        reloadListings();
}

void TcjglForm::reloadListings()
{
    db::Dataset *ds = listingList();
    // The listing number must be taken before close(), as the current row is lost with it. An
    // empty list has no row to read.
    const QString current = ds->isEmpty() ? QString() : ds->fieldByName(kListingNo).asString();
    ds->close();
    ds->open();
    // The row is found again by its number because its position may have changed. If the listing
    // is no longer in the list, the first one is shown instead.
    if (!current.isEmpty() && ds->locate(kListingNo, current))
        m_browser->ShowCurrentListing(true);
    else
        m_browser->ShowFirstListing();
}

void TcjglForm::FormClose()
{
    // Once the listing dataset is inactive, changeNoticed() returns at its first test.
    m_browser->Close();
    m_signings->Close();
}
