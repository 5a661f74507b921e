/*
 * Adds or changes one employee in [员工信息] through a modal form. The openers fill the controls and
 * set AddMode, and the binding ties each control to its column and SQL parameter, for loading,
 * checking and saving. Saving validates, tests a new number for duplicates, converts the values,
 * and only then closes the list dataset ADODS_ygxx for the write. The query ADOQ_ygbhxx serves
 * both the edit lookup and the duplicate test, so each use closes it again.
 */
#include "ygxx.h"
#include "ui_ygxx.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"
#include <QSignalBlocker>

ui::Instance<TygxxForm> ygxxForm;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [员工信息] ([员工编号],[员工姓名],[性别],[联系电话],[所属部门],[就职日期],[籍贯],[学历],[婚姻状况],[出生日期],[身份证号],[住址],[备注]) "
    "values(:ygbh,:ygxm,:xb,:lxdh,:ssbm,:jzrq,:jg,:xl,:hyzk,:csrq,:sfzh,:zz,:bz)");
// Takes the same thirteen parameters as kInsert, but ygbh appears only in the where clause, so an
// update never changes the employee number.
const QString kUpdate = QStringLiteral(
    "update [员工信息] set [员工姓名]=:ygxm,[性别]=:xb,[联系电话]=:lxdh,[所属部门]=:ssbm,[就职日期]=:jzrq,[籍贯]=:jg,[学历]=:xl,[婚姻状况]=:hyzk,"
    "[出生日期]=:csrq,[身份证号]=:sfzh,[住址]=:zz,[备注]=:bz where [员工编号]=:ygbh");

QString trimmed(const QString &s) { return ui::trimBlanks(s); }

} // namespace

TygxxForm::TygxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    ui->ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ui->ComboBox2->addItems({QStringLiteral("博士研究生"), QStringLiteral("研士研究生"), QStringLiteral("本科"),
                             QStringLiteral("专科"), QStringLiteral("高中"), QStringLiteral("初中"),
                             QStringLiteral("小学")});
    ui->ComboBox3->addItems({QStringLiteral("未婚"), QStringLiteral("已婚")});

    // The record in column order; 员工编号 and 员工姓名 are tested in this order.
    using ui::Bind;
    // The third item of each entry is the parameter name used in kInsert and kUpdate, so a new
    // field has to be added in all three places. Only the two entries with a message are required
    // fields.
    m_binding = ui::RecordBinding({
        {ui->Edit1, "员工编号", "ygbh", Bind::Trimmed, "员工编号不能为空！"},
        {ui->Edit2, "员工姓名", "ygxm", Bind::Trimmed, "员工姓名不能为空！"},
        {ui->ComboBox1, "性别", "xb", Bind::Pick},
        {ui->Edit4, "联系电话", "lxdh", Bind::Trimmed},
        {ui->ComboBox4, "所属部门", "ssbm", Bind::Pick},
        {ui->DateEdit2, "就职日期", "jzrq", Bind::Date},
        {ui->Edit5, "籍贯", "jg", Bind::Trimmed},
        {ui->ComboBox2, "学历", "xl", Bind::Pick},
        {ui->ComboBox3, "婚姻状况", "hyzk", Bind::Pick},
        {ui->DateEdit1, "出生日期", "csrq", Bind::Date},
        {ui->Edit3, "身份证号", "sfzh", Bind::Trimmed},
        {ui->Edit6, "住址", "zz", Bind::Trimmed},
        {ui->Memo1, "备注", "bz", Bind::Memo},
    });
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TygxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TygxxForm::BitBtn2Click);
}

TygxxForm::~TygxxForm()
{
    delete ui;
}

void TygxxForm::FillDepartments()
{
    QComboBox *combo = ui->ComboBox4;
    // Keeps the combo box from sending change signals while it is emptied and refilled.
    const QSignalBlocker block(combo);
    combo->clear();
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    list->setCommandText(QStringLiteral("select [部门名称] from [部门信息]"));
    list->open();
    // The names are gathered first, so the shared list query is closed again before the combo box
    // is filled.
    QStringList names;
    for (list->first(); !list->eof(); list->next())
        names << list->field(0).asString();
    list->close();
    combo->addItems(names);
    // Adding items to an empty combo box can select the first one; -1 leaves no department chosen
    // until the user or the loaded record picks one.
    combo->setCurrentIndex(-1);
}

void TygxxForm::OpenForAdd()
{
    FillDepartments();
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        e->clear();
    ui->Memo1->clear();
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    ui->ComboBox3->setCurrentIndex(0);
    ui->ComboBox4->setCurrentIndex(-1);
    const QDate today = db::Clock::today();
    ui->DateEdit1->setDate(today);
    ui->DateEdit2->setDate(today);
    // OpenForEdit disables this box, and the same form may be shown again for adding.
    ui->Edit1->setEnabled(true);
    AddMode = true;
    ShowModal();
}

bool TygxxForm::OpenForEdit(const QString &number)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_ygbhxx;
    // Closed first, so that the open below runs the query with the new number.
    q->close();
    q->setParam(QStringLiteral("ygbh"), number);
    q->open();
    // The employee may have gone from the table since the list was read; then nothing is shown and
    // the caller gets false.
    if (q->isEmpty()) {
        q->close();
        return false;
    }
    q->first();
    // The departments must be in the combo box before the record is loaded, so that the stored one
    // can be found among them.
    FillDepartments();
    try {
        m_binding.load(q);
    } catch (...) {
        // The query is closed on this path too, so a failed load does not leave it open for its
        // next user.
        q->close();
        throw;
    }
    q->close();
    // The number is the key in the update's where clause, so it must not be edited.
    ui->Edit1->setEnabled(false);
    AddMode = false;
    ShowModal();
    return true;
}

void TygxxForm::BitBtn2Click()
{
    close();
}

void TygxxForm::BitBtn1Click()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    if (!m_binding.validate())
        return;
    // Trimmed as the binding's Trimmed entry suggests, so that the duplicate test and the notice
    // do not carry outer blanks.
    const QString number = trimmed(ui->Edit1->text());
    // Tested only when adding: during an edit the number is expected to be in the table already.
    if (AddMode) {
        db::Dataset *q = dm->ADOQ_ygbhxx;
        q->close();
        q->setParam(QStringLiteral("ygbh"), number);
        q->open();
        const bool taken = !q->isEmpty();
        q->close();
        if (taken) {
            ui::showMessage(QStringLiteral("重复的员工编号！"), ui::MsgIcon::Error);
            ui->Edit1->setFocus();
            return;
        }
    }

    // Every value, the dates too, converted before the list is touched: a
    // bad date ends the save with the list still shown.
    const QString sql = AddMode ? kInsert : kUpdate;
    const QHash<QString, db::Value> p = m_binding.params();
    ui::RecordBinding::requireParams(sql, p);
    db::Connection *conn = dm->mainADOC;
    db::Dataset *list = dm->ADODS_ygxx;
    // From here on each way out has to reopen the list, which is why the catch block below does so
    // before rethrowing.
    list->close();
    try {
        conn->exec(sql, p);
    } catch (...) {
        // A failed write leaves the list shown as it was in the table.
        list->open();
        throw;
    }
    if (AddMode)
        conn->notices()->added(db::Entity::Employee, number);
    else
        conn->notices()->modified(db::Entity::Employee, number);
    // Reopened after the write, so the grid shows the saved record. After a failed write this
    // point is not reached, and the dialog stays open with its values.
    list->open();
    close();
}
