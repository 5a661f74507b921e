#pragma once
// The poster report: one framed shop-window poster per listing of the
// poster window's list, its title, price column and unit and the agency's
// name and telephone set at print time.
#include "report/reportlayout.h"
#include "ui/form.h"

namespace Ui { class TmdztreportForm; }
namespace db { class Dataset; }

class TmdztreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TmdztreportForm(QWidget *parent = nullptr);
    ~TmdztreportForm() override;

    report::Report QuickRep1;  // bound to ADOQ_mdzt
    report::Label *QRLabel1 = nullptr;  // title
    report::Label *QRLabel3 = nullptr;  // price unit
    report::Label *QRLabel5 = nullptr;  // agency name
    report::Label *QRLabel6 = nullptr;  // agency telephone
    report::DBText *QRDBText6 = nullptr;  // price column

    // Rent posters ("出    租", [租价(元)], "(元/月)") or sale posters
    // ("出    售", [售价(万元)], "(万元)") of the rows the list lets through,
    // with the agency's name and telephone, in a new preview.
    void PrintPosters(bool rent, const QString &agencyName, const QString &agencyPhone);

    // The report's preview event.
    void QuickRep1Preview(report::PreparedReportPtr output);

private:
    Ui::TmdztreportForm *ui;
};

extern ui::Instance<TmdztreportForm> mdztreportForm;
