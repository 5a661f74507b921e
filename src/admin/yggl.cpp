#include "yggl.h"
#include "ui_yggl.h"
#include "bmgl.h"
#include "ygxx.h"
#include "ygxxreport.h"
#include "ui_ygxx.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

TygglForm *ygglForm = nullptr;

namespace {

const int kEmployeeWidths[13] = {70, 70, 50, 90, 90, 70, 100, 70, 70, 70, 100, 100, 150};

void selectStored(QComboBox *combo, const QString &value)
{
    combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly));
}

} // namespace

TygglForm::TygglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TygglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_ygxx);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TygglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TygglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TygglForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TygglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TygglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TygglForm::SpeedButton6Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TygglForm::BitBtn1Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TygglForm::SpeedButton2Click);
}

TygglForm::~TygglForm()
{
    delete ui;
}

QStringList TygglForm::SearchColumns()
{
    return {QStringLiteral("员工编号"), QStringLiteral("员工姓名"), QStringLiteral("联系电话"),
            QStringLiteral("所属部门"), QStringLiteral("身份证号"), QStringLiteral("籍贯"),
            QStringLiteral("住址")};
}

void TygglForm::LayoutEmployeeGrid()
{
    ui::DBGrid *grid = ui->DBGrid1;
    grid->centreTitles();
    for (int i = 0; i < 13; ++i)
        grid->setColumnWidth(i, kEmployeeWidths[i]);
}

bool TygglForm::PrepareForLaunch()
{
    tolvanerDMForm->ADODS_ygxx->open();
    LayoutEmployeeGrid();
    ui->Edit1->clear();
    return true;
}

void TygglForm::FormClose()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    ds->setFiltered(false);
    ds->close();
}

void TygglForm::SpeedButton1Click()
{
    Ui::TygxxForm *d = ygxxForm->ui;
    ygxxForm->FillDepartments();
    for (QLineEdit *e : {d->Edit1, d->Edit2, d->Edit3, d->Edit4, d->Edit5, d->Edit6})
        e->clear();
    d->Memo1->clear();
    d->ComboBox1->setCurrentIndex(0);
    d->ComboBox2->setCurrentIndex(0);
    d->ComboBox3->setCurrentIndex(0);
    d->ComboBox4->setCurrentIndex(-1);
    const QDate today = db::Clock::today();
    d->DateEdit1->setDate(today);
    d->DateEdit2->setDate(today);
    d->Edit1->setEnabled(true);
    ygxxForm->AddMode = true;
    ygxxForm->ShowModal();
}

void TygglForm::SpeedButton2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    if (!ds->active() || ds->isEmpty())
        return;
    Ui::TygxxForm *d = ygxxForm->ui;
    ygxxForm->FillDepartments();
    const auto text = [ds](const char *column) { return ds->fieldByName(QString::fromUtf8(column)).asString(); };
    d->Edit1->setText(text("员工编号"));
    d->Edit2->setText(text("员工姓名"));
    d->Edit3->setText(text("身份证号"));
    d->Edit4->setText(text("联系电话"));
    d->Edit5->setText(text("籍贯"));
    d->Edit6->setText(text("住址"));
    d->Memo1->setPlainText(text("备注"));
    selectStored(d->ComboBox1, text("性别"));
    selectStored(d->ComboBox2, text("学历"));
    selectStored(d->ComboBox3, text("婚姻状况"));
    selectStored(d->ComboBox4, text("所属部门"));
    d->DateEdit1->setDate(ds->fieldByName(QStringLiteral("出生日期")).asDate());
    d->DateEdit2->setDate(ds->fieldByName(QStringLiteral("就职日期")).asDate());
    d->Edit1->setEnabled(false);
    ygxxForm->AddMode = false;
    ygxxForm->ShowModal();
}

void TygglForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    ds->deleteRecord();
}

void TygglForm::SpeedButton4Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("员工信息"));
}

void TygglForm::SpeedButton5Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    if (!ds->active())
        return;
    TygxxreportForm *r = ygxxreportForm;
    r->QuickRep1.dataset = ds;
    r->QRLabel10->caption = QStringLiteral("记录数：") + QString::number(ds->recordCount());
    r->QuickRep1.preview();
}

void TygglForm::SpeedButton6Click()
{
    tolvanerDMForm->ADODS_bmxx->open();
    bmglForm->LayoutDepartmentGrid();
    bmglForm->ShowModal();
}

void TygglForm::BitBtn1Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_ygxx;
    ds->setFiltered(false);
    ui::QuickSearchFilter(ds, ui->Edit1->text(), SearchColumns());
}
