#pragma once
// One reminder: add a stand-alone reminder or change any reminder of the
// reminder list.
#include "ui/form.h"
#include <QDate>
#include <QStringList>

class QLineEdit;
class QWidget;
namespace Ui { class TtxxxForm; }
namespace db { class Dataset; }
namespace ui { class TDateEdit; class TRxSpinEdit; }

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

// The reminder editors of a dialog, under the names the follow-up editor and
// the reminder dialog both give them: date and time of 当次提醒 (DateEdit2,
// MaskEdit2), time of 每天提醒 (MaskEdit3), day and time of 每月提醒
// (RxSpinEdit1, Label8, MaskEdit4), month, day and time of 每年提醒
// (RxSpinEdit2, Label9, RxSpinEdit3, Label10, MaskEdit5).
struct ReminderBoxes {
    ui::TDateEdit *onceDate;
    QLineEdit *onceTime;
    QLineEdit *dailyTime;
    ui::TRxSpinEdit *monthDay;
    QWidget *monthDayLabel;
    QLineEdit *monthTime;
    ui::TRxSpinEdit *yearMonth;
    QWidget *yearMonthLabel;
    ui::TRxSpinEdit *yearDay;
    QWidget *yearDayLabel;
    QLineEdit *yearTime;

    template <typename Ui>
    static ReminderBoxes of(Ui *u)
    {
        return {u->DateEdit2,   u->MaskEdit2, u->MaskEdit3,   u->RxSpinEdit1, u->Label8,   u->MaskEdit4,
                u->RxSpinEdit2, u->Label9,    u->RxSpinEdit3, u->Label10,     u->MaskEdit5};
    }

    // Only the editors of the type shown; the values stay.
    void Show(int type) const;
    // Today, day and month 1 and the current time in every editor.
    void Reset() const;
    // A stored reminder's [提醒日期] and [提醒时间] into the type's editors.
    void Load(int type, const QString &date, const QString &time) const;
    // [提醒日期] and [提醒时间] of the type's editors for a save on savedOn;
    // a date or time that is none raises the conversion error.
    void Read(ReminderType type, const QDate &savedOn, QString &date, QString &time) const;
};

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
    ReminderBoxes reminderBoxes() const;

    Ui::TtxxxForm *ui;
};

extern ui::Instance<TtxxxForm> txxxForm;
