/*
 * Asks for a folder and has maintenance::BackupDatabase copy the database into it. Edit1 holds the
 * path throughout: PrepareForLaunch fills it, SetFolder replaces it, and BitBtn1Click reads it
 * back through Folder.
 */
#include "databackup.h"
#include "ui_databackup.h"
#include "dbfiles.h"
#include "selectdirecory.h"
#include "app/settings.h"
#include "app/tolvanerDM.h"
#include "ui/seam.h"

#include <QDir>

ui::Instance<TbackupForm> backupForm;

TbackupForm::TbackupForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbackupForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
    setCancelButton(ui->BitBtn3);
}

TbackupForm::~TbackupForm()
{
    delete ui;
}

bool TbackupForm::PrepareForLaunch()
{
    // The name is appended without a separator, so programFolder has to end with one.
    SetFolder(settings::programFolder() + QStringLiteral("backup"));
    return true;
}

QString TbackupForm::Folder() const
{
    return ui->Edit1->text();
}

void TbackupForm::SetFolder(const QString &folder)
{
    // Shown in the platform's notation; BackupDatabase turns the separators back before using the
    // path.
    ui->Edit1->setText(QDir::toNativeSeparators(folder));
}

void TbackupForm::BitBtn1Click()
{
    // The connection stays open and holds the file still while it is copied:
    // no other copy of the program commits in between.
    const maintenance::Result r =
        maintenance::BackupDatabase(settings::databasePath(), Folder(), settings::databasePassword(),
                                    tolvanerDMForm->mainADOC->requiredSchema(), tolvanerDMForm->mainADOC);
    // A failed backup leaves the dialog open with the focus on the folder, ready for another try.
    if (!r.ok) {
        ui::showMessage(r.error, ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    ui::showMessage(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MsgIcon::Exclamation);
    close();
}

void TbackupForm::BitBtn2Click()
{
    // With no chooser form present the click does nothing.
    if (selctdirectoryForm)
        selctdirectoryForm->ChooseFolder();
}

void TbackupForm::BitBtn3Click()
{
    close();
}
