#include "fygjxx.h"
#include "ui_fygjxx.h"
#include "followuplists.h"
#include "admin/xzgw.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "ui/dbgrid.h"
#include "ui/keyroutines.h"
#include "ui/picker.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ui::Instance<TfygjxxForm> fygjxxForm;

namespace {

// The row number [编号] is not supplied; the save reads it back after the insert. Both subject
// columns are written, one of them with empty text.
const QString kInsert = QStringLiteral(
    "insert into [房源跟进] ([房源编号],[客户编号],[跟进时间],[跟进人],[跟进方式],[跟进内容],[联系方式],[提醒类型],[提醒日期],[提醒时间],[需要提醒],[出租],[出售]) "
    "values(:fybh,:khbh,:gjsj,:gjr,:gjfs,:gjnr,:lxfs,:txlx,:txrq,:txsj,:xytx,:cz,:cs)");
// The subject numbers are left out, so a modified follow-up stays with its listing or customer.
const QString kUpdate = QStringLiteral(
    "update [房源跟进] set [跟进时间]=:gjsj,[跟进人]=:gjr,[跟进方式]=:gjfs,[跟进内容]=:gjnr,[联系方式]=:lxfs,"
    "[提醒类型]=:txlx,[提醒日期]=:txrq,[提醒时间]=:txsj,[需要提醒]=:xytx,[出租]=:cz,[出售]=:cs where [编号]=:bh");

// What an opener's subject is and says.
struct Subject {
    QString column;   // [房源编号] or [客户编号] of the browse list and the follow-up
    QString caption;  // Label1
    QString rent, sale;  // the subject's flag columns
    QString table;    // the subject's own table
    QString missing;  // 增加 without a subject
};

// Everything but the customer opener counts as a listing, so deal management (1) and listing
// follow-ups (2) get the same subject. A customer's [求租] and [求购] play the part of a listing's
// [出租] and [出售].
Subject subjectOf(int opener)
{
    if (opener == fuoCustomerFollowUps)
        return {QStringLiteral("客户编号"), QStringLiteral("客户编号："), QStringLiteral("求租"),
                QStringLiteral("求购"), QStringLiteral("客户信息"), QStringLiteral("请先选择客户！")};
    return {QStringLiteral("房源编号"), QStringLiteral("房源编号："), QStringLiteral("出租"),
            QStringLiteral("出售"), QStringLiteral("房源信息"), QStringLiteral("请先选择房源！")};
}

// Written in the same hh:mm:ss form that the save parses, so an untouched time box is accepted.
QString nowTime() { return db::Clock::now().time().toString(QStringLiteral("hh:mm:ss")); }

} // namespace

TfygjxxForm::TfygjxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfygjxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(520, 420);
    ui->GroupBox2->setTitle(QString());
    ui::installEnterAsTab(this);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TfygjxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TfygjxxForm::BitBtn2Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfygjxxForm::SpeedButton1Click);
    ui::on(ui->ComboBox2, &QComboBox::activated, this, &TfygjxxForm::ComboBox2Change);
    ui::installPickerOpener(ui->Edit2, [this] { SpeedButton1Click(); });
    setCancelButton(ui->BitBtn2);
}

TfygjxxForm::~TfygjxxForm()
{
    delete ui;
}

void TfygjxxForm::FormCreate()
{
    AddMode = false;
    RentFlag = false;
    SaleFlag = false;
    OpenMode = 0;
    EditedNo = 0;
    ui->ComboBox2->clear();
    ui->ComboBox2->addItems(ReminderTypeNames());
}

// ---------------------------------------------------------------- layout

void TfygjxxForm::ComboBox2Change()
{
    // The position in the box is used as the reminder type, so the items must keep the order of
    // that enumeration.
    ReminderBoxes::of(ui).Show(ui->ComboBox2->currentIndex());
}

void TfygjxxForm::SpeedButton1Click()
{
    xzgwForm->Open(ptFollowUpPerson, ui->Edit2);
}

// ---------------------------------------------------------------- openers

void TfygjxxForm::fillMethods()
{
    // FormCreate also resets the mode and the flags, so fillMethods has to run before these are
    // set for the new opening.
    if (ui->ComboBox2->count() == 0)
        FormCreate();
    // Refilled at each opening, so the choices follow the current lookup table; a selection must
    // be made afterwards.
    ui::FillLookupCombo(tolvanerDMForm->ADODS_list, ui->ComboBox1, QStringLiteral("跟进方式"));
}

void TfygjxxForm::setOpener(FollowUpOpener opener, ui::DBGrid *followUpGrid)
{
    ui->Label1->setText(subjectOf(opener).caption);
    OpenMode = opener;
    // m_grid is a guarded pointer: if the grid is destroyed meanwhile it turns null, and the
    // refresh after a save then only reopens the dataset.
    m_grid = followUpGrid;
}

