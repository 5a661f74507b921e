#pragma once
// One reminder: add a stand-alone reminder or change any reminder of the
// reminder list.
#include "ui/form.h"
#include <QDate>
#include <QStringList>

namespace Ui { class TtxxxForm; }
namespace db { class Dataset; }

// The reminder types, in list order; the text is what [提醒类型] stores.
enum ReminderType { rtOnce = 0, rtDaily = 1, rtMonthly = 2, rtYearly = 3 };
QStringList ReminderTypeNames();

// [提醒日期] of a reminder saved on the given day: once, the chosen date;
// daily, the day of saving; monthly, the day of the month in the month of
// saving; yearly, the month and day in the year of saving. Month and day
// are not checked against each other (a day 31 in April stays).
QString ReminderDateText(ReminderType type, const QDate &savedOn, const QDate &once, int month, int day);
// A time box's text as stored ('hh:nn:ss'); raises db::Error ("'x'不是有效的
// 时间") when it is no time of day.
QString ReminderTimeText(const QString &boxText);

class TtxxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxxxForm(QWidget *parent = nullptr);
    ~TtxxxForm() override;

    // True: 保存 inserts a stand-alone reminder; false: it updates the
    // reminder columns of the row numbered EditedNo.
    bool AddMode = false;
    int EditedNo = 0;

    void FormCreate();

    // 添加: empty boxes, 当次提醒 on today at the current time. Shows the
    // dialog modally.
    void PrepareNewReminder();
    // 修改: the reminder of the list's current row. Shows the dialog modally.
    void LoadReminderIntoForm(const db::Dataset *row);

    void SpeedButton1Click();  // 查询员工, also a double click on the person
    void Edit1Change();        // the person's telephone looked up
    void ComboBox1Change();    // the type's date boxes shown
    void BitBtn1Click();       // 保存
    void BitBtn2Click();       // 取消

private:
    void showTypeControls();
    // Today, day and month 1 and the current time in every date box.
    void resetDateBoxes();

    Ui::TtxxxForm *ui;
};

extern TtxxxForm *txxxForm;
