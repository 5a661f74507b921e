/*
 * Prints the reminder list as a table with a title and a count line. The constructor builds the
 * layout once, each print takes the caller's dataset, and the finished output goes through the
 * preview callback to TDovrPreview.
 */
#include "txglreport.h"
#include "ui_txglreport.h"
#include "admin/mypreview.h"

ui::Instance<TtxglreportForm> txglreportForm;

namespace {

// Cells of 710 pixels in all.
report::TableLayout reminderLayout()
{
    report::TableLayout l;
    l.title = QStringLiteral("提醒信息");
    l.titleFont = report::layoutFont(QStringLiteral("宋体"), 16, true);
    const char *const columns[6] = {"提醒对象", "联系方式", "提醒类型", "提醒内容", "提醒日期", "提醒时间"};
    const double widths[6] = {90, 90, 90, 260, 90, 90};
    // Five columns of 90 and the 260 of 提醒内容 make up the 710.
    for (int i = 0; i < 6; ++i)
        l.columns.push_back({QString::fromUtf8(columns[i]), QString::fromUtf8(columns[i]), widths[i]});
    return l;
}

} // namespace

// QRLabel1 and QRLabel8 come out of QuickRep1, so the class must declare QuickRep1 before them.
TtxglreportForm::TtxglreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(reminderLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel8(QuickRep1.countLabel()), ui(new Ui::TtxglreportForm)
{
    ui->setupUi(this);
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TtxglreportForm::~TtxglreportForm()
{
    delete ui;
}

void TtxglreportForm::PrintReminderReport(db::Dataset *dataset)
{
    // A closed list: headings and a count of 0.
    QuickRep1.printEvenClosed(dataset);
}

void TtxglreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
