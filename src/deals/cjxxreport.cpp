/*
 * Prints a dataset of signings as a table with a fixed layout. dealLayout() sets the columns once,
 * at construction; each PrintDealReport() changes the two captions and hands the dataset to
 * QuickRep1, whose preview callback passes the finished output on to TDovrPreview.
 */
#include "cjxxreport.h"
#include "ui_cjxxreport.h"
#include "signinglist.h"
#include "admin/mypreview.h"

ui::Instance<TcjxxreportForm> cjxxreportForm;

namespace {

// Nine cells of 710 pixels in all; the period line below the title.
report::TableLayout dealLayout()
{
    report::TableLayout l;
    l.title = QStringLiteral("成交信息");
    l.titleFont = report::layoutFont(QStringLiteral("华文中宋"), 16, true);
    l.titleHeight = 60;
    l.titleTop = 6;
    l.textTop = 6;
    // heads, fields and widths are matched by index, so a column has to be changed in all three.
    // Heading and field can differ: "租/售" stands over the field "租售".
    const char *const heads[9] = {"合同编号", "租/售", "房源编号", "物业名称", "业主姓名",
                                  "客户编号", "客户姓名", "签约日期", "合同到期日"};
    const char *const fields[9] = {"合同编号", "租售", "房源编号", "物业名称", "业主姓名",
                                   "客户编号", "客户姓名", "签约日期", "合同到期日"};
    const double widths[9] = {90, 60, 90, 90, 70, 90, 70, 70, 80};
    const QStringList secret = deals::SigningSecretColumns();
    for (int i = 0; i < 9; ++i) {
        const QString field = QString::fromUtf8(fields[i]);
        l.columns.push_back({QString::fromUtf8(heads[i]), field, widths[i]});
        // Matched by field name, not by heading.
        l.columns.back().secret = secret.contains(field);
    }
    return l;
}

} // namespace

// QuickRep1 must stay declared before the label pointers in the class: members are initialized in
// declaration order, and the labels are taken from it.
TcjxxreportForm::TcjxxreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(dealLayout()), QRLabel1(QuickRep1.titleLabel()),
      QRLabel12(QuickRep1.countLabel()), ui(new Ui::TcjxxreportForm)
{
    ui->setupUi(this);
    // At 40 the line lies inside the title band of height 60. Its text here is replaced at every
    // print.
    QRLabel2 = QuickRep1.band(report::BandType::Title)
                   ->addLabel(QStringLiteral("PeriodLabel"), 0, 40, QStringLiteral("签约日期："));
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TcjxxreportForm::~TcjxxreportForm()
{
    delete ui;
}

void TcjxxreportForm::PrintDealReport(db::Dataset *signings, const QString &title, const QString &periodLine)
{
    // The captions are set before print(), so that the output carries them.
    QRLabel1->caption = title;
    QRLabel2->caption = periodLine;
    QuickRep1.print(signings);
}

void TcjxxreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}
