#pragma once
// The follow-up editor.
#include "txxx.h"
#include "ui/form.h"
#include <QPointer>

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

    int OpenMode = 0;        // FollowUpOpener
    bool AddMode = false;    // True: 保存 inserts; False: it updates EditedNo
    qint64 EditedNo = 0;     // [编号] of the row modified
    bool RentFlag = false;   // written to [出租]
    bool SaleFlag = false;   // written to [出售]

    void FormCreate();

    // The openers' preparation without the show; false (nothing shown)
    // when there is no subject or no follow-up to modify.
    bool PrepareNew(FollowUpOpener opener, db::Dataset *browseList, ui::DBGrid *followUpGrid);
    bool PrepareModify(FollowUpOpener opener, ui::DBGrid *followUpGrid);

    void ComboBox2Change();    // the reminder group for the chosen type
    void SpeedButton1Click();  // agent picker (also Edit2's double click and empty click)
    void BitBtn1Click();       // 保存
    void BitBtn2Click();       // 取消

private:
    void fillMethods();
    void setOpener(FollowUpOpener opener, ui::DBGrid *followUpGrid);
    QString subjectText() const;

    Ui::TfygjxxForm *ui;
    QPointer<ui::DBGrid> m_grid;
};

extern ui::Instance<TfygjxxForm> fygjxxForm;
