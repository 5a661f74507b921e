#include "kygj.h"
#include "ui_kygj.h"
#include "followuplists.h"
#include "fygjreport.h"
#include "fygjxx.h"
#include "gjcx.h"
#include "app/tolvanerDM.h"
#include "customers/customerbrowser.h"
#include "customers/customergrids.h"
#include "customers/khcx.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TkhgjForm> khgjForm;

namespace {

constexpr std::array<int, 5> kQueryWidths{100, 150, 100, 100, 450};
const QString kCustomerNo = QStringLiteral("客户编号");

} // namespace

TkhgjForm::TkhgjForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhgjForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    // The follow-up tab before the panes' two tabs.
    CustomerDetailPanes *panes = ui->PageControl2;
    panes->setFlagBoxes(QStringLiteral("CheckBox6"), QStringLiteral("CheckBox7"));
    const int own = panes->indexOf(ui->TabSheet3);
    // The title is read first because it goes with the tab. removeTab does not delete the page
    // widget, so the same TabSheet3 can be inserted again at index 0.
    const QString title = panes->tabText(own);
    panes->removeTab(own);
    panes->insertTab(0, ui->TabSheet3, title);
    panes->setCurrentIndex(0);
    ui->PageControl1->setCurrentIndex(0);

    TtolvanerDMForm *dm = tolvanerDMForm;
    ui->DBGrid1->setDataset(dm->ADODS_khgjgl);
    LayoutCustomerFollowUpGrid(ui->DBGrid1);

    CustomerBrowserControls c;
    c.grid = ui->DBGrid1;
    c.searchBox = ui->Edit1;
    c.searchButton = ui->SpeedButton7;
    c.rentOnly = ui->CheckBox1;
    c.buyOnly = ui->CheckBox2;
    c.signedOnly = ui->CheckBox3;
    c.recentOnly = ui->CheckBox4;
    c.dayBox = ui->Edit2;
    c.showInvalid = ui->CheckBox5;
    c.panes = panes;
    CustomerBrowserOptions o;
    o.list = dm->ADODS_khgjgl;
    o.dayBound = listings::DayBoundForm::DateMidnight;
    // Clearing uses the same routine as filling, with NoRowKey in place of a customer number, so
    // the lower grid gets the same widths either way.
    o.clearLower = [this] { ShowCustomerFollowUps(ui->DBGrid2, ui::NoRowKey, kCustomerFollowUpWidths); };
    // The customer number is read when the callback runs, not when it is built, so the follow-ups
    // match the row the list stands on at that moment.
    o.fillLower = [this] {
        ShowCustomerFollowUps(ui->DBGrid2, tolvanerDMForm->ADODS_khgjgl->fieldByName(kCustomerNo).asString(),
                              kCustomerFollowUpWidths);
    };
    m_browser = new CustomerBrowser(this, c, o);

    // This page reads ADOQ_khgjcx, while the delete and print buttons of the follow-up tab use
    // ADOQ_khgj, so a period search leaves those rows alone.
    m_query = new ui::PeriodList(this, {ui->DateEdit1, ui->DateEdit2, ui->Edit26, nullptr, ui->CheckBox8,
                                        ui->CheckBox9, ui->DBGrid3},
                                 FollowUpPeriodOptions(dm->ADOQ_khgjcx, kCustomerNo, kQueryWidths));

    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TkhgjForm::SpeedButton2Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TkhgjForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TkhgjForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TkhgjForm::SpeedButton6Click);
    ui::on(ui->SpeedButton8, &QToolButton::clicked, this, &TkhgjForm::SpeedButton8Click);
    ui::on(ui->SpeedButton12, &QToolButton::clicked, this, &TkhgjForm::SpeedButton12Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TkhgjForm::SpeedButton1Click);
    ui::on(ui->DBGrid2, &ui::DBGrid::DblClick, this, &TkhgjForm::SpeedButton5Click);
}

TkhgjForm::~TkhgjForm()
{
    delete ui;
}

bool TkhgjForm::PrepareForLaunch()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    m_browser->Reset();

    db::Dataset *list = dm->ADODS_khgjgl;
    // Closing the list and setting its command again makes the launch independent of any statement
    // the dataset held before.
    list->close();
    list->setCommandText(dmsql::kCustomerFollowUpList);
    list->open();
    if (!list->isEmpty()) {
        list->first();
        // A false result ends the preparation here, before the query page is loaded.
        if (!m_browser->ShowCurrentCustomer())
            return false;
    } else {
        // With no customer there is no row to take a number from, so the lower grid is filled for
        // NoRowKey directly.
        ShowCustomerFollowUps(ui->DBGrid2, ui::NoRowKey, kCustomerFollowUpWidths);
    }

    const QDate today = db::Clock::today();
    // Both ends are today, so the page starts with a period of one day.
    m_query->OpenPeriod(today, today);
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl2->setCurrentIndex(0);
    return true;
}

bool TkhgjForm::ShowQueriedCustomer()
{
    return m_browser->ShowCurrentCustomer();
}

void TkhgjForm::SpeedButton2Click()
{
    khcxForm->OpenForQuery(cqtCustomerFollowUps);
}

// ---------------------------------------------------------------- follow-ups

void TkhgjForm::SpeedButton4Click()
{
    PrepareNewFollowUp(fuoCustomerFollowUps, tolvanerDMForm->ADODS_khgjgl, ui->DBGrid2);
}

void TkhgjForm::SpeedButton5Click()
{
    LoadFollowUpIntoForm(fuoCustomerFollowUps, tolvanerDMForm->ADODS_khgjgl, ui->DBGrid2);
}

void TkhgjForm::SpeedButton6Click()
{
    DeleteCurrentFollowUp(tolvanerDMForm->ADOQ_khgj);
}

void TkhgjForm::SpeedButton8Click()
{
    PrintFollowUpReport(tolvanerDMForm->ADOQ_khgj, kCustomerNo);
}

// ---------------------------------------------------------------- period

void TkhgjForm::SpeedButton12Click()
{
    m_query->Search();
}

void TkhgjForm::SpeedButton1Click()
{
    PrintFollowUpReport(tolvanerDMForm->ADOQ_khgjcx, kCustomerNo);
}

void TkhgjForm::FormClose()
{
    m_browser->Close();
    db::Dataset *followUps = tolvanerDMForm->ADOQ_khgj;
    // The filter is switched off before the close, so that it is not still set when this shared
    // dataset is next opened.
    followUps->setFiltered(false);
    followUps->close();
    m_query->Close();
}
