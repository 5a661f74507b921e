#pragma once
// The follow-up editor.
#include "ui/form.h"

namespace Ui { class TfygjxxForm; }
namespace db { class Dataset; }
namespace ui { class DBGrid; }

// The window that opened the editor: whose follow-up list a save refreshes,
// and whether the subject is a listing or a customer.
enum FollowUpOpener {
    fuoDealManager = 1,        // deal management, ADODS_cjgl, listing
    fuoListingFollowUps = 2,   // listing follow-ups, ADODS_fygjgl, listing
    fuoCustomerFollowUps = 3,  // customer follow-ups, ADODS_khgjgl, customer
};

// 增加: a new follow-up of the browse list's current subject; a closed or
// empty list says "请先选择房源！" / "请先选择客户！". The editor's save
// refreshes followUpGrid (the opener's own grid) for the subject.
void PrepareNewFollowUp(FollowUpOpener opener, db::Dataset *browseList, ui::DBGrid *followUpGrid);
// 修改: the current row of the follow-up list shown in followUpGrid;
// nothing when that list is closed or empty.
void LoadFollowUpIntoForm(FollowUpOpener opener, db::Dataset *browseList, ui::DBGrid *followUpGrid);
// 删除: the current row of a follow-up list after the delete question;
// nothing when the list is closed or empty. True when a row was deleted.
bool DeleteCurrentFollowUp(db::Dataset *followUps);

class TfygjxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjxxForm(QWidget *parent = nullptr);
    ~TfygjxxForm() override;

    void FormCreate();

private:
    Ui::TfygjxxForm *ui;
};

extern TfygjxxForm *fygjxxForm;
