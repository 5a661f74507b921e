/*
 * Takes a backup file's path and has maintenance::RestoreDatabase put its content in place of the
 * live database. The shared connection is closed and reopened on the way, so the outcome depends
 * on both the result and whether that connection is open afterwards.
 */
#include "datarestore.h"
#include "ui_datarestore.h"
#include "dbfiles.h"
#include "app/settings.h"
#include "app/tolvanerDM.h"
#include "ui/seam.h"

#include <QDir>

ui::Instance<TrestoreForm> restoreForm;

namespace {

QString backupFolder()
{
    return settings::programFolder() + QStringLiteral("backup");
}

} // namespace

TrestoreForm::TrestoreForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TrestoreForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
    setCancelButton(ui->BitBtn3);
}

TrestoreForm::~TrestoreForm()
{
    delete ui;
}

bool TrestoreForm::PrepareForLaunch()
{
    // This is a folder, not yet a file: confirming it unchanged gets an error from
    // RestoreDatabase, which accepts nothing but an existing file.
    ui->Edit1->setText(QDir::toNativeSeparators(backupFolder()));
    return true;
}

void TrestoreForm::BitBtn2Click()
{
    // A cancelled dialog returns an empty string, and the box then keeps its former path.
    const QString chosen = ui::seam().openFileName(this, QStringLiteral("打开"), backupFolder(),
                                                   QStringLiteral("*.wkb (*.wkb)"));
    if (!chosen.isEmpty())
        ui->Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TrestoreForm::BitBtn1Click()
{
    const QString file = ui->Edit1->text().trimmed();
    if (file.isEmpty()) {
        ui::showMessage(QStringLiteral("还原文件名称不能为空！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    db::Connection *conn = tolvanerDMForm->mainADOC;
    // The home page follows the restored file before the restore counts as
    // done; on any failure it shows the file that was kept.
    const maintenance::Result r = maintenance::RestoreDatabase(
        conn, QDir::fromNativeSeparators(file), settings::databasePath(), settings::databasePassword(),
        [conn] { return conn->notices()->announceReset(); });
    // The views may already have loaded the restored data before the failure, so they are told to
    // read again from the file now open.
    if (!r.ok && conn->isOpen())
        conn->notices()->announceReset();
    // A failure with the connection open leaves the dialog up for another choice; a closed one
    // ends the program after the message.
    if (!r.ok) {
        ui::showMessage(r.error, ui::MsgIcon::Error);
        // Without its database the program cannot go on: the box said so.
        if (!conn->isOpen())
            ui::endProgram();
        return;
    }
    ui::showMessage(QStringLiteral("恭喜，您已经恢复数据成功！"), ui::MsgIcon::Exclamation);
    close();
}

void TrestoreForm::BitBtn3Click()
{
    close();
}
