/*
 * Lists the signings of a period and shows the details and follow-ups of the current signing's
 * listing. A ui::PeriodList runs the list from the date, search and tick-box controls and reports
 * changes through a callback that refreshes the panes, as a click in the grid does.
 * PrepareForLaunch must open the period before the form is shown, and FormClose closes what it
 * opened. The datasets belong to tolvanerDMForm, not to this form.
 */
#include "qycx.h"
#include "ui_qycx.h"
#include "cjxxreport.h"
#include "signinglist.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "followups/followuplists.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TqycxForm> qycxForm;

namespace {

constexpr FollowUpWidths kSigningFollowUpWidths{160, 110, 110, 512};

db::Dataset *signingList() { return tolvanerDMForm->ADOQ_qycx; }

} // namespace

TqycxForm::TqycxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TqycxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setFlagBoxes(QStringLiteral("CheckBox3"), QStringLiteral("CheckBox4"));
    ui->PageControl1->setCurrentIndex(0);

    const ui::PeriodListControls c{ui->DateEdit1, ui->DateEdit2, ui->Edit1, ui->SpeedButton12,
                                   ui->CheckBox1, ui->CheckBox2, ui->DBGrid1};
    ui::PeriodListOptions o = deals::SigningListOptions(50);
    // Set before the options are handed to the period list. The move to the first row comes before
    // the refresh, because the panes follow the current row.
    o.changed = [this] {
        if (signingList()->active())
            signingList()->first();
        ShowSigningListing();
    };
    m_signings = new ui::PeriodList(this, c, o);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TqycxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TqycxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TqycxForm::SpeedButton3Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TqycxForm::DBGrid1CellClick);
}

TqycxForm::~TqycxForm()
{
    delete ui;
}

bool TqycxForm::PrepareForLaunch()
{
    ui->PageControl1->Empty();
    const QDate today = db::Clock::today();
    // Thirty days back plus today: on the 31st of a month the period starts on the 1st.
    m_signings->OpenPeriod(today.addDays(-30), today);
    db::Dataset *ds = signingList();
    // An empty list has no current row to read a listing number from, so NoRowKey stands in for
    // it.
    const QString first = ds->isEmpty() ? ui::NoRowKey : ds->fieldByName(QStringLiteral("房源编号")).asString();
    ShowListingFollowUps(ui->DBGrid2, first, kSigningFollowUpWidths);
    // A signing whose listing is gone opens with empty panes.
    if (!ds->isEmpty())
        FillListingDetailPanes(ui->PageControl1, first);
    // Brings the first page to the front again, whichever page was open last.
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

void TqycxForm::ShowSigningListing()
{
    // Panes and follow-ups are emptied before the checks, so that the early returns below cannot
    // leave the previous signing's listing on show.
    ui->PageControl1->Empty();
    ShowListingFollowUps(ui->DBGrid2, ui::NoRowKey, kSigningFollowUpWidths);
    db::Dataset *ds = signingList();
    if (!ds->active() || ds->isEmpty())
        return;
    const QString listingNo = ds->fieldByName(QStringLiteral("房源编号")).asString();
    if (!FillListingDetailPanes(ui->PageControl1, listingNo))
        return;
    // Reached once the details were found; otherwise the follow-ups stay as emptied above.
    ShowListingFollowUps(ui->DBGrid2, listingNo, kSigningFollowUpWidths);
}

void TqycxForm::DBGrid1CellClick()
{
    ShowSigningListing();
}

void TqycxForm::SpeedButton1Click()
{
    deals::OpenCurrentContract(this);
}

void TqycxForm::SpeedButton2Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("签约信息"));
}

// The printed period line is built from what the two date boxes hold at the click.
void TqycxForm::SpeedButton3Click()
{
    cjxxreportForm->PrintDealReport(signingList(), QStringLiteral("签约信息"),
                                    deals::SigningPeriodLine(ui->DateEdit1->Text(), ui->DateEdit2->Text()));
}

void TqycxForm::FormClose()
{
    m_signings->Close();
    tolvanerDMForm->ADOQ_fygj->close();
}
