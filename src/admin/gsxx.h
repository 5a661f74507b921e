#pragma once
// The agency's own details: the single row of [用户信息].
#include "ui/form.h"
#include "ui/recordbinding.h"

namespace Ui { class TgsxxForm; }

class TgsxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TgsxxForm(QWidget *parent = nullptr);
    ~TgsxxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    void BitBtn1Click();  // 保存
    void BitBtn2Click();  // 取消

private:
    Ui::TgsxxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TgsxxForm> gsxxForm;
