#pragma once
// The commission summary report: one framed row per employee under the
// title, the period line and the column heads, closed by a summary row
// with the count and the sum of every other column.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TtchzreportForm; }
namespace db { class Dataset; }

class TtchzreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtchzreportForm(QWidget *parent = nullptr);
    ~TtchzreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;   // title
    report::Label *QRLabel2;   // period line
    report::Label *QRLabel13;  // count line

    // Sets the period line and the count line ("记录：" + rows) and previews
    // the report over the caller's open summary. A closed list raises
    // db::Error before any preview opens.
    void PrintCommissionSummary(db::Dataset *dataset, const QString &periodLine);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TtchzreportForm *ui;
};

extern ui::Instance<TtchzreportForm> tchzreportForm;
