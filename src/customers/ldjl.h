#pragma once
// The incoming-call log: the calls of a period, by kind and caller's name,
// added, changed, deleted, exported and printed.
#include "ui/form.h"
#include <QDate>

namespace Ui { class TldjlForm; }
namespace db { enum class Change; enum class Entity; }
namespace ui { class PeriodList; }

class TldjlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldjlForm(QWidget *parent = nullptr);
    ~TldjlForm() override;

    // The kind filter's items, in list order (所有来电 first).
    static QStringList KindItems();

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the last 30 days and today, every kind, no
    // name; false stops the launch.
    bool PrepareForLaunch();

    // The period of the two date boxes, listed from 00:00:00 of the first
    // day to 23:59:59 of the last. A box text that is no date raises
    // db::Error.
    struct Period {
        QDate from, to;
    };
    Period SearchPeriod() const;
    // Reads the list again for a period; a filter in force stays in force.
    void ReloadCalls(const Period &period);

    void SpeedButton1Click();   // 添加
    void SpeedButton2Click();   // 修改, also the list's double click
    void SpeedButton3Click();   // 删除
    void SpeedButton4Click();   // 导出
    void SpeedButton5Click();   // 打印
    void SpeedButton6Click();   // 退出
    void SpeedButton12Click();  // 查询
    void ComboBox1Change();     // the kind chosen

protected:
    void FormClose() override;

private:
    // A saved call: the list read again for the boxes' period.
    void callSaved(db::Change change, db::Entity entity);

    Ui::TldjlForm *ui;
    ui::PeriodList *m_period = nullptr;
};

extern ui::Instance<TldjlForm> ldjlForm;
