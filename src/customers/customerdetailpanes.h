#pragma once
// The read-only detail controls of a customer browser: the tabs
// "详细需求信息" (the demand) and "客户保密信息" (the contact data), one
// [客户信息] column per control. A window promotes its detail QTabWidget to
// CustomerDetailPanes (header "customers/customerdetailpanes.h"); the two
// tabs come first and the window's own tabs follow.
#include <QTabWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui { class CustomerDetailPanes; }
namespace db { class Dataset; }

class CustomerDetailPanes : public QTabWidget {
    Q_OBJECT
public:
    explicit CustomerDetailPanes(QWidget *parent = nullptr);
    ~CustomerDetailPanes() override;

    // Shows the flag boxes "求租，价格" and "求购，价格" under the window's
    // own names in place of the labels "求租价格" and "求购价格". The boxes
    // are for display only.
    void setFlagBoxes(const QString &rentName, const QString &buyName);
    bool hasFlagBoxes() const { return m_flags; }

    // Every text control emptied, the flag boxes unticked.
    void Empty();

    QWidget *PublicPage, *SecretPage;
    // Demand tab.
    QLineEdit *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit21;
    QPlainTextEdit *Memo1;
    QLabel *RentLabel, *BuyLabel;
    QCheckBox *RentFlag, *BuyFlag;
    // Secret tab.
    QLineEdit *Edit22, *Edit23, *Edit24, *Edit25;
    QPlainTextEdit *Memo2;

private:
    Ui::CustomerDetailPanes *ui;
    bool m_flags = false;
};

// Fills the panes for the current row of a customer list: empties them,
// runs afterEmpty (the caller empties its dependent list there), then, when
// the list has a current row, reads that customer through ADOQ_khbhxx and
// leaves it open there. The secret tab is filled only when the operator
// holds the right 保密信息 (silent check). Returns false when the list is
// closed or empty or the customer is no longer stored: the calling action
// then ends with the panes empty.
bool FillCustomerDetailPanes(CustomerDetailPanes *panes, db::Dataset *list,
                             const std::function<void()> &afterEmpty = {});
