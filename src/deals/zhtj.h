#pragma once
// Statistics: listings, customers and deals of a period counted by
// category, employee, day and month, and the commission income per day and
// month, each shown as a table and as a bar chart.
#include "ui/form.h"

namespace Ui { class TzhtjForm; }
class BarLabels;
class QBarCategoryAxis;
class QBarSeries;
class QValueAxis;

class TzhtjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TzhtjForm(QWidget *parent = nullptr);
    ~TzhtjForm() override;

    // The leaf text of the statistic shown, which 统计 runs again.
    QString StatItem;
    // The chart's one bar series (owned by the chart), or nullptr.
    QBarSeries *StatSeries = nullptr;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the last 30 days, the whole tree expanded,
    // 房屋来源 selected and shown; false stops the launch.
    bool PrepareForLaunch();

    // Runs a leaf's statistic for the two date boxes' period: the grid shows
    // its rows, the chart one bar per row titled with the leaf. A box text
    // that is no date raises db::Error before anything changes. Other texts
    // than a leaf do nothing.
    void RunStatistic(const QString &leaf);

    // The texts the chart drew at its last paint: categories and values.
    const BarLabels *ChartLabels() const { return m_labels; }

    void TreeView1Click();  // any mouse click in the tree
    void BitBtn1Click();    // 统计
    void BitBtn2Click();    // 导出

protected:
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTree();
    void clearChart();

    Ui::TzhtjForm *ui;
    QBarCategoryAxis *m_categories;
    QValueAxis *m_values;
    BarLabels *m_labels;  // the categories and bar values, drawn by hand
};

extern ui::Instance<TzhtjForm> zhtjForm;
