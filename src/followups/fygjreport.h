#pragma once
// The follow-up report.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TfygjreportForm; }
namespace db { class Dataset; }

// Previews the follow-up list of a dataset (its rows after the filter),
// the first column titled and bound to keyColumn ("房源编号" or "客户编号"),
// the summary "记录数：" and the count. An empty or closed list prints the
// headings and a count of 0.
void PrintFollowUpReport(db::Dataset *ds, const QString &keyColumn);

class TfygjreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjreportForm(QWidget *parent = nullptr);
    ~TfygjreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel2;     // the first column's head
    report::DBText *QRDBText1;   // the first column's field
    report::Label *QRLabel7;     // count line

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TfygjreportForm *ui;
};

extern ui::Instance<TfygjreportForm> fygjreportForm;
