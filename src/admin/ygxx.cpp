#include "ygxx.h"
#include "ui_ygxx.h"
#include "yggl.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"
#include <QSignalBlocker>

TygxxForm *ygxxForm = nullptr;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [员工信息] ([员工编号],[员工姓名],[性别],[联系电话],[所属部门],[就职日期],[籍贯],[学历],[婚姻状况],[出生日期],[身份证号],[住址],[备注]) "
    "values(:ygbh,:ygxm,:xb,:lxdh,:ssbm,:jzrq,:jg,:xl,:hyzk,:csrq,:sfzh,:zz,:bz)");
const QString kUpdate = QStringLiteral(
    "update [员工信息] set [员工姓名]=:ygxm,[性别]=:xb,[联系电话]=:lxdh,[所属部门]=:ssbm,[就职日期]=:jzrq,[籍贯]=:jg,[学历]=:xl,[婚姻状况]=:hyzk,"
    "[出生日期]=:csrq,[身份证号]=:sfzh,[住址]=:zz,[备注]=:bz where [员工编号]=:ygbh");

QString trimmed(const QString &s) { return ui::trimBlanks(s); }

// The employee list reopened under its filter and laid out again.
void reopenEmployeeList()
{
    tolvanerDMForm->ADODS_ygxx->open();
    if (ygglForm)
        ygglForm->LayoutEmployeeGrid();
}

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

    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TygxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TygxxForm::BitBtn2Click);
    setCancelButton(ui->BitBtn2);
}

TygxxForm::~TygxxForm()
{
    delete ui;
}

void TygxxForm::FillDepartments()
{
    QComboBox *combo = ui->ComboBox4;
    const QSignalBlocker block(combo);
    combo->clear();
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    list->setCommandText(QStringLiteral("select [部门名称] from [部门信息]"));
    list->open();
    QStringList names;
    for (list->first(); !list->eof(); list->next())
        names << list->field(0).asString();
    list->close();
    combo->addItems(names);
    combo->setCurrentIndex(-1);
}

void TygxxForm::BitBtn2Click()
{
    close();
}

void TygxxForm::BitBtn1Click()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    const QString number = trimmed(ui->Edit1->text());
    if (number.isEmpty()) {
        ui::showMessage(QStringLiteral("员工编号不能为空！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (trimmed(ui->Edit2->text()).isEmpty()) {
        ui::showMessage(QStringLiteral("员工姓名不能为空！"), ui::MsgIcon::Error);
        ui->Edit2->setFocus();
        return;
    }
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

    // The dates are converted before the list is touched: a bad date ends
    // the save with the list still shown.
    const QDate joined = ui->DateEdit2->Date();
    const QDate born = ui->DateEdit1->Date();

    db::Dataset *list = dm->ADODS_ygxx;
    list->close();
    db::Dataset *q = dm->ADOQ_change;
    try {
        q->close();
        q->setCommandText(AddMode ? kInsert : kUpdate);
        q->setParam(QStringLiteral("ygbh"), number);
        q->setParam(QStringLiteral("ygxm"), trimmed(ui->Edit2->text()));
        q->setParam(QStringLiteral("xb"), trimmed(ui->ComboBox1->currentText()));
        q->setParam(QStringLiteral("lxdh"), trimmed(ui->Edit4->text()));
        q->setParam(QStringLiteral("ssbm"), trimmed(ui->ComboBox4->currentText()));
        q->setParam(QStringLiteral("jzrq"), joined);
        q->setParam(QStringLiteral("jg"), trimmed(ui->Edit5->text()));
        q->setParam(QStringLiteral("xl"), trimmed(ui->ComboBox2->currentText()));
        q->setParam(QStringLiteral("hyzk"), trimmed(ui->ComboBox3->currentText()));
        q->setParam(QStringLiteral("csrq"), born);
        q->setParam(QStringLiteral("sfzh"), trimmed(ui->Edit3->text()));
        q->setParam(QStringLiteral("zz"), trimmed(ui->Edit6->text()));
        q->setParam(QStringLiteral("bz"), trimmed(ui->Memo1->toPlainText()));
        q->execSql();
    } catch (...) {
        // A failed write leaves the list shown as it was in the table.
        reopenEmployeeList();
        throw;
    }
    reopenEmployeeList();
    close();
}
