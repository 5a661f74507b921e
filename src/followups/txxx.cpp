/*
 * Adds a stand-alone reminder to [房源跟进] or changes an existing one, and converts between the
 * stored date and time texts and the editors of the four reminder types. PrepareNewReminder and
 * LoadReminderIntoForm fill the boxes, set AddMode and EditedNo and show the dialog modally;
 * BitBtn1Click reads those two to choose between insert and update. A save checks the boxes,
 * converts them, writes the row, closes the dialog and then sends the change notice, in that
 * order. ReminderBoxes holds pointers to a dialog's widgets and no values of its own.
 */
#include "txxx.h"
#include "ui_txxx.h"
#include "txgl.h"
#include "admin/xzgw.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/keyroutines.h"
#include "ui/picker.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"
#include "ui/spinedit.h"
#include <QRegularExpression>

ui::Instance<TtxxxForm> txxxForm;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [房源跟进] ([房源编号],[客户编号],[跟进时间],[跟进人],[跟进方式],[跟进内容],[联系方式],[提醒类型],"
    "[提醒日期],[提醒时间],[需要提醒],[出租],[出售]) "
    "values(:fybh,:khbh,:gjsj,:gjr,:gjfs,:gjnr,:lxfs,:txlx,:txrq,:txsj,:xytx,:cz,:cs)");
// Listing, customer, follow-up time and method, [需要提醒], [出租] and [出售] are left out on purpose of
// the set list: a reminder that belongs to a listing or customer keeps that link when it is
// changed.
const QString kUpdate = QStringLiteral(
    "update [房源跟进] set [跟进人]=:gjr,[跟进内容]=:gjnr,[联系方式]=:lxfs,[提醒类型]=:txlx,[提醒日期]=:txrq,"
    "[提醒时间]=:txsj where [编号]=:bh");
// The first employee of the name; '' for one without a telephone, null for
// no employee.
const QString kPhone = QStringLiteral("select coalesce([联系电话],'') from [员工信息] where [员工姓名]=:ygxm");

// Pads with a zero, 7 to "07". ReminderBoxes::Load cuts month and day out of the text at fixed
// positions, so the width must stay two.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Returns nothing, so that a check can show the message and leave its own void method in one
// return statement.
void refuse(const char *message, QWidget *focus)
{
    ui::showMessage(QString::fromUtf8(message), ui::MsgIcon::Error);
    focus->setFocus();
}

} // namespace

// The order must match ReminderType: the combo box index is cast to the type, and the type is used
// as the index into this list when a reminder is saved.
QStringList ReminderTypeNames()
{
    return {QStringLiteral("当次提醒"), QStringLiteral("每天提醒"), QStringLiteral("每月提醒"),
            QStringLiteral("每年提醒")};
}

QString ReminderDateText(ReminderType type, const QDate &savedOn, const QDate &once, int month, int day)
{
    const QString year = QString::number(savedOn.year());
    switch (type) {
    case rtOnce:
        return db::dateText(once);
    case rtDaily:
        return db::dateText(savedOn);
    case rtMonthly:
        // Joined as text because a QDate could not hold a day the month lacks. Saved on
        // 2024-05-20, day 7 gives "2024-05-07".
        return year + QLatin1Char('-') + twoDigits(savedOn.month()) + QLatin1Char('-') + twoDigits(day);
    case rtYearly:
        // Only the year comes from the day of saving: month 12 and day 3, saved on 2024-05-20,
        // give "2024-12-03".
        return year + QLatin1Char('-') + twoDigits(month) + QLatin1Char('-') + twoDigits(day);
    }
    return QString();
}

