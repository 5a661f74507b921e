#pragma once
// One operator: add, with a false right for every system function.
#include "ui/form.h"
#include "ui/recordbinding.h"

namespace Ui { class TgzrysingleForm; }

class TgzrysingleForm : public ui::Form {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget *parent = nullptr);
    ~TgzrysingleForm() override;

    // Empties the three boxes and shows the dialog modally.
    void OpenForAdd();

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    Ui::TgzrysingleForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TgzrysingleForm> gzrysingleForm;
