/*
 * Lays out and prints the customer list as a table report. PrintCustomerReport hands the caller's
 * dataset to QuickRep1, whose onPreview callback passes the finished pages through
 * QuickRep1Preview to the preview window. The form keeps no rows of its own.
 */
#include "khxxreport.h"
#include "ui_khxxreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

ui::Instance<TkhxxreportForm> khxxreportForm;

namespace {

report::TableLayout customerLayout()
{
    report::TableLayout l;
    l.title = QStringLiteral("客户信息表");
    l.titleFont = report::layoutFont(QStringLiteral("华文中宋"), 16, true);
    l.countLeft = 26;
    // The second text names the dataset field, the first the printed head; they differ only for
    // 登记时间, which prints 登记日期. The widths add up to 710.
    l.columns = {
        {QStringLiteral("客户编号"), QStringLiteral("客户编号"), 100},
        {QStringLiteral("登记时间"), QStringLiteral("登记日期"), 70},
        {QStringLiteral("当前状态"), QStringLiteral("当前状态"), 70},
        {QStringLiteral("物业名称"), QStringLiteral("物业名称"), 100},
        {QStringLiteral("房间数量"), QStringLiteral("房间数量"), 70},
        {QStringLiteral("需求面积"), QStringLiteral("需求面积"), 70},
        {QStringLiteral("置业顾问"), QStringLiteral("置业顾问"), 70},
        {QStringLiteral("具体地址"), QStringLiteral("具体地址"), 160},
    };
    return l;
}

} // namespace

// Members are initialised in declaration order, so QuickRep1 exists before the two label pointers
// are taken from it.
TkhxxreportForm::TkhxxreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(customerLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel10(QuickRep1.countLabel()), ui(new Ui::TkhxxreportForm)
{
    ui->setupUi(this);
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TkhxxreportForm::~TkhxxreportForm()
{
    delete ui;
}

void TkhxxreportForm::PrintCustomerReport(db::Dataset *dataset)
{
    QuickRep1.print(dataset);
}

void TkhxxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
