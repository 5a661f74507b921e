#pragma once
// The facilities picker: a check list of facility names in [临时配套设施];
// writes the ticked names, each followed by ";", into the box of the window
// that opened it.
#include "ui/picker.h"
#include <QStringList>

class QLineEdit;

namespace Ui { class TxzssForm; }

// Values of TxzssForm::TargetField.
enum FacilityPickTarget {
    ptListingBasicFacilities = 1,   // fyxxForm.Edit13 基础设施
    ptListingFacilities = 2,        // fyxxForm.Edit14 配套设施
    ptCustomerBasicFacilities = 3,  // khxxForm.Edit11 基础设施
    ptCustomerFacilities = 4,       // khxxForm.Edit12 配套设施
};

class TxzssForm : public ui::Picker {
    Q_OBJECT
public:
    explicit TxzssForm(QWidget *parent = nullptr);
    ~TxzssForm() override;

    // The callers' opening steps: refills [临时配套设施] in one transaction
    // with the items, each ticked when the box's text lists its name (names
    // separated by ";"),
    // opens ADODS_tmpptss, sets the caption ("基础设施" for the basic
    // targets, "配套设施" for the others) and TargetField, and shows the
    // picker modally; box receives the result.
    void Open(int target, QLineEdit *box, const QStringList &items);

    // The ticked names in row order, each followed by ";".
    static QString ResultText();

    void DBGrid1CellClick();       // toggles the tick of the current row
    void BitBtn2Click() override;  // 确定

private:
    Ui::TxzssForm *ui;
};

extern ui::Instance<TxzssForm> xzssForm;

// The four fixed basic facilities: 燃气, 暖气, 有线, 宽带.
QStringList BasicFacilityItems();
// One item per [名称] of the lookup table [配套设施], in stored order.
QStringList FacilityItems();
