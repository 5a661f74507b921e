#pragma once
// Reminders: the rows of [房源跟进] marked 需要提醒 whose reminder date lies
// in a period, searched by person, contact or text; stand-alone reminders
// added, any reminder changed or deleted, exported and printed.
#include "ui/form.h"

namespace Ui { class TtxglForm; }
namespace db { enum class Change; enum class Entity; class Dataset; }
namespace ui { class PeriodList; }

class TtxglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxglForm(QWidget *parent = nullptr);
    ~TtxglForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: today's reminders, no search text; false stops
    // the launch.
    bool PrepareForLaunch();

    // The period of the two date boxes; a box text that is no date raises
    // db::Error.
    void ReminderPeriod(QDate &from, QDate &to) const;
    // The list read again for the boxes' period; a filter in force stays.
    void ReloadReminders();

    void BitBtn1Click();        // 查询
    void SpeedButton1Click();   // 添加
    void SpeedButton2Click();   // 修改, also the list's double click
    void SpeedButton3Click();   // 删除
    void SpeedButton4Click();   // 导出
    void SpeedButton5Click();   // 打印
    void SpeedButton6Click();   // 退出

protected:
    void FormClose() override;

private:
    // A saved reminder: the list read again for the boxes' period.
    void reminderSaved(db::Change change, db::Entity entity);

    Ui::TtxglForm *ui;
    ui::PeriodList *m_period = nullptr;
    bool m_ownWrite = false;
};

extern ui::Instance<TtxglForm> txglForm;
