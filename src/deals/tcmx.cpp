/*
 * Lists commission shares of a period and shows, for the current one, the listing behind it and
 * that listing's follow-ups. The list runs through a PeriodList set up in the constructor, whose
 * changed callback leads back to showCurrentShare, as do a click on a row and the launch. The
 * share list and the follow-ups are datasets of tolvanerDMForm, not of this window, so FormClose
 * has to close both. Printing and export work on the rows currently loaded and read nothing anew.
 */
#include "tcmx.h"
#include "ui_tcmx.h"
#include "tcmxreport.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "followups/followuplists.h"
#include "listings/listingdetailpanes.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TtcmxForm> tcmxForm;

namespace {

db::Dataset *shares() { return tolvanerDMForm->ADOQ_tcmx; }

constexpr FollowUpWidths kFollowUpWidths{159, 110, 110, 500};

// The share list: the key hidden, every other column by the table's order.
ui::GridLayout shareLayout()
{
    ui::GridLayout layout;
    layout.columns.emplace_back(QStringLiteral("编号"), 0, true);
    const char *const names[11] = {"房源编号", "员工编号", "合同编号", "交易类型", "此单佣金", "此单总提成",
                                   "分成比例", "分成金额", "分成说明", "提成时间", "操作员"};
    const int widths[11] = {80, 100, 80, 80, 80, 80, 80, 90, 130, 80, 0};
    for (int i = 0; i < 11; ++i)
        layout.columns.emplace_back(QString::fromUtf8(names[i]), widths[i]);
    return layout;
}

} // namespace

TtcmxForm::TtcmxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtcmxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(936, 626);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setFlagBoxes(QStringLiteral("CheckBox3"), QStringLiteral("CheckBox4"));

    ui::PeriodListControls c;
    c.from = ui->DateEdit1;
    c.to = ui->DateEdit2;
    c.keyword = ui->Edit1;
    c.first = ui->CheckBox1;
    c.second = ui->CheckBox2;
    c.grid = ui->DBGrid1;
    ui::PeriodListOptions o;
    o.list = shares();
    o.bound = ui::PeriodBound::DateTime;
    o.keywordColumns = QStringList{QStringLiteral("员工编号")};
    o.firstClause = QStringLiteral("[交易类型]='出租'");
    o.secondClause = QStringLiteral("[交易类型]='出售'");
    o.layout = shareLayout();
    // The cursor is put on the first row before the panes are filled, because showCurrentShare
    // reads whatever row the dataset stands on.
    o.changed = [this] {
        shares()->first();
        showCurrentShare();
    };
    m_list = new ui::PeriodList(this, c, o);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TtcmxForm::BitBtn1Click);
    ui::searchOnEnter(ui->Edit1, ui->BitBtn1);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TtcmxForm::DBGrid1CellClick);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TtcmxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TtcmxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TtcmxForm::SpeedButton3Click);
}

TtcmxForm::~TtcmxForm()
{
    delete ui;
}

// Everything is emptied before the first test, so each early return leaves blank panes instead of
// the previous share's listing. The follow-ups are filled last, and just when
// FillListingDetailPanes has found the listing; otherwise the grid keeps the empty result opened
// with NoRowKey.
void TtcmxForm::showCurrentShare()
{
    ui->PageControl1->Empty();
    ShowListingFollowUps(ui->DBGrid2, ui::NoRowKey, kFollowUpWidths);
    db::Dataset *ds = shares();
    if (!ds->active() || ds->isEmpty())
        return;
    const QString listing = ds->fieldByName(QStringLiteral("房源编号")).asString();
    if (!FillListingDetailPanes(ui->PageControl1, listing))
        return;
    ShowListingFollowUps(ui->DBGrid2, listing, kFollowUpWidths);
}

bool TtcmxForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    // The period runs from the first of the current month to today: on 17 May it is 1 May to 17
    // May, and on the first of a month it is that single day.
    m_list->OpenPeriod(QDate(today.year(), today.month(), 1), today);
    // A share whose listing is gone opens the window with empty panes.
    showCurrentShare();
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

void TtcmxForm::BitBtn1Click()
{
    // Panes and follow-ups emptied first: a date box that holds no date
    // leaves the list closed and nothing shown.
    shares()->close();
    // With the list closed, this call empties the panes and returns at its active() test; the new
    // rows are shown later, through the changed callback.
    showCurrentShare();
    m_list->Search();
}

void TtcmxForm::DBGrid1CellClick()
{
    showCurrentShare();
}

void TtcmxForm::SpeedButton1Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("提成明细"));
}

void TtcmxForm::SpeedButton2Click()
{
    tcmxreportForm->PrintCommissionDetail(shares(), QStringLiteral("统计时间：") + ui->DateEdit1->Text()
                                                        + QStringLiteral(" 至 ") + ui->DateEdit2->Text());
}

void TtcmxForm::SpeedButton3Click()
{
    close();
}

void TtcmxForm::FormClose()
{
    m_list->Close();
    // The follow-up dataset is opened by showCurrentShare and not by m_list, so closing the list
    // does not cover it.
    tolvanerDMForm->ADOQ_fygj->close();
}
