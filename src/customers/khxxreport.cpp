#include "khxxreport.h"
#include "ui_khxxreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

TkhxxreportForm *khxxreportForm = nullptr;

namespace {

struct CustomerColumn {
    double width;
    const char *caption;
    const char *field;
};

const CustomerColumn kColumns[8] = {
    {100, "客户编号", "客户编号"}, {70, "登记时间", "登记日期"}, {70, "当前状态", "当前状态"},
    {100, "物业名称", "物业名称"}, {70, "房间数量", "房间数量"}, {70, "需求面积", "需求面积"},
    {70, "置业顾问", "置业顾问"},  {160, "具体地址", "具体地址"},
};

constexpr double kRowHeight = 25;
constexpr double kTextTop = 8;
constexpr double kCaptionWidth = 48;  // four characters of 宋体 9 pt

} // namespace

TkhxxreportForm::TkhxxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhxxreportForm)
{
    ui->setupUi(this);

    QuickRep1.page.paper = QPageSize::A4;
    QuickRep1.page.orientation = QPageLayout::Portrait;
    QuickRep1.page.marginsMm = QMarginsF(10, 10, 10, 10);
    QuickRep1.font = report::layoutFont(QStringLiteral("宋体"), 9);
    QuickRep1.printIfEmpty = true;

    report::Band *title = QuickRep1.addBand(report::BandType::Title, 40);
    QRLabel1 = title->addLabel(QStringLiteral("QRLabel1"), 0, kTextTop, QStringLiteral("客户信息表"));
    QRLabel1->alignToBand = true;
    QRLabel1->alignment = report::Alignment::Center;
    QRLabel1->font = report::layoutFont(QStringLiteral("华文中宋"), 16, true);

    report::Band *header = QuickRep1.addBand(report::BandType::ColumnHeader, kRowHeight);
    report::Band *detail = QuickRep1.addBand(report::BandType::Detail, kRowHeight);
    double left = 0;
    for (int i = 0; i < 8; ++i) {
        const CustomerColumn &c = kColumns[i];
        header->addShape(QStringLiteral("QRShape%1").arg(i + 1), left, 0, c.width, kRowHeight);
        header->addLabel(QStringLiteral("QRLabel%1").arg(i + 2), left + (c.width - kCaptionWidth) / 2, kTextTop,
                         QString::fromUtf8(c.caption));
        detail->addShape(QStringLiteral("QRShape%1").arg(i + 9), left, 0, c.width, kRowHeight);
        report::DBText *t = detail->addDBText(QStringLiteral("QRDBText%1").arg(i + 1), left + 4, kTextTop,
                                              QString::fromUtf8(c.field));
        t->wordWrap = true;
        QRDBText[i] = t;
        left += c.width;
    }

    report::Band *summary = QuickRep1.addBand(report::BandType::Summary, kRowHeight);
    summary->addShape(QStringLiteral("QRShape17"), 0, 0, left, kRowHeight);
    QRLabel10 = summary->addLabel(QStringLiteral("QRLabel10"), 26, kTextTop, QStringLiteral("记录数："));

    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TkhxxreportForm::~TkhxxreportForm()
{
    delete ui;
}

void TkhxxreportForm::PrintCustomerReport(db::Dataset *dataset)
{
    QuickRep1.dataset = dataset;
    for (report::DBText *t : QRDBText)
        t->dataset = dataset;
    if (!dataset || !dataset->active())
        throw db::Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                            .arg(dataset ? dataset->name() : QStringLiteral("QuickRep1")));
    QRLabel10->caption = QStringLiteral("记录数：") + QString::number(dataset->recordCount());
    QuickRep1.preview();
}

void TkhxxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
