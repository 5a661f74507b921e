#pragma once
// The listing report: eight columns per listing under a title and column
// heads, closed by the count line. Re-bound to the caller's dataset before
// every print.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TfyxxreportForm; }
namespace db { class Dataset; }

class TfyxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfyxxreportForm(QWidget *parent = nullptr);
    ~TfyxxreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;   // title
    report::Label *QRLabel10;  // count line

    // Binds the report to the caller's open dataset, sets the count line and
    // opens a new preview. A closed dataset raises db::Error before any
    // preview opens.
    void PrintListingReport(db::Dataset *dataset);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TfyxxreportForm *ui;
};

extern ui::Instance<TfyxxreportForm> fyxxreportForm;
