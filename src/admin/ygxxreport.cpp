#include "ygxxreport.h"
#include "ui_ygxxreport.h"
#include "admin/mypreview.h"
#include "app/tolvanerDM.h"

ui::Instance<TygxxreportForm> ygxxreportForm;

namespace {

// Cells of 710 pixels in all; heads centred in them.
report::TableLayout employeeLayout()
{
    report::TableLayout l;
    l.title = QStringLiteral("员工信息表");
    l.titleFont = report::layoutFont(QStringLiteral("宋体"), 15, true);
    l.textTop = 6;
    const char *const columns[8][2] = {{"员工编号", "员工编号"}, {"员工姓名", "员工姓名"}, {"性别", "性别"},
                                       {"联系电话", "联系电话"}, {"就职日期", "就职日期"}, {"学历", "学历"},
                                       {"身份证号", "身份证号"}, {"住址", "住址"}};
    // 80 + 80 + 50 + 100 + 80 + 80 + 120 + 120 = 710, so widening one column means narrowing
    // another to keep the total.
    const double widths[8] = {80, 80, 50, 100, 80, 80, 120, 120};
    for (int i = 0; i < 8; ++i)
        l.columns.push_back({QString::fromUtf8(columns[i][0]), QString::fromUtf8(columns[i][1]), widths[i]});
    return l;
}

} // namespace

// The two labels are taken from QuickRep1, so it must stay declared before them in the class:
// members are built in declaration order, whatever the order written here.
TygxxreportForm::TygxxreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(employeeLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel10(QuickRep1.countLabel()), ui(new Ui::TygxxreportForm)
{
    ui->setupUi(this);
    // Without a data module the form can still be built; its report is then left unbound.
    if (tolvanerDMForm)
        QuickRep1.bind(tolvanerDMForm->ADODS_ygxx);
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
