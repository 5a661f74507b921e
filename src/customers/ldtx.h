#pragma once
// One incoming call: add or change.
#include "ui/form.h"
#include "ui/recordbinding.h"

namespace Ui { class TldtxForm; }
namespace db { class Dataset; }

class TldtxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldtxForm(QWidget *parent = nullptr);
    ~TldtxForm() override;

    // True: 保存 inserts; false: it updates the call numbered EditedNo.
    bool AddMode = false;
    int EditedNo = 0;

    // The caller kinds, in list order.
    static QStringList CallerKinds();

    void FormCreate();

    // 添加: empty boxes, 房源业主, the time box set to now. Shows the dialog
    // modally.
    void OpenForAdd();
    // 修改: the call of the list's current row. Shows the dialog modally.
    void OpenForEdit(const db::Dataset *row);

    void BitBtn1Click();  // 保存
    void BitBtn2Click();  // 取消

private:
    Ui::TldtxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TldtxForm> ldtxForm;
