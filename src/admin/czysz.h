#pragma once
// Operators and their rights: the operator list beside the rights of the
// chosen operator, one check box per system function.
#include "ui/form.h"

namespace Ui { class TczszForm; }

class TczszForm : public ui::Form {
    Q_OBJECT
public:
    explicit TczszForm(QWidget *parent = nullptr);
    ~TczszForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // Refills the rights grid for the operator list's current row (no rows
    // when the list is empty).
    void ShowOperatorRights();

    void DBGrid1CellClick();  // an operator
    void DBGrid2CellClick();  // a right: the 操作权限 cell toggles and posts
    void BitBtn1Click();      // 增加
    void BitBtn2Click();      // 删除

protected:
    void FormClose() override;

private:
    Ui::TczszForm *ui;
};

extern ui::Instance<TczszForm> czszForm;
