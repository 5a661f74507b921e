#include "bmxx.h"
#include "ui_bmxx.h"
#include "bmgl.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

TbmxxForm *bmxxForm = nullptr;

namespace {

QString trimmed(const QString &s) { return ui::trimBlanks(s); }

void reopenDepartmentList()
{
    tolvanerDMForm->ADODS_bmxx->open();
    if (bmglForm)
        bmglForm->LayoutDepartmentGrid();
}

} // namespace

TbmxxForm::TbmxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbmxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TbmxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TbmxxForm::BitBtn2Click);
    setCancelButton(ui->BitBtn2);
}

TbmxxForm::~TbmxxForm()
{
    delete ui;
}

void TbmxxForm::BitBtn2Click()
{
    close();
}

void TbmxxForm::BitBtn1Click()
{
    const QString number = trimmed(ui->Edit1->text());
    const QString name = trimmed(ui->Edit2->text());
    if (number.isEmpty()) {
        ui::showMessage(QStringLiteral("部门编号不能为空！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (name.isEmpty()) {
        ui::showMessage(QStringLiteral("部门名称不能为空！"), ui::MsgIcon::Error);
        ui->Edit2->setFocus();
        return;
    }
    db::Dataset *q = tolvanerDMForm->ADOQ_change;
    if (AddMode) {
        q->close();
        q->setCommandText(QStringLiteral("select * from [部门信息] where [部门编号]=:bmbh"));
        q->setParam(QStringLiteral("bmbh"), number);
        q->open();
        const bool taken = !q->isEmpty();
        q->close();
        if (taken) {
            ui::showMessage(QStringLiteral("重复的部门编号！"), ui::MsgIcon::Error);
            ui->Edit1->setFocus();
            return;
        }
    }

    tolvanerDMForm->ADODS_bmxx->close();
    try {
        q->setCommandText(AddMode ? QStringLiteral("insert into [部门信息] ([部门编号],[部门名称]) values(:bmbh,:bmmc)")
                                  : QStringLiteral("update [部门信息] set [部门名称]=:bmmc where [部门编号]=:bmbh"));
        q->setParam(QStringLiteral("bmbh"), number);
        q->setParam(QStringLiteral("bmmc"), name);
        q->execSql();
    } catch (...) {
        // A failed write leaves the list shown as it was in the table.
        reopenDepartmentList();
        throw;
    }
    reopenDepartmentList();
    close();
}
