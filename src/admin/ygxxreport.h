#pragma once
// The employee list report: eight columns per employee under a title and
// column heads, closed by the count line that the caller sets. Printed from
// ADODS_ygxx in its order and through its filter.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TygxxreportForm; }

class TygxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygxxreportForm(QWidget *parent = nullptr);
    ~TygxxreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;   // title
    report::Label *QRLabel10;  // count line

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TygxxreportForm *ui;
};

extern ui::Instance<TygxxreportForm> ygxxreportForm;
