/*
 * Shows the contract templates in a grid on the shared dataset ADODS_htyb and starts adding,
 * changing, deleting or opening one. PrepareForLaunch opens the dataset and FormClose closes it;
 * in between the buttons work on its current row. Adding and changing go through htxxForm, which
 * reopens the dataset after a write, while deleting acts on the dataset directly and then sends a
 * notice.
 */
#include "htyb.h"
#include "ui_htyb.h"
#include "htxx.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

#include <QFileInfo>
#include <QUrl>

ui::Instance<ThtybForm> htybForm;

ThtybForm::ThtybForm(QWidget *parent) : ui::Form(parent), ui(new Ui::ThtybForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setColumnLayout({true,
                                  {{QStringLiteral("编号"), 0, true},
                                   {QStringLiteral("合同名称"), 160},
                                   {QStringLiteral("存放路径"), 460}}});
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_htyb);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &ThtybForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &ThtybForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &ThtybForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &ThtybForm::SpeedButton4Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &ThtybForm::SpeedButton2Click);
}

ThtybForm::~ThtybForm()
{
    delete ui;
}

bool ThtybForm::PrepareForLaunch()
{
    tolvanerDMForm->ADODS_htyb->open();
    return true;
}

void ThtybForm::FormClose()
{
    tolvanerDMForm->ADODS_htyb->close();
}

void ThtybForm::OpenTemplateFile(const QString &path)
{
    const QFileInfo file(path);
    // isFile() is false for a folder as well as for a missing file, so a stored folder path also
    // ends in the message.
    if (path.isEmpty() || !file.isFile()) {
        ui::showMessage(QStringLiteral("没有找到") + path + QStringLiteral("这个合同文件！"),
                        ui::MsgIcon::Exclamation);
        return;
    }
    ui::seam().openUrl(QUrl::fromLocalFile(path));
}

void ThtybForm::SpeedButton1Click()
{
    htxxForm->OpenForAdd();
}

void ThtybForm::SpeedButton2Click()
{
    // The result is ignored on purpose of flow: with a closed or empty list OpenForEdit returns
    // false, and the click or double click simply does nothing.
    htxxForm->OpenForEdit();
}

void ThtybForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_htyb;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // The key is read before the delete, because the notice needs it and the row is no longer
    // current afterwards.
    const QString key = ds->fieldByName(QStringLiteral("编号")).asString();
    ds->deleteRecord();
    ds->connection()->notices()->removed(db::Entity::Template, key);
}

void ThtybForm::SpeedButton4Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_htyb;
    if (!ds->active() || ds->isEmpty())
        return;
    OpenTemplateFile(ds->fieldByName(QStringLiteral("存放路径")).asString());
}
