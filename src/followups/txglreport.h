#pragma once
// The reminder list report: six framed columns per reminder under the
// title and the column heads, closed by the count line. Printed from the
// reminder list in its order and through its filter.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TtxglreportForm; }
namespace db { class Dataset; }

class TtxglreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxglreportForm(QWidget *parent = nullptr);
    ~TtxglreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;  // title
    report::Label *QRLabel8;  // count line

    // Binds the report to the caller's open list, sets the count line to
    // the rows it shows and previews it. A closed list prints the headings
    // and a count of 0.
    void PrintReminderReport(db::Dataset *dataset);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TtxglreportForm *ui;
};

extern ui::Instance<TtxglreportForm> txglreportForm;
