#include "fygjreport.h"
#include "ui_fygjreport.h"
#include "admin/mypreview.h"
#include "db/dataset.h"

ui::Instance<TfygjreportForm> fygjreportForm;

namespace {

// Five cells of 710 pixels in all.
report::TableLayout followUpLayout()
{
    report::TableLayout l;
    l.title = QStringLiteral("跟进记录");
    l.titleFont = report::layoutFont(QStringLiteral("华文中宋"), 16, true);
    const char *const columns[5] = {"房源编号", "跟进人", "跟进方式", "跟进时间", "跟进内容"};
    const double widths[5] = {90, 80, 80, 130, 330};
    for (int i = 0; i < 5; ++i)
        l.columns.push_back({QString::fromUtf8(columns[i]), QString::fromUtf8(columns[i]), widths[i]});
    return l;
}

} // namespace

// The element pointers are taken from QuickRep1, which is declared before them and therefore built
// first. Moving it below them in the class would make them read an unbuilt report.
TfygjreportForm::TfygjreportForm(QWidget *parent)
    : ui::Form(parent), QuickRep1(followUpLayout()),
      QRLabel2(static_cast<report::Label *>(QuickRep1.findElement(QStringLiteral("QRLabel2")))),
      QRDBText1(QuickRep1.text(0)), QRLabel7(QuickRep1.countLabel()), ui(new Ui::TfygjreportForm)
{
    ui->setupUi(this);
    QuickRep1.onPreview = [this](report::PreparedReportPtr output) { QuickRep1Preview(std::move(output)); };
}

TfygjreportForm::~TfygjreportForm()
{
    delete ui;
}

void TfygjreportForm::QuickRep1Preview(report::PreparedReportPtr output)
{
    TDovrPreview::QuickRep1Preview(std::move(output));
}

void PrintFollowUpReport(db::Dataset *ds, const QString &keyColumn)
{
    TfygjreportForm *f = fygjreportForm;
    f->QRLabel2->caption = keyColumn;
    f->QRDBText1->dataField = keyColumn;
    // A closed list: headings and a count of 0.
    f->QuickRep1.printEvenClosed(ds);
}
