#pragma once
// The customer picker of the signing dialog: every registered customer,
// newest number first, with a live search over six columns; 确定 writes the
// chosen customer into the dialog's boxes.
#include "ui/form.h"
#include <QPointer>

class QLineEdit;
namespace Ui { class TxzkhForm; }

// The boxes that receive the chosen customer.
struct CustomerPickTargets {
    QPointer<QLineEdit> number, name, mobile, telephone, address;
};

class TxzkhForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxzkhForm(QWidget *parent = nullptr);
    ~TxzkhForm() override;

    // Opens ADODS_xzkh unfiltered with an empty search box and shows the
    // picker modally for the boxes given. True when a customer was chosen.
    bool Open(const CustomerPickTargets &targets);

    void Edit1Change();   // the live search
    void BitBtn1Click();  // 确定, also the grid's double click
    void BitBtn2Click();  // 取消

protected:
    void FormClose() override;

private:
    Ui::TxzkhForm *ui;
    CustomerPickTargets m_targets;
    bool m_picked = false;
};

extern ui::Instance<TxzkhForm> xzkhForm;

// The picker's search columns.
QStringList customerPickerSearchColumns();
