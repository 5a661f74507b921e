/*
 * Describes the printed listing table once, as a layout given to the report when the window is
 * built, and then prints whatever dataset a caller passes. The finished output comes back through
 * onPreview and goes on to the preview window.
 */
#include "fyxxreport.h"
#include "ui_fyxxreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

ui::Instance<TfyxxreportForm> fyxxreportForm;

namespace {

report::TableLayout listingLayout()
{
    // In each column the first text is the printed head and the second the dataset field, so the
    // head 登记时间 prints the field 登记日期.
    report::TableLayout l;
    l.title = QStringLiteral("房源信息表");
    l.titleFont = report::layoutFont(QStringLiteral("华文中宋"), 16, true);
    l.countLeft = 26;
    // Head and text positions inside the band.
    l.columns = {
        {QStringLiteral("房源编号"), QStringLiteral("房源编号"), 100, 26, 8},
        {QStringLiteral("登记时间"), QStringLiteral("登记日期"), 70, 110, 104},
        {QStringLiteral("当前状态"), QStringLiteral("当前状态"), 70, 180, 180},
        {QStringLiteral("物业名称"), QStringLiteral("物业名称"), 100, 264, 250},
        {QStringLiteral("户型结构"), QStringLiteral("户型结构"), 90, 360, 348},
        {QStringLiteral("建筑面积"), QStringLiteral("建筑面积"), 70, 440, 440},
        {QStringLiteral("置业顾问"), QStringLiteral("置业顾问"), 70, 510, 510},
        {QStringLiteral("具体地址"), QStringLiteral("具体地址"), 140, 616, 578},
    };
    return l;
}

} // namespace

TfyxxreportForm::TfyxxreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(listingLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel10(QuickRep1.countLabel()), ui(new Ui::TfyxxreportForm)
{
    ui->setupUi(this);
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TfyxxreportForm::~TfyxxreportForm()
{
    // Resets the global handle just when it refers to this window, so that it does not keep a
    // dangling pointer.
    if (fyxxreportForm.existing() == this)
        fyxxreportForm = nullptr;
    delete ui;
}

void TfyxxreportForm::PrintListingReport(db::Dataset *dataset)
{
    QuickRep1.print(dataset);
}

void TfyxxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
