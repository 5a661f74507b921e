#pragma once
// The lookup tables editor: a tree of the twelve tables beside a grid of the
// chosen table's names.
#include "ui/form.h"

namespace Ui { class TcsszForm; }
namespace db { class Dataset; }

class TcsszForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcsszForm(QWidget *parent = nullptr);
    ~TcsszForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // The dataset the grid shows (one of the twelve).
    db::Dataset *CurrentDataset() const;
    // Points the grid at a table, 1..12.
    void ShowTable(int tableNo);

    void TreeView1Click();
    void BitBtn1Click();  // 添加
    void BitBtn2Click();  // 修改, also the grid's double click
    void BitBtn3Click();  // 删除
    void BitBtn4Click();  // 关闭

protected:
    void FormClose() override;

private:
    Ui::TcsszForm *ui;
};

extern ui::Instance<TcsszForm> csszForm;
