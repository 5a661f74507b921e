/*
 * Builds the commission detail report and supplies the two helpers that the commission summary
 * report also uses: CommissionReportLayout for the common title and row measures, and
 * SetSummaryCells for the framed closing row. The constructor lays out nine columns and eight
 * summary cells; PrintCommissionDetail then sets the period text and prints the caller's dataset,
 * with the finished output passing through onPreview to TDovrPreview. Column and summary widths
 * are written down separately, so a change to one needs the matching change in the other.
 */
#include "tcmxreport.h"
#include "ui_tcmxreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

ui::Instance<TtcmxreportForm> tcmxreportForm;

namespace {

// Between a text and its cell's edges.
constexpr double kInset = 3;

report::TableLayout detailLayout()
{
    report::TableLayout l = CommissionReportLayout(QStringLiteral("提成明细"));
    const char *const heads[9] = {"员工编号", "合同编号", "交易类型", "此单佣金", "总提成",
                                  "分成比例", "分成金额", "分成说明", "提成时间"};
    // Parallel to heads and widths by index. The texts differ in one place: the head 总提成 stands
    // over the field 此单总提成.
    const char *const fields[9] = {"员工编号", "合同编号", "交易类型", "此单佣金", "此单总提成",
                                   "分成比例", "分成金额", "分成说明", "提成时间"};
    const double widths[9] = {21.2, 26.5, 18.5, 18.5, 18.5, 18.5, 18.5, 18.5, 31.8};
    for (int i = 0; i < 9; ++i)
        l.columns.push_back({QString::fromUtf8(heads[i]), QString::fromUtf8(fields[i]), report::mmToPx(widths[i])});
    return l;
}

} // namespace

report::TableLayout CommissionReportLayout(const QString &title)
{
    report::TableLayout l;
    l.title = title;
    l.titleFont = report::layoutFont(QStringLiteral("华文中宋"), 16, true);
    l.titleHeight = report::mmToPx(15.9);
    l.titleTop = 4;
    l.rowHeight = report::mmToPx(6.6);
    l.textTop = 7;
    return l;
}

// Cells are laid from left to right, each starting where the one before it ended. An expression
// takes precedence over a caption, and a cell with neither gets a bare frame.
void SetSummaryCells(report::TableReport &rep, const std::vector<SummaryCell> &cells)
{
    report::Band *summary = rep.band(report::BandType::Summary);
    // The old frames are disabled before the new ones are added; the other way round, this loop
    // would switch off the new shapes as well. The count line is no shape and stays visible.
    for (const auto &e : summary->elements())
        if (dynamic_cast<report::Shape *>(e.get()))
            e->enabled = false;
    const double h = summary->height;
    // The texts take the count line's height in the band, so that the whole row reads on one line.
    const double top = rep.countLabel()->top;
    double left = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const SummaryCell &c = cells[i];
        const double w = report::mmToPx(c.widthMm);
        summary->addShape(QStringLiteral("SummaryShape%1").arg(i + 1), left, 0, w, h);
        report::TextElement *t = nullptr;
        if (!c.expression.isEmpty())
            t = summary->addExpr(QStringLiteral("SummaryExpr%1").arg(i + 1), left + kInset, top, c.expression);
        else if (!c.caption.isEmpty())
            t = summary->addLabel(QStringLiteral("SummaryLabel%1").arg(i + 1), left + kInset, top, c.caption);
        if (t) {
            // With automatic sizing off, the text keeps to its cell: 3 units are left free on both
            // sides, so a cell 70 wide holds a text 64 wide.
            t->autoSize = false;
            t->width = w - 2 * kInset;
            t->height = h - top - 2;
        }
        left += w;
    }
}

TtcmxreportForm::TtcmxreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(detailLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel12(QuickRep1.countLabel()), ui(new Ui::TtcmxreportForm)
{
    ui->setupUi(this);
    QuickRep1.page.marginsMm = QMarginsF(9, 10, 9, 10);
    QRLabel2 = QuickRep1.band(report::BandType::Title)
                   ->addLabel(QStringLiteral("PeriodLabel"), 0, 38, QStringLiteral("统计时间："));
    const QString dashes = QStringLiteral("--------");
    // The 45.0 cell spans two columns, 26.5 for 合同编号 and 18.5 for 交易类型. That leaves eight cells
    // under nine columns, both 190.5 mm in total, and each sum stands below its own column.
    SetSummaryCells(QuickRep1, {{21.2, {}, {}},
                                {45.0, QStringLiteral("-----------------"), {}},
                                {18.5, {}, QStringLiteral("SUM([此单佣金])")},
                                {18.5, {}, QStringLiteral("SUM([此单总提成])")},
                                {18.5, dashes, {}},
                                {18.5, {}, QStringLiteral("SUM([分成金额])")},
                                {18.5, dashes, {}},
                                {31.8, dashes, {}}});
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TtcmxreportForm::~TtcmxreportForm()
{
    delete ui;
}

void TtcmxreportForm::PrintCommissionDetail(db::Dataset *dataset, const QString &periodLine)
{
    QRLabel2->caption = periodLine;
    QuickRep1.print(dataset);
}

void TtcmxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
