#pragma once
// The call list report: five boxed columns per call under the title, the
// period line and the column heads, closed by the count line. Printed from
// the caller's list in its order and through its filter.
#include "report/reportlayout.h"
#include "ui/form.h"

namespace Ui { class TldjlreportForm; }
namespace db { class Dataset; }

class TldjlreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldjlreportForm(QWidget *parent = nullptr);
    ~TldjlreportForm() override;

    report::Report QuickRep1;
    report::Label *QRLabel1 = nullptr;   // title
    report::Label *QRLabel2 = nullptr;   // period line
    report::Label *QRLabel8 = nullptr;   // count line
    report::DBText *QRDBText[5] = {};    // QRDBText1 to QRDBText5

    // Binds the report to the caller's open list, sets the period line and
    // the count line "记录数：" + rows, and opens a new preview. A closed
    // list raises db::Error before any preview opens.
    void PrintCallReport(db::Dataset *dataset, const QString &periodLine);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TldjlreportForm *ui;
};

extern TldjlreportForm *ldjlreportForm;
