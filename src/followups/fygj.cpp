/*
 * Manages the follow-ups of listings in two parts: a listing browser with the current listing's
 * follow-ups below it, and a separate query over follow-ups of a period. The browser part is run
 * by m_browser, which fills DBGrid2 through a ListingFollowUpsTab; the query part is run by
 * m_query over ADOQ_fygjcx. The handlers for adding, changing, deleting and printing pass the
 * matching dataset on to shared follow-up routines. PrepareForLaunch opens both parts and
 * FormClose closes both.
 */
#include "fygj.h"
#include "ui_fygj.h"
#include "followuplists.h"
#include "fygjreport.h"
#include "fygjxx.h"
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "listings/listingbrowser.h"
#include "listings/zsfcx.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"
#include <QTabBar>

ui::Instance<TfygjForm> fygjForm;

namespace {

const QString kKeyColumn = QStringLiteral("房源编号");


} // namespace

TfygjForm::TfygjForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfygjForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(1016, 626);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    // The follow-up tab before the panes' two.
    ui->PageControl2->tabBar()->moveTab(ui->PageControl2->indexOf(ui->TabSheet3), 0);
    ui->PageControl2->setFlagBoxes(QStringLiteral("CheckBox6"), QStringLiteral("CheckBox7"));
    // Index 0 means the follow-up tab just because of the move above; without it, this line and
    // the one in PrepareForLaunch would select another tab.
    ui->PageControl2->setCurrentIndex(0);
    ui->PageControl1->setCurrentIndex(0);

    TtolvanerDMForm *dm = tolvanerDMForm;
    const ListingBrowserControls c = DesignerBrowserControls(ui, ui->PageControl2);
    ListingBrowserOptions o;
    o.list = dm->ADODS_fygjgl;
    o.commandText = dmsql::kListingList;
    o.right = rights::kListingFollowUps;
    // Ties the lower grid to the browser: the tab's Clear, Fill and Close act on DBGrid2, so this
    // window has no code of its own for a change of listing.
    o.lowerTab = std::make_shared<ListingFollowUpsTab>(ui->DBGrid2);
    o.dayBound = listings::DayBoundForm::DateMidnight;
    o.queryTarget = lqtListingFollowUps;
    m_browser = new ListingBrowser(this, c, o);

    // Initialised by position, so the order has to follow the struct's fields: the two dates, the
    // keyword, the search button, the two boxes and the grid.
    const ui::PeriodListControls pc{ui->DateEdit1, ui->DateEdit2, ui->Edit26, ui->SpeedButton12,
                                     ui->CheckBox8, ui->CheckBox9, ui->DBGrid3};
    // The five widths belong, in order, to 房源编号, 跟进时间, 跟进人, 跟进方式 and 跟进内容.
    m_query = new ui::PeriodList(this, pc, FollowUpPeriodOptions(dm->ADOQ_fygjcx, kKeyColumn, {100, 150, 100, 100, 506}));

    ui::on(ui->ComboBox1, &QComboBox::activated, this, &TfygjForm::ComboBox1Change);
    ui::on(ui->SpeedButton13, &QToolButton::clicked, this, &TfygjForm::SpeedButton13Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TfygjForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TfygjForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TfygjForm::SpeedButton6Click);
    ui::on(ui->SpeedButton8, &QToolButton::clicked, this, &TfygjForm::SpeedButton8Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfygjForm::SpeedButton1Click);
    ui::on(ui->DBGrid2, &ui::DBGrid::DblClick, this, &TfygjForm::SpeedButton5Click);
}

TfygjForm::~TfygjForm()
{
    delete ui;
}

void TfygjForm::FormCreate()
{
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(ListingBrowser::SigningStateItems());
}

bool TfygjForm::PrepareForLaunch()
{
    // Fills the box if it is still empty, since index 0 set on an empty box would select nothing.
    if (ui->ComboBox1->count() == 0)
        FormCreate();
    // Setting the index in code does not emit activated, so ComboBox1Change does not run here and
    // the list is loaded by Open() alone.
    ui->ComboBox1->setCurrentIndex(0);
    // Search text, day box, boxes, panes and the list: the browser's opening.
    if (!m_browser->Open())
        return false;
    const QDate today = db::Clock::today();
    // The query part starts with a single day: both ends of its period are today.
    m_query->OpenPeriod(today, today);
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl2->setCurrentIndex(0);
    return true;
}

void TfygjForm::ComboBox1Change()
{
    m_browser->SigningStateChange(ui->ComboBox1->currentIndex());
}

void TfygjForm::SpeedButton13Click()
{
    // Uses the same lqtListingFollowUps target that the constructor gave the browser, which marks
    // the query as meant for this window's list.
    zsfcxForm->PrepareListingQuery(lqtListingFollowUps, QStringLiteral("出租"), QStringLiteral("房源查询"));
}

void TfygjForm::SpeedButton4Click()
{
    PrepareNewFollowUp(fuoListingFollowUps, tolvanerDMForm->ADODS_fygjgl, ui->DBGrid2);
}

void TfygjForm::SpeedButton5Click()
{
    // Also reached by a double click on a follow-up row. Like the handler for a new one, it passes
    // the listing list together with the grid.
    LoadFollowUpIntoForm(fuoListingFollowUps, tolvanerDMForm->ADODS_fygjgl, ui->DBGrid2);
}

void TfygjForm::SpeedButton6Click()
{
    DeleteCurrentFollowUp(tolvanerDMForm->ADOQ_fygj);
}

void TfygjForm::SpeedButton8Click()
{
    // Prints the follow-ups of the browser's current listing; SpeedButton1Click prints the rows of
    // the period query. The two differ in the dataset alone.
    PrintFollowUpReport(tolvanerDMForm->ADOQ_fygj, kKeyColumn);
}

void TfygjForm::SpeedButton1Click()
{
    PrintFollowUpReport(tolvanerDMForm->ADOQ_fygjcx, kKeyColumn);
}

void TfygjForm::FormClose()
{
    m_browser->Close();
    m_query->Close();
}
