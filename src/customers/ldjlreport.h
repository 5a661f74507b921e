#pragma once
// The call list report: five framed columns per call under the title, the
// period line and the column heads, closed by the count line. Printed from
// the caller's list in its order and through its filter.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TldjlreportForm; }
namespace db { class Dataset; }

class TldjlreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldjlreportForm(QWidget *parent = nullptr);
    ~TldjlreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;  // title
    report::Label *QRLabel7;  // count line
    report::Label *QRLabel8;  // period line

    // Sets the period line, binds the report to the caller's open list and
    // previews it with its count line. A closed list raises db::Error
    // before any preview opens.
    void PrintCallReport(db::Dataset *dataset, const QString &periodLine);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TldjlreportForm *ui;
};

extern ui::Instance<TldjlreportForm> ldjlreportForm;
