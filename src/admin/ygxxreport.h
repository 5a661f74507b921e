#pragma once
// The employee list report: eight columns per employee under a title and
// column heads, closed by the count line that the caller sets. Printed from
// ADODS_ygxx in its order and through its filter.
#include "report/reportlayout.h"
#include "ui/form.h"

namespace Ui { class TygxxreportForm; }

class TygxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygxxreportForm(QWidget *parent = nullptr);
    ~TygxxreportForm() override;

    report::Report QuickRep1;
    report::Label *QRLabel1 = nullptr;   // title
    report::Label *QRLabel10 = nullptr;  // count line
    report::DBText *QRDBText1 = nullptr;
    report::DBText *QRDBText2 = nullptr;
    report::DBText *QRDBText3 = nullptr;
    report::DBText *QRDBText4 = nullptr;
    report::DBText *QRDBText5 = nullptr;
    report::DBText *QRDBText6 = nullptr;
    report::DBText *QRDBText7 = nullptr;
    report::DBText *QRDBText8 = nullptr;

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TygxxreportForm *ui;
};

extern TygxxreportForm *ygxxreportForm;
