/*
 * Edits one department in a modal dialog that serves both adding and renaming. OpenForAdd and
 * OpenForEdit fill the boxes and set AddMode before showing it, and BitBtn1Click picks its
 * statement by that flag. The write goes straight to the table through SQL, so the shared list
 * dataset ADODS_bmxx is reopened afterwards to show it.
 */
#include "bmxx.h"
#include "ui_bmxx.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ui::Instance<TbmxxForm> bmxxForm;

namespace {

const QString kInsert = QStringLiteral("insert into [部门信息] ([部门编号],[部门名称]) values(:bmbh,:bmmc)");
// The number appears only in the where clause, so a change can rename a department but not
// renumber it.
const QString kUpdate = QStringLiteral("update [部门信息] set [部门名称]=:bmmc where [部门编号]=:bmbh");

} // namespace

TbmxxForm::TbmxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbmxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    m_binding = ui::RecordBinding({
        {ui->Edit1, "部门编号", "bmbh", ui::Bind::Trimmed, "部门编号不能为空！"},
        {ui->Edit2, "部门名称", "bmmc", ui::Bind::Trimmed, "部门名称不能为空！"},
    });
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TbmxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TbmxxForm::BitBtn2Click);
}

TbmxxForm::~TbmxxForm()
{
    delete ui;
}

void TbmxxForm::OpenForAdd()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setEnabled(true);
    AddMode = true;
    ShowModal();
}

bool TbmxxForm::OpenForEdit(const QString &number)
{
    // A null name reads as the empty text; no row gives null.
    const db::Value name = tolvanerDMForm->mainADOC->scalar(
        QStringLiteral("select ifnull([部门名称],'') from [部门信息] where [部门编号]=:bmbh"),
        {{QStringLiteral("bmbh"), number}});
    if (name.isNull())
        return false;
    m_binding.load([&](const QString &column) {
        // The binding asks for each column by name; the number is the caller's argument, so the
        // query fetches just the name.
        return column == QStringLiteral("部门编号") ? db::Value(number) : name;
    });
    // BitBtn1Click takes the update's key from this box, so an edited number would address another
    // department or none.
    ui->Edit1->setEnabled(false);
    AddMode = false;
    ShowModal();
    return true;
}

void TbmxxForm::BitBtn2Click()
{
    close();
}

void TbmxxForm::BitBtn1Click()
{
    if (!m_binding.validate())
        return;
    const QHash<QString, db::Value> p = m_binding.params();
    const QString number = p.value(QStringLiteral("bmbh")).toString();
    db::Connection *conn = tolvanerDMForm->mainADOC;
    // Checked only when adding: on a change the stored row itself would count as 1 and be refused.
    if (AddMode && conn->scalar(QStringLiteral("select count(*) from [部门信息] where [部门编号]=:bmbh"), p).toInt() != 0) {
        ui::showMessage(QStringLiteral("重复的部门编号！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }

    db::Dataset *list = tolvanerDMForm->ADODS_bmxx;
    list->close();
    try {
        conn->exec(AddMode ? kInsert : kUpdate, p);
    } catch (...) {
        // A failed write leaves the list shown as it was in the table.
        list->open();
        // Rethrowing skips the notice and close(), so the dialog stays up with the typed text.
        throw;
    }
    const QString name = p.value(QStringLiteral("bmmc")).toString();
    if (AddMode)
        conn->notices()->added(db::Entity::Department, name);
    else
        conn->notices()->modified(db::Entity::Department, name);
    list->open();
    close();
}
