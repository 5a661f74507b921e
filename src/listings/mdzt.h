#pragma once
// Shop-window posters: the listings in normal state registered within a
// period, narrowed by district, a quick search or to rent or sale offers;
// the list printed, or one rent or sale poster per listing. It writes
// nothing.
#include "ui/form.h"

class QTreeWidgetItem;
namespace Ui { class TmdztForm; }
namespace ui { struct GridLayout; }

// Titles centred, fixed widths; the columns after [售价(万元)] hidden.
const ui::GridLayout &PosterGridLayout();

class TmdztForm : public ui::Form {
    Q_OBJECT
public:
    explicit TmdztForm(QWidget *parent = nullptr);
    ~TmdztForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the last 30 days, the quick text emptied, both
    // boxes cleared, the district tree rebuilt and the period queried.
    bool PrepareForLaunch();

    void TreeView1Click();
    void SpeedButton1Click();  // 导出
    void SpeedButton2Click();  // 打印列表
    void SpeedButton3Click();  // 打印出租单
    void SpeedButton4Click();  // 打印出售单
    void SpeedButton5Click();  // 快速查询
    void CheckBox1Click();     // 只显示出租信息
    void CheckBox2Click();     // 只显示出售信息

protected:
    void FormClose() override;

private:
    void openPeriod();
    // Filter off; then "[出租]<>0" and/or "[出售]<>0" by the boxes.
    void applyBoxFilter();
    void printPosters(bool rent);

    Ui::TmdztForm *ui;
};

extern ui::Instance<TmdztForm> mdztForm;
