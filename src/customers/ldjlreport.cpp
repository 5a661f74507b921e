/*
 * Prints the call list as a five-column table with a line naming the period. PrintCallReport sets
 * that line and prints the caller's dataset; the finished pages return through onPreview and go on
 * to the preview window.
 */
#include "ldjlreport.h"
#include "ui_ldjlreport.h"
#include "admin/mypreview.h"

ui::Instance<TldjlreportForm> ldjlreportForm;

namespace {

// Cells of 710 pixels in all; the period line below the title.
report::TableLayout callLayout()
{
    report::TableLayout l;
    l.title = QStringLiteral("来电记录");
    l.titleFont = report::layoutFont(QStringLiteral("宋体"), 16, true);
    l.titleHeight = 60;
    l.titleTop = 6;
    l.textTop = 6;
    const char *const columns[5] = {"客户类型", "客户姓名", "来电号码", "来电内容", "来电时间"};
    const double widths[5] = {80, 80, 100, 330, 120};
    // Each text serves as both column head and field name, so renaming a head here would also
    // change the field that is looked up.
    for (int i = 0; i < 5; ++i)
        l.columns.push_back({QString::fromUtf8(columns[i]), QString::fromUtf8(columns[i]), widths[i]});
    return l;
}

} // namespace

TldjlreportForm::TldjlreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(callLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel7(QuickRep1.countLabel()), ui(new Ui::TldjlreportForm)
{
    ui->setupUi(this);
    // The title and count labels come with the table report; this one is added to the title band,
    // which callLayout makes 60 high to hold it.
    QRLabel8 = QuickRep1.band(report::BandType::Title)
                   ->addLabel(QStringLiteral("QRLabel8"), 0, 40, QStringLiteral("来电时间："));
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TldjlreportForm::~TldjlreportForm()
{
    delete ui;
}

void TldjlreportForm::PrintCallReport(db::Dataset *dataset, const QString &periodLine)
{
    // Set before print, since the label keeps its caption from one print to the next.
    QRLabel8->caption = periodLine;
    QuickRep1.print(dataset);
}

void TldjlreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
