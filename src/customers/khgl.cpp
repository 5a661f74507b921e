#include "khgl.h"
#include "ui_khgl.h"
#include "customerfilter.h"
#include "customergrids.h"
#include "customermatching.h"
#include "khbmxx.h"
#include "khcx.h"
#include "khxx.h"
#include "khxxreport.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "listings/fyxx.h"
#include "report/listexport.h"
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"
#include <QMenu>

TkhglForm *khglForm = nullptr;

TkhglForm::TkhglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(952, 626);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setCurrentIndex(0);

    TtolvanerDMForm *dm = tolvanerDMForm;
    ui->DBGrid1->setDataset(dm->ADODS_khxx);
    LayoutCustomerGrid(ui->DBGrid1);
    ui->DBGrid2->setDataset(dm->ADODS_khpp);
    LayoutMatchedListingGrid(ui->DBGrid2);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("显示详细信息"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("显示保密信息"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(ui->DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ui->DBGrid2->viewport()->mapToGlobal(p)); });

    ui::installDigitKeyFilter(ui->Edit2);
    ui::installEmptyToZero(ui->Edit2);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TkhglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TkhglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TkhglForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TkhglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TkhglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TkhglForm::SpeedButton6Click);
    ui::on(ui->SpeedButton7, &QToolButton::clicked, this, &TkhglForm::SpeedButton7Click);
    ui::on(ui->SpeedButton8, &QToolButton::clicked, this, &TkhglForm::SpeedButton8Click);
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &TkhglForm::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &TkhglForm::CheckBox2Click);
    ui::on(ui->CheckBox4, &QCheckBox::toggled, this, &TkhglForm::CheckBox4Click);
    ui::on(ui->CheckBox5, &QCheckBox::toggled, this, &TkhglForm::CheckBox4Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TkhglForm::DBGrid1CellClick);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TkhglForm::SpeedButton2Click);
    ui::on(ui->DBGrid2, &ui::DBGrid::DblClick, this, &TkhglForm::N1Click);
    ui::on(N1, &QAction::triggered, this, &TkhglForm::N1Click);
    ui::on(N2, &QAction::triggered, this, &TkhglForm::N2Click);

    connect(dm->mainADOC->notices(), &db::ChangeNotices::changed, this,
            [this](db::Change change, db::Entity entity, const QString &) { customerSaved(change, entity); });
}

TkhglForm::~TkhglForm()
{
    delete ui;
}

bool TkhglForm::PrepareForLaunch()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("30"));
    ui->PageControl1->Empty();
    // Each change of tick runs its handler on the still closed list.
    for (QCheckBox *b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox4})
        b->setChecked(false);
    ui->CheckBox5->setChecked(true);

    db::Dataset *list = dm->ADODS_khxx;
    list->close();
    list->setCommandText(dmsql::kCustomerList);
    list->open();
    db::Dataset *fits = dm->ADODS_khpp;
    fits->close();
    fits->setCommandText(dmsql::kCustomerMatchListings);
    fits->open();
    customers::EmptyMatchedListings();
    if (!list->isEmpty()) {
        list->first();
        if (!FillCustomerDetailPanes(ui->PageControl1, list))
            return false;
        customers::MatchListingsToCustomer();
    }
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

bool TkhglForm::ShowCurrentCustomer()
{
    if (!FillCustomerDetailPanes(ui->PageControl1, tolvanerDMForm->ADODS_khxx, customers::EmptyMatchedListings))
        return false;
    customers::MatchListingsToCustomer();
    return true;
}

void TkhglForm::customerSaved(db::Change change, db::Entity entity)
{
    db::Dataset *list = tolvanerDMForm->ADODS_khxx;
    // Only while the window shows its list; a delete refreshes nothing.
    if (entity != db::Entity::Customer || change == db::Change::Removed || !list->active())
        return;
    list->close();
    list->open();
    list->first();
    ShowCurrentCustomer();
}

// ---------------------------------------------------------------- filters

void TkhglForm::applyBoxFilter()
{
    customers::CustomerFilterBoxes b;
    b.rentOnly = ui->CheckBox1->isChecked();
    b.buyOnly = ui->CheckBox2->isChecked();
    b.recentOnly = ui->CheckBox4->isChecked();
    b.dayCount = ui->Edit2->text();
    b.showInvalid = ui->CheckBox5->isChecked();
    db::Dataset *ds = tolvanerDMForm->ADODS_khxx;
    customers::BuildCustomerFilter(ds, b);
    if (ds->active())
        ds->first();
}

void TkhglForm::CheckBox1Click()
{
    applyBoxFilter();
    if (ui->CheckBox1->isChecked())
        ui->CheckBox2->setChecked(false);
    ShowCurrentCustomer();
}

void TkhglForm::CheckBox2Click()
{
    applyBoxFilter();
    if (ui->CheckBox2->isChecked())
        ui->CheckBox1->setChecked(false);
    ShowCurrentCustomer();
}

void TkhglForm::CheckBox4Click()
{
    applyBoxFilter();
    ShowCurrentCustomer();
}

void TkhglForm::SpeedButton7Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_khxx;
    ui::QuickSearchFilter(ds, ui->Edit1->text(), customers::customerSearchColumns());
    if (ds->active())
        ds->first();
    ShowCurrentCustomer();
}

void TkhglForm::SpeedButton8Click()
{
    khcxForm->OpenForQuery(cqtCustomerManager);
}

void TkhglForm::DBGrid1CellClick()
{
    ShowCurrentCustomer();
}

// ---------------------------------------------------------------- records

void TkhglForm::SpeedButton1Click()
{
    khxxForm->PrepareNewCustomer(cfoCustomerManager);
}

void TkhglForm::SpeedButton2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_khxx;
    if (!ds->active() || ds->isEmpty())
        return;
    khxxForm->LoadCustomerIntoForm(ds->fieldByName(QStringLiteral("客户编号")).asString(), CustomerForm::Edit);
}

void TkhglForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_khxx;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    const QString number = ds->fieldByName(QStringLiteral("客户编号")).asString();
    ds->deleteRecord();
    tolvanerDMForm->mainADOC->notices()->removed(db::Entity::Customer, number);
}

void TkhglForm::SpeedButton4Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("客户信息"));
}

void TkhglForm::SpeedButton5Click()
{
    khxxreportForm->PrintCustomerReport(tolvanerDMForm->ADODS_khxx);
}

void TkhglForm::SpeedButton6Click()
{
    close();
}

void TkhglForm::FormClose()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    for (db::Dataset *ds : {dm->ADODS_khxx, dm->ADODS_khpp}) {
        ds->setFiltered(false);
        ds->close();
    }
}

// ---------------------------------------------------------------- fitting listings

void TkhglForm::N1Click()
{
    LoadListingIntoForm(tolvanerDMForm->ADODS_khpp, lfoViewOnly);
}

void TkhglForm::N2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_khpp;
    if (!ds->active() || ds->isEmpty())
        return;
    khbmxxForm->ShowOwnerSecretData(ds->fieldByName(QStringLiteral("房源编号")).asString());
}
