#pragma once
// The customer report: eight columns per customer under a title and column
// heads, closed by the count line. Bound to the caller's dataset before
// every print.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TkhxxreportForm; }
namespace db { class Dataset; }

class TkhxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhxxreportForm(QWidget *parent = nullptr);
    ~TkhxxreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;   // title
    report::Label *QRLabel10;  // count line

    // Binds the report to the caller's open list (its rows as filtered, in
    // its order), sets the count line "记录数：" + rows and opens a new
    // preview. A closed dataset raises db::Error before any preview opens.
    void PrintCustomerReport(db::Dataset *dataset);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TkhxxreportForm *ui;
};

extern ui::Instance<TkhxxreportForm> khxxreportForm;
