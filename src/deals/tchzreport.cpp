/*
 * Builds the printed commission summary as ten equally wide columns and hands it to the preview
 * window. The constructor fixes the layout, the period label and the summary row;
 * PrintCommissionSummary then fills both captions and binds the caller's dataset before it starts
 * the preview, whose output comes back through onPreview and goes on to TDovrPreview. The names in
 * kColumns serve the heads, the fields and the sums alike, so a renamed table column has to be
 * changed there.
 */
#include "tchzreport.h"
#include "ui_tchzreport.h"
#include "tcmxreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

ui::Instance<TtchzreportForm> tchzreportForm;

namespace {

const char *const kColumns[10] = {"员工编号", "出售数量", "出售佣金", "出售提成", "出租数量",
                                  "出租佣金", "出租提成", "总交易数量", "总佣金", "总提成"};
// Shared by the columns and the summary cells so that their frames line up; ten cells make 185 mm,
// which has to fit between the 12 mm side margins.
constexpr double kCellMm = 18.5;

report::TableLayout summaryLayout()
{
    report::TableLayout l = CommissionReportLayout(QStringLiteral("提成汇总"));
    for (int i = 0; i < 10; ++i) {
        const QString field = QString::fromUtf8(kColumns[i]);
        l.columns.push_back({i == 7 ? QStringLiteral("总交易量") : field, field, report::mmToPx(kCellMm)});
    }
    return l;
}

} // namespace

TtchzreportForm::TtchzreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(summaryLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel13(QuickRep1.countLabel()), ui(new Ui::TtchzreportForm)
{
    ui->setupUi(this);
    QuickRep1.page.marginsMm = QMarginsF(12, 10, 12, 10);
    QRLabel2 = QuickRep1.band(report::BandType::Title)
                   ->addLabel(QStringLiteral("PeriodLabel"), 0, 38, QStringLiteral("统计日期："));
    std::vector<SummaryCell> cells{{kCellMm, {}, {}}};
    for (int i = 1; i < 10; ++i)
        cells.push_back({kCellMm, {}, QStringLiteral("SUM([%1])").arg(QString::fromUtf8(kColumns[i]))});
    SetSummaryCells(QuickRep1, cells);
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TtchzreportForm::~TtchzreportForm()
{
    delete ui;
}

void TtchzreportForm::PrintCommissionSummary(db::Dataset *dataset, const QString &periodLine)
{
    QRLabel2->caption = periodLine;
    QuickRep1.bind(dataset);
    QRLabel13->caption = QStringLiteral("记录：") + QString::number(dataset && dataset->active() ? dataset->recordCount() : 0);
    // A closed list raises before any preview opens.
    QuickRep1.preview();
}

void TtchzreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
