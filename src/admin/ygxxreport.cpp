#include "ygxxreport.h"
#include "ui_ygxxreport.h"
#include "admin/mypreview.h"
#include "app/tolvanerDM.h"

TygxxreportForm *ygxxreportForm = nullptr;

namespace {

struct EmployeeColumn {
    double width;
    const char *caption;
    const char *field;
};

// Boxes of 710 pixels in all.
const EmployeeColumn kColumns[8] = {
    {80, "员工编号", "员工编号"}, {80, "员工姓名", "员工姓名"}, {50, "性别", "性别"},
    {100, "联系电话", "联系电话"}, {80, "就职日期", "就职日期"}, {80, "学历", "学历"},
    {120, "身份证号", "身份证号"}, {120, "住址", "住址"},
};

constexpr double kTableWidth = 710;
constexpr double kRowHeight = 25;
constexpr double kTextTop = 6;
constexpr double kTextHeight = kRowHeight - kTextTop - 2;
constexpr double kInset = 3;

} // namespace

TygxxreportForm::TygxxreportForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygxxreportForm)
{
    ui->setupUi(this);

    QuickRep1.page.paper = QPageSize::A4;
    QuickRep1.page.orientation = QPageLayout::Portrait;
    QuickRep1.page.marginsMm = QMarginsF(10, 10, 10, 10);
    QuickRep1.font = report::layoutFont(QStringLiteral("宋体"), 9);
    QuickRep1.printIfEmpty = true;
    if (tolvanerDMForm)
        QuickRep1.dataset = tolvanerDMForm->ADODS_ygxx;

    report::Band *title = QuickRep1.addBand(report::BandType::Title, 40);
    QRLabel1 = title->addLabel(QStringLiteral("QRLabel1"), 0, 8, QStringLiteral("员工信息表"));
    QRLabel1->alignToBand = true;
    QRLabel1->alignment = report::Alignment::Center;
    QRLabel1->font = report::layoutFont(QStringLiteral("宋体"), 15, true);

    report::Band *header = QuickRep1.addBand(report::BandType::ColumnHeader, kRowHeight);
    report::Band *detail = QuickRep1.addBand(report::BandType::Detail, kRowHeight);
    report::DBText **texts[8] = {&QRDBText1, &QRDBText2, &QRDBText3, &QRDBText4,
                                 &QRDBText5, &QRDBText6, &QRDBText7, &QRDBText8};
    double left = 0;
    for (int i = 0; i < 8; ++i) {
        const EmployeeColumn &c = kColumns[i];
        header->addShape(QStringLiteral("QRShape%1").arg(i + 1), left, 0, c.width, kRowHeight);
        report::Label *l = header->addLabel(QStringLiteral("QRLabel%1").arg(i + 2), left, kTextTop,
                                            QString::fromUtf8(c.caption));
        l->autoSize = false;
        l->width = c.width;
        l->height = kTextHeight;
        l->alignment = report::Alignment::Center;

        detail->addShape(QStringLiteral("QRShape%1").arg(i + 9), left, 0, c.width, kRowHeight);
        report::DBText *t = detail->addDBText(QStringLiteral("QRDBText%1").arg(i + 1), left + kInset,
                                              kTextTop, QString::fromUtf8(c.field));
        // A long value stays inside its box.
        t->autoSize = false;
        t->wordWrap = true;
        t->width = c.width - 2 * kInset;
        t->height = kTextHeight;
        *texts[i] = t;
        left += c.width;
    }

    report::Band *summary = QuickRep1.addBand(report::BandType::Summary, kRowHeight);
    summary->addShape(QStringLiteral("QRShape17"), 0, 0, kTableWidth, kRowHeight);
    QRLabel10 = summary->addLabel(QStringLiteral("QRLabel10"), 8, kTextTop, QStringLiteral("记录数："));

    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TygxxreportForm::~TygxxreportForm()
{
    delete ui;
}

void TygxxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
