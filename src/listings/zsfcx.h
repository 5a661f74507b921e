#pragma once
// The advanced rent/sale query.
#include "ui/form.h"

namespace Ui { class TzsfcxForm; }

// Values of TzsfcxForm::OpenMode: the window whose list the query filters.
enum ListingQueryTarget {
    lqtListingManager = 1,
    lqtMainWindow = 2,
    lqtDealManager = 3,
    lqtListingFollowUps = 4,
};

class TzsfcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TzsfcxForm(QWidget *parent = nullptr);
    ~TzsfcxForm() override;

    Ui::TzsfcxForm *ui;

    void FormCreate();

    // Prepares the query for an opener (its target, the transaction shown
    // and the caption) and shows it modally; false when it was not shown.
    bool PrepareListingQuery(int openMode, const QString &transaction, const QString &caption);
};

extern TzsfcxForm *zsfcxForm;
