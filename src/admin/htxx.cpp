/*
 * Takes a template's name and path in a modal dialog and writes them to [合同样本] by insert or
 * update. Either opener sets the boxes and AddMode before the dialog shows, and the save handler
 * reads AddMode to choose the statement. The dataset ADODS_htyb is shared with the template list:
 * it supplies the row to edit, and it is reopened after a write whether that succeeded or threw.
 */
#include "htxx.h"
#include "ui_htxx.h"
#include "app/settings.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/seam.h"

ui::Instance<ThtxxForm> htxxForm;

namespace {

// The template list reopened; it stands on its first row.
void reopenTemplateList()
{
    tolvanerDMForm->ADODS_htyb->reopen();
}

} // namespace

ThtxxForm::ThtxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::ThtxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    m_binding = ui::RecordBinding({
        {ui->Edit1, "合同名称", "htmc", ui::Bind::Trimmed, "合同文件名称不能为空！"},
        {ui->Edit2, "存放路径", "cflj", ui::Bind::Trimmed, "合同文件路径不能为空！"},
    });
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &ThtxxForm::SpeedButton1Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &ThtxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &ThtxxForm::BitBtn2Click);
}

ThtxxForm::~ThtxxForm()
{
    delete ui;
}

void ThtxxForm::OpenForAdd()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    AddMode = true;
    ShowModal();
}

bool ThtxxForm::OpenForEdit()
{
    db::Dataset *list = tolvanerDMForm->ADODS_htyb;
    if (!list->active() || list->isEmpty())
        return false;
    // The boxes and EditedNo are both filled from the current row before the dialog shows, so the
    // update does not depend on where the list stands later.
    m_binding.load(list);
    AddMode = false;
    EditedNo = int(list->fieldByName(QStringLiteral("编号")).asInteger());
    ShowModal();
    return true;
}

void ThtxxForm::SpeedButton1Click()
{
    const QString chosen = ui::seam().openFileName(this, QString(), settings::programFolder() + QStringLiteral("demo"),
                                                   QString());
    // An empty choice leaves the path box as it was.
    if (chosen.isEmpty())
        return;
    ui->Edit2->setText(chosen);
}

void ThtxxForm::BitBtn2Click()
{
    close();
}

void ThtxxForm::BitBtn1Click()
{
    if (!m_binding.validate())
        return;
    db::Connection *conn = tolvanerDMForm->mainADOC;
    QHash<QString, db::Value> params = m_binding.params();
    try {
        if (AddMode) {
            conn->exec(QStringLiteral("insert into [合同样本] ([合同名称],[存放路径]) values(:htmc,:cflj)"), params);
            conn->notices()->added(db::Entity::Template, QString::number(conn->lastInsertRowId()));
        } else {
            // The binding has no field for the key, so bh is added by hand for the where clause;
            // the insert has no such parameter.
            params.insert(QStringLiteral("bh"), EditedNo);
            conn->exec(QStringLiteral("update [合同样本] set [合同名称]=:htmc,[存放路径]=:cflj where [编号]=:bh"), params);
            conn->notices()->modified(db::Entity::Template, QString::number(EditedNo));
        }
    } catch (...) {
        // A failed write leaves the list open and showing the table.
        reopenTemplateList();
        // Rethrowing skips close(), so the dialog stays up with the typed values.
        throw;
    }
    reopenTemplateList();
    close();
}
