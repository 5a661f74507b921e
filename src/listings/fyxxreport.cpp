#include "fyxxreport.h"
#include "ui_fyxxreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

TfyxxreportForm *fyxxreportForm = nullptr;

namespace {

struct ListingColumn {
    double cellLeft, cellWidth;
    const char *caption;
    double captionLeft;
    const char *field;
    double textLeft;
};

const ListingColumn kColumns[8] = {
    {0, 100, "房源编号", 26, "房源编号", 8},   {100, 70, "登记时间", 110, "登记日期", 104},
    {170, 70, "当前状态", 180, "当前状态", 180}, {240, 100, "物业名称", 264, "物业名称", 250},
    {340, 90, "户型结构", 360, "户型结构", 348}, {430, 70, "建筑面积", 440, "建筑面积", 440},
    {500, 70, "置业顾问", 510, "置业顾问", 510}, {570, 140, "具体地址", 616, "具体地址", 578},
};

constexpr double kRowHeight = 25;
constexpr double kTextTop = 8;

} // namespace

TfyxxreportForm::TfyxxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfyxxreportForm)
{
    ui->setupUi(this);

    QuickRep1.page.paper = QPageSize::A4;
    QuickRep1.page.orientation = QPageLayout::Portrait;
    QuickRep1.page.marginsMm = QMarginsF(10, 10, 10, 10);
    QuickRep1.font = report::layoutFont(QStringLiteral("宋体"), 9);
    QuickRep1.printIfEmpty = true;

    report::Band *title = QuickRep1.addBand(report::BandType::Title, 40);
    QRLabel1 = title->addLabel(QStringLiteral("QRLabel1"), 0, kTextTop, QStringLiteral("房源信息表"));
    QRLabel1->alignToBand = true;
    QRLabel1->alignment = report::Alignment::Center;
    QRLabel1->font = report::layoutFont(QStringLiteral("华文中宋"), 16, true);

    report::Band *header = QuickRep1.addBand(report::BandType::ColumnHeader, kRowHeight);
    report::Band *detail = QuickRep1.addBand(report::BandType::Detail, kRowHeight);
    report::DBText **texts[8] = {&QRDBText1, &QRDBText2, &QRDBText3, &QRDBText4,
                                 &QRDBText5, &QRDBText6, &QRDBText7, &QRDBText8};
    for (int i = 0; i < 8; ++i) {
        const ListingColumn &c = kColumns[i];
        header->addShape(QStringLiteral("QRShape%1").arg(i + 1), c.cellLeft, 0, c.cellWidth, kRowHeight);
        report::Label *l = header->addLabel(QStringLiteral("QRLabel%1").arg(i + 2), c.captionLeft,
                                            kTextTop, QString::fromUtf8(c.caption));
        l->wordWrap = true;
        detail->addShape(QStringLiteral("QRShape%1").arg(i + 9), c.cellLeft, 0, c.cellWidth, kRowHeight);
        report::DBText *t = detail->addDBText(QStringLiteral("QRDBText%1").arg(i + 1), c.textLeft,
                                              kTextTop, QString::fromUtf8(c.field));
        t->wordWrap = true;
        *texts[i] = t;
    }

    report::Band *summary = QuickRep1.addBand(report::BandType::Summary, kRowHeight);
    summary->addShape(QStringLiteral("QRShape17"), 0, 0, 710, kRowHeight);
    QRLabel10 = summary->addLabel(QStringLiteral("QRLabel10"), 26, kTextTop, QStringLiteral("记录数："));
    QRLabel10->wordWrap = true;

    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TfyxxreportForm::~TfyxxreportForm()
{
    if (fyxxreportForm == this)
        fyxxreportForm = nullptr;
    delete ui;
}

void TfyxxreportForm::PrintListingReport(db::Dataset *dataset)
{
    QuickRep1.dataset = dataset;
    for (report::DBText *t : {QRDBText1, QRDBText2, QRDBText3, QRDBText4, QRDBText5, QRDBText6,
                              QRDBText7, QRDBText8})
        t->dataset = dataset;
    if (!dataset || !dataset->active())
        throw db::Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                            .arg(dataset ? dataset->name() : QStringLiteral("QuickRep1")));
    QRLabel10->caption = QStringLiteral("记录数：") + QString::number(dataset->recordCount());
    QuickRep1.preview();
}

void TfyxxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
