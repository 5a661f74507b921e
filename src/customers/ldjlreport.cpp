#include "ldjlreport.h"
#include "ui_ldjlreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

TldjlreportForm *ldjlreportForm = nullptr;

namespace {

struct CallColumn {
    double width;
    const char *caption;
    const char *field;
};

// Boxes of 710 pixels in all.
const CallColumn kColumns[5] = {
    {80, "客户类型", "客户类型"}, {80, "客户姓名", "客户姓名"}, {100, "来电号码", "来电号码"},
    {330, "来电内容", "来电内容"}, {120, "来电时间", "来电时间"},
};

constexpr double kTableWidth = 710;
constexpr double kRowHeight = 25;
constexpr double kTextTop = 6;
constexpr double kTextHeight = kRowHeight - kTextTop - 2;
constexpr double kInset = 3;

} // namespace

TldjlreportForm::TldjlreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TldjlreportForm)
{
    ui->setupUi(this);

    QuickRep1.page.paper = QPageSize::A4;
    QuickRep1.page.orientation = QPageLayout::Portrait;
    QuickRep1.page.marginsMm = QMarginsF(10, 10, 10, 10);
    QuickRep1.font = report::layoutFont(QStringLiteral("宋体"), 9);
    QuickRep1.printIfEmpty = true;

    report::Band *title = QuickRep1.addBand(report::BandType::Title, 60);
    QRLabel1 = title->addLabel(QStringLiteral("QRLabel1"), 0, 6, QStringLiteral("来电记录"));
    QRLabel1->alignToBand = true;
    QRLabel1->alignment = report::Alignment::Center;
    QRLabel1->font = report::layoutFont(QStringLiteral("宋体"), 16, true);
    QRLabel2 = title->addLabel(QStringLiteral("QRLabel2"), 0, 40, QStringLiteral("来电时间："));

    report::Band *header = QuickRep1.addBand(report::BandType::ColumnHeader, kRowHeight);
    report::Band *detail = QuickRep1.addBand(report::BandType::Detail, kRowHeight);
    double left = 0;
    for (int i = 0; i < 5; ++i) {
        const CallColumn &c = kColumns[i];
        header->addShape(QStringLiteral("QRShape%1").arg(i + 1), left, 0, c.width, kRowHeight);
        report::Label *l = header->addLabel(QStringLiteral("QRLabel%1").arg(i + 3), left, kTextTop,
                                            QString::fromUtf8(c.caption));
        l->autoSize = false;
        l->width = c.width;
        l->height = kTextHeight;
        l->alignment = report::Alignment::Center;

        detail->addShape(QStringLiteral("QRShape%1").arg(i + 6), left, 0, c.width, kRowHeight);
        report::DBText *t = detail->addDBText(QStringLiteral("QRDBText%1").arg(i + 1), left + kInset, kTextTop,
                                              QString::fromUtf8(c.field));
        t->font = report::layoutFont(QStringLiteral("宋体"), 9);
        t->autoSize = false;
        t->wordWrap = true;
        t->width = c.width - 2 * kInset;
        t->height = kTextHeight;
        QRDBText[i] = t;
        left += c.width;
    }

    report::Band *summary = QuickRep1.addBand(report::BandType::Summary, kRowHeight);
    summary->addShape(QStringLiteral("QRShape11"), 0, 0, kTableWidth, kRowHeight);
    QRLabel8 = summary->addLabel(QStringLiteral("QRLabel8"), 8, kTextTop, QStringLiteral("记录数："));

    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TldjlreportForm::~TldjlreportForm()
{
    delete ui;
}

void TldjlreportForm::PrintCallReport(db::Dataset *dataset, const QString &periodLine)
{
    QuickRep1.dataset = dataset;
    if (!dataset || !dataset->active())
        throw db::Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                            .arg(dataset ? dataset->name() : QStringLiteral("QuickRep1")));
    QRLabel2->caption = periodLine;
    QRLabel8->caption = QStringLiteral("记录数：") + QString::number(dataset->recordCount());
    QuickRep1.preview();
}

void TldjlreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