QString ReminderTimeText(const QString &boxText)
{
    // Two checks, as neither does the whole job here: the pattern insists on two digits in each
    // part, so "8:30:00" is refused, and QTime checks the ranges, so "25:00:00" is refused
    // although it fits the pattern.
    static const QRegularExpression form(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    if (!form.match(boxText).hasMatch() || !QTime::fromString(boxText, QStringLiteral("hh:mm:ss")).isValid())
        throw db::Error(QString::fromUtf8("'%1'不是有效的时间").arg(boxText));
    return boxText;
}

// A type outside the four, such as the index -1 of a combo box without a choice, hides all the
// editors, since each one is compared with its own type.
void ReminderBoxes::Show(int type) const
{
    onceDate->setVisible(type == rtOnce);
    onceTime->setVisible(type == rtOnce);
    dailyTime->setVisible(type == rtDaily);
    for (QWidget *w : std::initializer_list<QWidget *>{monthDay, monthDayLabel, monthTime})
        w->setVisible(type == rtMonthly);
    for (QWidget *w : std::initializer_list<QWidget *>{yearMonth, yearMonthLabel, yearDay, yearDayLabel, yearTime})
        w->setVisible(type == rtYearly);
}

// The hidden editors are filled as well: changing the type in the combo box only switches
// visibility, so the boxes that then appear must already hold usable values.
void ReminderBoxes::Reset() const
{
    onceDate->setDate(db::Clock::today());
    for (ui::TRxSpinEdit *spin : {monthDay, yearMonth, yearDay})
        spin->setValue(1);
    const QString now = db::Clock::now().time().toString(QStringLiteral("hh:mm:ss"));
    for (QLineEdit *time : {onceTime, dailyTime, monthTime, yearTime})
        time->setText(now);
}

void ReminderBoxes::Load(int type, const QString &date, const QString &time) const
{
    // Month and day from 'yyyy-mm-dd'; 1 where the text holds no number.
    const auto part = [&date](int from) {
        // From "2024-05-07" position 5 gives 5 and position 8 gives 7. A text too short for the
        // position yields an empty piece, which is no number and so gives 1.
        bool ok = false;
        const int n = date.mid(from, 2).toInt(&ok);
        return ok ? n : 1;
    };
    switch (type) {
    case rtOnce:
        onceDate->setText(date);
        onceTime->setText(time);
        break;
    case rtDaily:
        // The stored date is not shown, because saving a daily reminder again replaces it with the
        // day of that save.
        dailyTime->setText(time);
        break;
    case rtMonthly:
        monthDay->setValue(part(8));
        monthTime->setText(time);
        break;
    case rtYearly:
        yearMonth->setValue(part(5));
        yearDay->setValue(part(8));
        yearTime->setText(time);
        break;
    }
}

// The date is assigned before the time is checked, so a raised error can leave the outputs half
// filled. The caller must not use them then; BitBtn1Click passes locals and has written nothing at
// that point.
void ReminderBoxes::Read(ReminderType type, const QDate &savedOn, QString &date, QString &time) const
{
    switch (type) {
    case rtOnce:
        date = ReminderDateText(type, savedOn, onceDate->Date(), 0, 0);
        time = ReminderTimeText(onceTime->text());
        break;
    case rtDaily:
        date = ReminderDateText(type, savedOn, QDate(), 0, 0);
        time = ReminderTimeText(dailyTime->text());
        break;
    case rtMonthly:
        date = ReminderDateText(type, savedOn, QDate(), 0, monthDay->Value());
        time = ReminderTimeText(monthTime->text());
        break;
    case rtYearly:
        date = ReminderDateText(type, savedOn, QDate(), yearMonth->Value(), yearDay->Value());
        time = ReminderTimeText(yearTime->text());
        break;
    }
}

TtxxxForm::TtxxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtxxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    ui::installEnterAsTab(this);
    ui::installPickerOpener(ui->Edit1, [this] { SpeedButton1Click(); });
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TtxxxForm::SpeedButton1Click);
    // textChanged also fires when code sets the text, so a name filled in by a method is looked up
    // just like a typed one.
    ui::on(ui->Edit1, &QLineEdit::textChanged, this, &TtxxxForm::Edit1Change);
    // activated fires only for a choice made by the user. Methods that set the index themselves
    // therefore have to call Show as well.
    ui::on(ui->ComboBox1, &QComboBox::activated, this, &TtxxxForm::ComboBox1Change);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TtxxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TtxxxForm::BitBtn2Click);
}

TtxxxForm::~TtxxxForm()
{
    delete ui;
}

void TtxxxForm::FormCreate()
{
    AddMode = false;
    EditedNo = 0;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(ReminderTypeNames());
}

ReminderBoxes TtxxxForm::reminderBoxes() const
{
    return ReminderBoxes::of(ui);
}

void TtxxxForm::ComboBox1Change()
{
    reminderBoxes().Show(ui->ComboBox1->currentIndex());
}

void TtxxxForm::PrepareNewReminder()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Memo1->clear();
    ui->ComboBox1->setCurrentIndex(rtOnce);
    reminderBoxes().Reset();
    reminderBoxes().Show(ui->ComboBox1->currentIndex());
    // Both members are set before ShowModal, because the save runs while the dialog is open and
    // reads them.
    AddMode = true;
    EditedNo = 0;
    ShowModal();
}

