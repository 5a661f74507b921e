/*
 * Runs a query over ADOQ_fycx that never writes: the date boxes decide which rows are fetched, and
 * the remaining criteria narrow them through a filter on the dataset. Launch, query and grid click
 * all end in showCurrentListing, which fills the detail panes for the current row. Export works
 * from the grid and print from the same dataset. That dataset is reached through tolvanerDMForm
 * and is not owned by the dialog, so FormClose removes the filter and closes it.
 */
#include "fycx.h"
#include "ui_fycx.h"
#include "fyxxreport.h"
#include "listingbrowser.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/secretdata.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"
#include <QStringList>

ui::Instance<TfycxForm> fycxForm;

namespace {

const QString kAll = QString::fromUtf8(ui::kFirstItemAll);

} // namespace

const ui::GridLayout &ListingQueryGridLayout()
{
    // Built on the first call and shared by later ones, so nothing that changes from one showing
    // to the next belongs in here.
    static const ui::GridLayout layout = [] {
        static const char *const names[21] = {
            "房源编号", "登记日期", "房产来源", "业主姓名", "当前状态", "所处区域", "物业名称",
            "建筑面积", "房型", "楼层/层高", "置业顾问", "物业用途", "物业类别", "户型结构",
            "装修程度", "建成年份", "具体地址", "联系电话", "具体位置", "出租", "出售"};
        // Widths pair with the names by position. There are 19 for 21 names: the last two, 出租 and
        // 出售, get none, so a new shown column must go before them and both counts in the call
        // below must follow.
        static const int widths[19] = {100, 70, 65, 65, 65, 70, 90, 65, 65, 65,
                                       65, 65, 65, 80, 65, 65, 120, 80, 120};
        ui::GridLayout l = listings::ColumnsLayout(names, widths, 19, 21);
        // The owner's name, telephone and location are secret data.
        ui::MarkSecretColumns(l, ui::OwnerSecretColumns());
        return l;
    }();
    return layout;
}

TfycxForm::TfycxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfycxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(952, 626);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setFlagBoxes(QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"));
    ui->ComboBox3->addItems({kAll, QStringLiteral("出售"), QStringLiteral("出租")});
    ui->DBGrid1->setDataset(tolvanerDMForm->ADOQ_fycx);
    ui->DBGrid1->setColumnLayout(ListingQueryGridLayout());
    ui::PeriodListOptions o;
    o.list = tolvanerDMForm->ADOQ_fycx;
    o.bound = ui::PeriodBound::Date;
    m_period = new ui::PeriodList(this, {ui->DateEdit1, ui->DateEdit2, nullptr, nullptr, nullptr, nullptr, nullptr}, o);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TfycxForm::BitBtn1Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TfycxForm::DBGrid1CellClick);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfycxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TfycxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TfycxForm::SpeedButton3Click);
}

TfycxForm::~TfycxForm()
{
    delete ui;
}

// The filter is switched off before the reload, so criteria set afterwards start from all rows of
// the period and not from the previous query's selection.
void TfycxForm::reopenPeriod()
{
    tolvanerDMForm->ADOQ_fycx->setFiltered(false);
    m_period->Reload();
    ui->DBGrid1->applyColumnLayout();
}

bool TfycxForm::showCurrentListing()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_fycx;
    // Having no row is not a failure: an empty period must not stop the launch, so only a listing
    // that cannot be read gives false.
    if (!q->active() || q->isEmpty())
        return true;
    return FillListingDetailPanes(ui->PageControl1, q->fieldByName(QStringLiteral("房源编号")).asString());
}

bool TfycxForm::PrepareForLaunch()
{
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    ui::FillLookupCombo(list, ui->ComboBox1, QStringLiteral("房屋来源"), kAll);
    ui::FillLookupCombo(list, ui->ComboBox2, QStringLiteral("房源状态"), kAll);
    // Index 0 is the entry for all, which BitBtn1Click takes as no criterion.
    for (QComboBox *b : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        b->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->PageControl1->Empty();
    const QDate today = db::Clock::today();
    // On 2024-05-31 the period starts at 2024-05-01.
    m_period->OpenPeriod(today.addDays(-30), today);
    ui->DBGrid1->applyColumnLayout();
    tolvanerDMForm->ADOQ_fycx->first();
    if (!showCurrentListing())
        return false;
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

void TfycxForm::BitBtn1Click()
{
    // Emptied before the dates are read, so that an error raised for a bad date does not leave the
    // details of an earlier listing on view.
    ui->PageControl1->Empty();
    db::Dataset *q = tolvanerDMForm->ADOQ_fycx;
    reopenPeriod();
    QStringList clauses;
    if (ui->ComboBox1->currentIndex() > 0)
        clauses << QStringLiteral("[房产来源]=") + listings::QuotedFilterValue(ui->ComboBox1->currentText());
    if (ui->ComboBox2->currentIndex() > 0)
        clauses << QStringLiteral("[当前状态]=") + listings::QuotedFilterValue(ui->ComboBox2->currentText());
    if (ui->ComboBox3->currentText() == QStringLiteral("出售"))
        clauses << QStringLiteral("[出售]<>0");
    else if (ui->ComboBox3->currentText() == QStringLiteral("出租"))
        clauses << QStringLiteral("[出租]<>0");
    const QString agent = ui::trimBlanks(ui->Edit1->text());
    // The stars on both sides make it a search within the name: 王 becomes *王* and finds the text
    // at any position.
    if (!agent.isEmpty())
        clauses << QStringLiteral("[置业顾问] like ") + listings::QuotedFilterValue(QLatin1Char('*') + agent + QLatin1Char('*'));
    // Without a criterion the filter stays off, as reopenPeriod left it. Otherwise the clauses
    // must all hold, being joined with "and".
    if (!clauses.isEmpty()) {
        q->setFilter(clauses.join(QStringLiteral(" and ")));
        q->setFiltered(true);
    }
    // The panes are filled from the current row, so the cursor goes to the first row that passes
    // the filter beforehand.
    q->first();
    showCurrentListing();
}

void TfycxForm::DBGrid1CellClick()
{
    ui->PageControl1->Empty();
    showCurrentListing();
}

void TfycxForm::SpeedButton1Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("房源查询"));
}

void TfycxForm::SpeedButton2Click()
{
    fyxxreportForm->PrintListingReport(tolvanerDMForm->ADOQ_fycx);
}

void TfycxForm::SpeedButton3Click()
{
    close();
}

void TfycxForm::FormClose()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_fycx;
    // PrepareForLaunch has no such call of its own, so the filter is taken off here, before the
    // next launch opens the dataset again.
    q->setFiltered(false);
    q->close();
}
