/*
 * Offers the installed input methods and stores the chosen name, trimmed, in the INI file under
 * the section and key that StartUp reads. InputMethodName and the boxes of the running program
 * stay unchanged until the next start.
 */
#include "srf.h"
#include "ui_srf.h"

#include "settings.h"
#include "windowframe.h"
#include "ui/inifile.h"
#include "ui/inputmethod.h"
#include "ui/sharedroutines.h"

ui::Instance<TsrfForm> srfForm;

TsrfForm::TsrfForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TsrfForm)
{
    ui->setupUi(this);
    shell::fixedDialogFrame(this, 222, 154);
    setCancelButton(ui->BitBtn2);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TsrfForm::BitBtn2Click);
}

TsrfForm::~TsrfForm()
{
    delete ui;
}

void TsrfForm::FormCreate()
{
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(ui::installedInputMethods());
    // Nothing is preselected, so the name now stored is not shown.
    ui->ComboBox1->setCurrentIndex(-1);
}

void TsrfForm::BitBtn1Click()
{
    ui::IniFile ini(settings::iniFilePath());
    ini.writeString(QString::fromLatin1(ui::kIniSection), QString::fromLatin1(ui::kIniInputKey),
                    ui::trimBlanks(ui->ComboBox1->currentText()));
    close();
}

void TsrfForm::BitBtn2Click()
{
    close();
}