bool TfygjxxForm::PrepareNew(FollowUpOpener opener, db::Dataset *browseList, ui::DBGrid *followUpGrid)
{
    const Subject subject = subjectOf(opener);
    // Checked before any box is touched, so a refusal leaves the form's state as it was.
    if (!browseList || !browseList->active() || browseList->isEmpty()) {
        ui::showMessage(subject.missing, ui::MsgIcon::Exclamation);
        return false;
    }
    fillMethods();
    // With no methods in the table the index is -1, no selection, instead of a position that does
    // not exist.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    ui->ComboBox2->setCurrentIndex(rtOnce);
    ui->Edit1->setText(browseList->fieldByName(subject.column).asString());
    ui->Edit2->clear();
    ui->Memo1->clear();
    ui->CheckBox1->setChecked(false);
    ui->DateEdit1->setDate(db::Clock::today());
    ReminderBoxes::of(ui).Reset();
    ui->MaskEdit1->setText(nowTime());
    // The index set above does not emit activated, so the boxes for this type have to be shown
    // explicitly.
    ReminderBoxes::of(ui).Show(rtOnce);
    setOpener(opener, followUpGrid);
    AddMode = true;
    EditedNo = 0;
    // The flags come from the subject's row in the browse list and are kept until the save; they
    // are not shown for editing.
    RentFlag = browseList->fieldByName(subject.rent).asBoolean();
    SaleFlag = browseList->fieldByName(subject.sale).asBoolean();
    ui->Memo1->setFocus();
    return true;
}

bool TfygjxxForm::PrepareModify(FollowUpOpener opener, ui::DBGrid *followUpGrid)
{
    db::Dataset *ds = followUpGrid ? followUpGrid->dataset() : nullptr;
    // Unlike PrepareNew this refuses without a message.
    if (!ds || !ds->active() || ds->isEmpty())
        return false;
    const Subject subject = subjectOf(opener);
    const auto text = [ds](const char *column) { return ds->fieldByName(QString::fromUtf8(column)).asString(); };

    fillMethods();
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(text("跟进方式")));
    // A stored type that is not among the choices gives -1 from findText and falls back to the
    // first one. A method that is not found stays unselected instead.
    const int type = std::max(0, ui->ComboBox2->findText(text("提醒类型")));
    ui->ComboBox2->setCurrentIndex(type);

    const QString number = ds->fieldByName(subject.column).asString();
    ui->Edit1->setText(number);
    ui->Edit2->setText(text("跟进人"));
    ui->Memo1->setPlainText(text("跟进内容"));
    ui->CheckBox1->setChecked(ds->fieldByName(QStringLiteral("需要提醒")).asBoolean());
    const QDateTime moment = ds->fieldByName(QStringLiteral("跟进时间")).asDateTime();
    ui->DateEdit1->setDate(moment.date());
    // Without a valid stored moment the time is left empty, and the save then refuses until one is
    // entered.
    ui->MaskEdit1->setText(moment.isValid() ? moment.time().toString(QStringLiteral("hh:mm:ss")) : QString());
    ReminderBoxes::of(ui).Reset();

    const ReminderBoxes reminder = ReminderBoxes::of(ui);
    reminder.Show(type);
    // Loaded last, since Reset before it would wipe the stored reminder values.
    reminder.Load(type, text("提醒日期"), text("提醒时间"));

    setOpener(opener, followUpGrid);
    AddMode = false;
    EditedNo = ds->fieldByName(QStringLiteral("编号")).asInteger();
    // The flags of the follow-up's own subject as it stands now; the stored
    // ones when it is gone.
    RentFlag = ds->fieldByName(QStringLiteral("出租")).asBoolean();
    SaleFlag = ds->fieldByName(QStringLiteral("出售")).asBoolean();
    // Only the fixed names from subjectOf are put into the text; the number is bound. For a
    // customer it reads: select [求租],[求购] from [客户信息] where [客户编号]=:no.
    db::Statement st(tolvanerDMForm->mainADOC,
                     QStringLiteral("select [%1],[%2] from [%3] where [%4]=:no")
                         .arg(subject.rent, subject.sale, subject.table, subject.column));
    st.bind({{QStringLiteral("no"), number}});
    if (st.step()) {
        RentFlag = st.column(0).toBool();
        SaleFlag = st.column(1).toBool();
    }
    ui->Memo1->setFocus();
    return true;
}

// ---------------------------------------------------------------- save

void TfygjxxForm::BitBtn2Click()
{
    close();
}

