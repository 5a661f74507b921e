/*
 * Asks for a backup folder through the ui seam and passes the choice to backupForm; without that
 * window nothing is asked.
 */
#include "selectdirecory.h"
#include "ui_selectdirecory.h"
#include "databackup.h"
#include "app/settings.h"
#include "ui/seam.h"

#include <QDir>
#include <QFileInfo>

ui::Instance<TselctdirectoryForm> selctdirectoryForm;

TselctdirectoryForm::TselctdirectoryForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TselctdirectoryForm)
{
    ui->setupUi(this);
}

TselctdirectoryForm::~TselctdirectoryForm()
{
    delete ui;
}

bool TselctdirectoryForm::ChooseFolder()
{
    if (!backupForm)
        return false;
    QString start = QDir::fromNativeSeparators(backupForm->Folder().trimmed());
    // An empty box, a vanished folder or a path that names a file makes the chooser start in the
    // program folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = settings::programFolder();
    const QString chosen = ui::seam().folderName(backupForm, windowTitle(), start);
    if (chosen.isEmpty())
        return false;
    backupForm->SetFolder(chosen);
    return true;
}
