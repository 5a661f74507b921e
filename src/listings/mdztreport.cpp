/*
 * Lays out the poster once in the constructor and reuses it for both kinds of print. PrintPosters
 * changes only the parts that differ between rent and sale, plus the agency's details, and starts
 * the preview; the report then hands its prepared output to QuickRep1Preview, which passes it to
 * the shared preview window. The rows come from ADOQ_mdzt, so the caller must have set its filter
 * before printing.
 */
#include "mdztreport.h"
#include "ui_mdztreport.h"
#include "admin/mypreview.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"

ui::Instance<TmdztreportForm> mdztreportForm;

TmdztreportForm::TmdztreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TmdztreportForm)
{
    ui->setupUi(this);

    QuickRep1.page.paper = QPageSize::A4;
    QuickRep1.page.orientation = QPageLayout::Portrait;
    QuickRep1.page.marginsMm = QMarginsF(20, 10, 20, 10);
    QuickRep1.font = report::layoutFont(QStringLiteral("宋体"), 14, true);
    QuickRep1.printIfEmpty = true;
    QuickRep1.dataset = tolvanerDMForm->ADOQ_mdzt;

    // The detail band repeats for each row. Its frame takes 180 of the 208 units of height, which
    // leaves 28 between one poster and the next.
    report::Band *detail = QuickRep1.addBand(report::BandType::Detail, 208);
    detail->addShape(QStringLiteral("QRShape1"), 0, 0, 640, 180);
    QRLabel1 = detail->addLabel(QStringLiteral("QRLabel1"), 0, 12, QStringLiteral("出    租"));
    QRLabel1->alignToBand = true;
    QRLabel1->alignment = report::Alignment::Center;
    QRLabel1->font = report::layoutFont(QStringLiteral("华文中宋"), 22, true);

    struct Placed {
        const char *name;
        const char *field;  // empty: a label with this caption
        const char *caption;
        double left, top;
    };
    // Three rows, with tops at 62 to 64, 96 to 102 and 140. A unit label sits just right of its
    // value: the area starts at 32 and its unit at 78, so the number has 46 units of room.
    const Placed placed[] = {
        {"QRDBText1", "所处区域", nullptr, 32, 64},   {"QRDBText2", "物业名称", nullptr, 176, 64},
        {"QRDBText3", "户型结构", nullptr, 320, 64},  {"QRDBText6", "租价(元)", nullptr, 486, 62},
        {"QRLabel3", nullptr, "(元/月)", 530, 62},    {"QRDBText4", "建筑面积", nullptr, 32, 102},
        {"QRLabel2", nullptr, "平米", 78, 102},        {"QRDBText5", "建成年份", nullptr, 176, 102},
        {"QRLabel4", nullptr, "年", 222, 102},         {"QRDBText8", "房型", nullptr, 320, 96},
        {"QRDBText9", "楼层/层高", nullptr, 376, 96}, {"QRDBText10", "装修程度", nullptr, 432, 96},
        {"QRDBText7", "基础设施", nullptr, 32, 140},
    };
    for (const Placed &p : placed) {
        const QString name = QString::fromLatin1(p.name);
        // An entry with a field becomes a DBText and one without becomes a Label; the casts below
        // rely on this.
        if (p.field)
            detail->addDBText(name, p.left, p.top, QString::fromUtf8(p.field));
        else
            detail->addLabel(name, p.left, p.top, QString::fromUtf8(p.caption));
    }
    // Looked up by name and cast without a check, so the names and kinds must match the table
    // above. These two are kept because PrintPosters changes them.
    QRLabel3 = static_cast<report::Label *>(QuickRep1.findElement(QStringLiteral("QRLabel3")));
    QRDBText6 = static_cast<report::DBText *>(QuickRep1.findElement(QStringLiteral("QRDBText6")));
    const QFont agency = report::layoutFont(QStringLiteral("宋体"), 12);
    QRLabel5 = detail->addLabel(QStringLiteral("QRLabel5"), 320, 140, QString());
    QRLabel5->font = agency;
    // Gives 116 units, from the label's left edge at 320 to 4 units short of QRLabel6 at 440.
    QRLabel5->fitWidth = 440 - 320 - 4;  // ends a little before the telephone
    QRLabel5->fitLines = 2;              // a long name takes a second line first
    QRLabel6 = detail->addLabel(QStringLiteral("QRLabel6"), 440, 140, QString());
    QRLabel6->font = agency;

    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TmdztreportForm::~TmdztreportForm()
{
    // Only the instance held by the global clears it; destroying some other instance leaves the
    // global as it is.
    if (mdztreportForm.existing() == this)
        mdztreportForm = nullptr;
    delete ui;
}

void TmdztreportForm::PrintPosters(bool rent, const QString &agencyName, const QString &agencyPhone)
{
    // The form keeps its texts between prints, so each one that varies is set on every call,
    // before the preview reads them. Unit and price column must change together, or a sale price
    // would carry the monthly unit.
    QRLabel1->caption = rent ? QStringLiteral("出    租") : QStringLiteral("出    售");
    QRLabel3->caption = rent ? QStringLiteral("(元/月)") : QStringLiteral("(万元)");
    QRLabel5->caption = agencyName;
    QRLabel6->caption = agencyPhone;
    QRDBText6->dataField = rent ? QStringLiteral("租价(元)") : QStringLiteral("售价(万元)");
    QuickRep1.preview();
}

void TmdztreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
