#pragma once
// The read-only detail controls of a listing browser: the tabs
// "房源详细信息" (public) and "房源保密信息" (the owner's data), one
// [房源信息] column per control. A window promotes its detail QTabWidget to
// ListingDetailPanes (header "listings/listingdetailpanes.h"); the two tabs
// come first and the window's own tabs follow (insert or move a tab to put
// one before them).
#include <QTabWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui { class ListingDetailPanes; }

class ListingDetailPanes : public QTabWidget {
    Q_OBJECT
public:
    explicit ListingDetailPanes(QWidget *parent = nullptr);
    ~ListingDetailPanes() override;

    // Shows the rent and sale flag boxes ("出租，价格", "出售，价格") under
    // the window's own names in place of the labels "出租价格" and
    // "出售价格". The boxes are for display only.
    void setFlagBoxes(const QString &rentName, const QString &saleName);
    bool hasFlagBoxes() const { return m_flags; }

    // Every text control emptied, both flag boxes unticked.
    void Empty();

    QWidget *PublicPage, *SecretPage;
    // Public tab.
    QLineEdit *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit21;
    QPlainTextEdit *Memo1;
    QLabel *RentLabel, *SaleLabel;
    QCheckBox *RentFlag, *SaleFlag;
    // Secret tab.
    QLineEdit *Edit22, *Edit23, *Edit24, *Edit25;
    QPlainTextEdit *Memo2;

private:
    Ui::ListingDetailPanes *ui;
    bool m_flags = false;
};

// Shows listing number K in the panes: reopens ADOQ_fybhxx on K and leaves
// it open there; fills the secret tab only when the operator holds the
// right 保密信息 (silent check), else empties it. Returns false, touching no
// control, when the listing is not found: the calling action then ends.
bool FillListingDetailPanes(ListingDetailPanes *panes, const QString &listingNo);
// Emptying the panes.
void EmptyListingDetailPanes(ListingDetailPanes *panes);