void TfygjxxForm::BitBtn1Click()
{
    Ui::TfygjxxForm *u = ui;
    // Trimmed before the test, so a name of blanks counts as empty; the trimmed text is also what
    // gets stored.
    const QString person = ui::trimBlanks(u->Edit2->text());
    if (person.isEmpty()) {
        ui::showMessage(QStringLiteral("跟进员工不能为空！"), ui::MsgIcon::Error);
        u->Edit2->setFocus();
        return;
    }
    const QString content = ui::trimBlanks(u->Memo1->toPlainText());
    if (content.isEmpty()) {
        ui::showMessage(QStringLiteral("跟进内容不能为空！"), ui::MsgIcon::Error);
        u->Memo1->setFocus();
        return;
    }
    db::Connection *conn = tolvanerDMForm->mainADOC;
    // The phone is looked up by the person's name at each save, so modifying a follow-up replaces
    // its stored contact with the present number. A null result is stored as empty text.
    const db::Value phone = conn->scalar(QStringLiteral("select [联系电话] from [员工信息] where [员工姓名]=:ygxm"),
                                         {{QStringLiteral("ygxm"), person}});
    const QString contact = phone.isNull() ? QString() : phone.toString();

    // Every value converted before anything is written.
    const QString momentText = u->DateEdit1->Text() + QLatin1Char(' ') + u->MaskEdit1->text();
    const QDate day = ui::TDateEdit::parse(u->DateEdit1->Text());
    const QTime at = QTime::fromString(u->MaskEdit1->text(), QStringLiteral("hh:mm:ss"));
    // A time such as 25:00:00 does not parse. The exception leaves before the write and before
    // close, so the input stays in the form.
    if (!day.isValid() || !at.isValid())
        throw db::Error(QString::fromUtf8("'%1'不是有效的日期和时间").arg(momentText));

    // No selection (-1) is treated as the first type, because the cast needs a real position.
    const auto type = ReminderType(std::max(0, u->ComboBox2->currentIndex()));
    QString remindOn, remindAt;
    ReminderBoxes::of(u).Read(type, db::Clock::today(), remindOn, remindAt);

    const QString number = ui::trimBlanks(u->Edit1->text());
    // These eleven values serve both statements. The insert adds the two subject numbers, the
    // update adds the row number.
    QHash<QString, db::Value> p{
        {QStringLiteral("gjsj"), QDateTime(day, at)},
        {QStringLiteral("gjr"), person},
        {QStringLiteral("gjfs"), u->ComboBox1->currentText()},
        {QStringLiteral("gjnr"), content},
        {QStringLiteral("lxfs"), contact},
        {QStringLiteral("txlx"), u->ComboBox2->currentText()},
        {QStringLiteral("txrq"), remindOn},
        {QStringLiteral("txsj"), remindAt},
        {QStringLiteral("xytx"), u->CheckBox1->isChecked()},
        {QStringLiteral("cz"), RentFlag},
        {QStringLiteral("cs"), SaleFlag},
    };
    const bool listing = OpenMode != fuoCustomerFollowUps;
    db::ChangeNotices *notices = conn->notices();
    if (AddMode) {
        // Exactly one of the two columns gets the number. For listing 15, [房源编号] is "15" and
        // [客户编号] is empty; for a customer it is the other way round.
        p.insert(QStringLiteral("fybh"), listing ? number : QString());
        p.insert(QStringLiteral("khbh"), listing ? QString() : number);
        conn->exec(kInsert, p);
        // The new number is read straight after the insert, before another insert on this
        // connection could replace it.
        notices->added(db::Entity::FollowUp, QString::number(conn->lastInsertRowId()));
    } else {
        p.insert(QStringLiteral("bh"), EditedNo);
        conn->exec(kUpdate, p);
        notices->modified(db::Entity::FollowUp, QString::number(EditedNo));
    }

    // Reloaded after the write so that the grid shows the saved row. The subject decides the
    // dataset and the widths, so deal management also gets the listing widths.
    if (listing)
        ShowListingFollowUps(m_grid, number, kListingFollowUpWidths);
    else
        ShowCustomerFollowUps(m_grid, number, kCustomerFollowUpWidths);
    close();
}

// ---------------------------------------------------------------- the openers' routines

void PrepareNewFollowUp(FollowUpOpener opener, db::Dataset *browseList, ui::DBGrid *followUpGrid)
{
    if (fygjxxForm->PrepareNew(opener, browseList, followUpGrid))
        fygjxxForm->ShowModal();
}

void LoadFollowUpIntoForm(FollowUpOpener opener, db::Dataset *, ui::DBGrid *followUpGrid)
{
    // The browse list is not needed here: the follow-up row itself carries its subject's number.
    if (fygjxxForm->PrepareModify(opener, followUpGrid))
        fygjxxForm->ShowModal();
}

bool DeleteCurrentFollowUp(db::Dataset *followUps)
{
    if (!followUps || !followUps->active() || followUps->isEmpty())
        return false;
    if (!ui::ConfirmDelete())
        return false;
    // The key is read before the delete, because afterwards the dataset no longer stands on that
    // row and the notice would name the wrong one.
    const QString key = followUps->fieldByName(QStringLiteral("编号")).asString();
    followUps->deleteRecord();
    followUps->connection()->notices()->removed(db::Entity::FollowUp, key);
    return true;
}
