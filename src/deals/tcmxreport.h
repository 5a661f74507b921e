#pragma once
// The commission detail report: one framed row per share under the title,
// the period line and the column heads, closed by a summary row with the
// count, the sums of the deal commission, the total commission and the
// share amounts. Printed from the caller's list in its order and through
// its filter.
#include "report/tablereport.h"
#include "ui/form.h"
#include <vector>

namespace Ui { class TtcmxreportForm; }
namespace db { class Dataset; }

// A cell of a commission report's summary row: a fixed text, or an
// expression over the rows printed (SUM([col])). The report's count line
// stands in the first cell.
struct SummaryCell {
    double widthMm = 0;
    QString caption;
    QString expression;
};
// The title font, row height and margins of the commission reports.
report::TableLayout CommissionReportLayout(const QString &title);
// Puts the summary row of framed cells in place of the table report's
// single summary cell.
void SetSummaryCells(report::TableReport &report, const std::vector<SummaryCell> &cells);

class TtcmxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtcmxreportForm(QWidget *parent = nullptr);
    ~TtcmxreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;   // title
    report::Label *QRLabel2;   // period line
    report::Label *QRLabel12;  // count line

    // Sets the period line, binds the report to the caller's open list and
    // previews it with its count line. A closed list raises db::Error
    // before any preview opens.
    void PrintCommissionDetail(db::Dataset *dataset, const QString &periodLine);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TtcmxreportForm *ui;
};

extern ui::Instance<TtcmxreportForm> tcmxreportForm;
