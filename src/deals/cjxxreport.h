#pragma once
// The deal report: the signings of a list in nine framed columns under the
// title and the period line, closed by the count line. Printed from the
// signing list in its order and through its filter.
#include "report/tablereport.h"
#include "ui/form.h"

namespace Ui { class TcjxxreportForm; }
namespace db { class Dataset; }

class TcjxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcjxxreportForm(QWidget *parent = nullptr);
    ~TcjxxreportForm() override;

    report::TableReport QuickRep1;
    report::Label *QRLabel1;   // title
    report::Label *QRLabel2;   // period line
    report::Label *QRLabel12;  // count line

    // Sets the title and the period line, binds the report to the signing
    // list and previews it with its count line. A closed list raises
    // db::Error before any preview opens.
    void PrintDealReport(db::Dataset *signings, const QString &title, const QString &periodLine);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TcjxxreportForm *ui;
};

extern ui::Instance<TcjxxreportForm> cjxxreportForm;
