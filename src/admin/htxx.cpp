#include "htxx.h"
#include "ui_htxx.h"
#include "app/settings.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

ThtxxForm *htxxForm = nullptr;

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
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &ThtxxForm::SpeedButton1Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &ThtxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &ThtxxForm::BitBtn2Click);
    setCancelButton(ui->BitBtn2);
}

ThtxxForm::~ThtxxForm()
{
    delete ui;
}

void ThtxxForm::ShowForAdd()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    AddMode = true;
    ShowModal();
}

void ThtxxForm::ShowForEdit(int no, const QString &name, const QString &path)
{
    ui->Edit1->setText(name);
    ui->Edit2->setText(path);
    AddMode = false;
    EditedNo = no;
    ShowModal();
}

void ThtxxForm::SpeedButton1Click()
{
    const QString chosen = ui::seam().openFileName(this, QString(), settings::programFolder() + QStringLiteral("demo"),
                                                   QString());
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
    const QString name = ui::trimBlanks(ui->Edit1->text());
    const QString path = ui::trimBlanks(ui->Edit2->text());
    if (name.isEmpty()) {
        ui::showMessage(QStringLiteral("合同文件名称不能为空！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (path.isEmpty()) {
        ui::showMessage(QStringLiteral("合同文件路径不能为空！"), ui::MsgIcon::Error);
        ui->Edit2->setFocus();
        return;
    }
    db::Connection *conn = tolvanerDMForm->mainADOC;
    QHash<QString, db::Value> params{{QStringLiteral("htmc"), name}, {QStringLiteral("cflj"), path}};
    try {
        if (AddMode) {
            conn->exec(QStringLiteral("insert into [合同样本] ([合同名称],[存放路径]) values(:htmc,:cflj)"), params);
            conn->notices()->added(db::Entity::Template, QString::number(conn->lastInsertRowId()));
        } else {
            params.insert(QStringLiteral("bh"), EditedNo);
            conn->exec(QStringLiteral("update [合同样本] set [合同名称]=:htmc,[存放路径]=:cflj where [编号]=:bh"), params);
            conn->notices()->modified(db::Entity::Template, QString::number(EditedNo));
        }
    } catch (...) {
        // A failed write leaves the list open and showing the table.
        reopenTemplateList();
        throw;
    }
    reopenTemplateList();
    close();
}