void TtxxxForm::LoadReminderIntoForm(const db::Dataset *row)
{
    const auto text = [row](const char *column) { return row->fieldByName(QString::fromUtf8(column)).asString(); };
    // A type outside the four reads as a reminder of one day.
    ui->ComboBox1->setCurrentIndex(qMax(0, ui->ComboBox1->findText(text("提醒类型"))));
    // The person first: his telephone is looked up, then the stored contact
    // replaces it.
    ui->Edit1->setText(text("提醒对象"));
    ui->Edit2->setText(text("联系方式"));
    ui->Memo1->setPlainText(text("提醒内容"));
    // Gives the editors of the other three types their defaults; Load below overwrites only those
    // of the stored type, so the two calls cannot be swapped.
    reminderBoxes().Reset();

    reminderBoxes().Load(ui->ComboBox1->currentIndex(), text("提醒日期"), text("提醒时间"));
    reminderBoxes().Show(ui->ComboBox1->currentIndex());
    AddMode = false;
    EditedNo = int(row->fieldByName(QStringLiteral("编号")).asInteger());
    ShowModal();
}

void TtxxxForm::SpeedButton1Click()
{
    xzgwForm->Open(ptReminderPerson, ui->Edit1);
}

// The name must match exactly, so a half-typed name that no employee bears leaves the contact box
// as it is. An employee without a telephone yields an empty text rather than null, and that clears
// the box, so the previous person's number does not remain.
void TtxxxForm::Edit1Change()
{
    const QString name = ui::trimBlanks(ui->Edit1->text());
    if (name.isEmpty())
        return;
    const db::Value phone = tolvanerDMForm->mainADOC->scalar(kPhone, {{QStringLiteral("ygxm"), name}});
    if (!phone.isNull())
        ui->Edit2->setText(phone.toString());
}

void TtxxxForm::BitBtn2Click()
{
    close();
}

void TtxxxForm::BitBtn1Click()
{
    const QString person = ui::trimBlanks(ui->Edit1->text());
    if (person.isEmpty())
        return refuse("提醒员工不能为空！", ui->Edit1);
    const QString content = ui::trimBlanks(ui->Memo1->toPlainText());
    if (content.isEmpty())
        return refuse("提醒内容不能为空！", ui->Memo1);

    // The reminder's date and time, then the list's period, are converted
    // before anything is written: a box that holds no date or time ends the
    // save here.
    const auto type = ReminderType(qMax(0, ui->ComboBox1->currentIndex()));
    // Taken once and passed on, so the whole date text is built from the same day even if midnight
    // passes during the save.
    const QDate today = db::Clock::today();
    QString date, time;
    reminderBoxes().Read(type, today, date, time);
    // The two dates are not used further on; the call is made for the error it raises.
    QDate from, to;
    txglForm->ReminderPeriod(from, to);

    QHash<QString, db::Value> p{
        {QStringLiteral("gjr"), person},
        {QStringLiteral("gjnr"), content},
        {QStringLiteral("lxfs"), ui::trimBlanks(ui->Edit2->text())},
        {QStringLiteral("txlx"), ReminderTypeNames().at(type)},
        {QStringLiteral("txrq"), date},
        {QStringLiteral("txsj"), time},
    };
    // Copied because AddMode is cleared before the notice at the end still has to know which kind
    // of save this was.
    const bool adding = AddMode;
    if (adding) {
        // A stand-alone reminder: no listing, no customer.
        p.insert(QStringLiteral("fybh"), QString());
        p.insert(QStringLiteral("khbh"), QString());
        p.insert(QStringLiteral("gjsj"), db::Clock::now());
        p.insert(QStringLiteral("gjfs"), QStringLiteral("电话"));
        p.insert(QStringLiteral("xytx"), true);
        p.insert(QStringLiteral("cz"), false);
        p.insert(QStringLiteral("cs"), false);
    } else {
        // The added parameters differ by mode: :bh occurs only in kUpdate, the seven of the other
        // branch only in kInsert.
        p.insert(QStringLiteral("bh"), EditedNo);
    }
    db::Connection *conn = tolvanerDMForm->mainADOC;
    conn->exec(adding ? kInsert : kUpdate, p);
    // The new row's number is fetched directly after the insert, before another insert on this
    // connection could replace it.
    const QString key = QString::number(adding ? conn->lastInsertRowId() : qint64(EditedNo));

    // Written: the dialog closes before the list is read again, so that a
    // failed refresh cannot leave it ready to insert the same reminder.
    AddMode = false;
    close();
    if (adding)
        conn->notices()->added(db::Entity::FollowUp, key);
    else
        conn->notices()->modified(db::Entity::FollowUp, key);
}
