#include "khgl.h"
#include "ui_khgl.h"
#include "customerbrowser.h"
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
#include "ui/sharedroutines.h"
#include <QMenu>

ui::Instance<TkhglForm> khglForm;

TkhglForm::TkhglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(952, 626);
    // Extra height or width goes to the first pane; the second keeps its size.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setCurrentIndex(0);

    // The data module must exist before this form is built, as its datasets and connection are
    // used right here.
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
    // The point arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the grid itself.
    connect(ui->DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ui->DBGrid2->viewport()->mapToGlobal(p)); });

    // The browser gets the search button and the filter boxes here, which is why SpeedButton7 is
    // absent from the connections below.
    CustomerBrowserControls c;
    c.grid = ui->DBGrid1;
    c.searchBox = ui->Edit1;
    c.searchButton = ui->SpeedButton7;
    c.rentOnly = ui->CheckBox1;
    c.buyOnly = ui->CheckBox2;
    c.recentOnly = ui->CheckBox4;
    c.dayBox = ui->Edit2;
    c.showInvalid = ui->CheckBox5;
    c.panes = ui->PageControl1;
    CustomerBrowserOptions o;
    o.list = dm->ADODS_khxx;
    // Passed as functions, so the browser can empty and refill the lower grid without knowing
    // about listings.
    o.clearLower = customers::EmptyMatchedListings;
    o.fillLower = customers::MatchListingsToCustomer;
    m_browser = new CustomerBrowser(this, c, o);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TkhglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TkhglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TkhglForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TkhglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TkhglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TkhglForm::SpeedButton6Click);
    ui::on(ui->SpeedButton8, &QToolButton::clicked, this, &TkhglForm::SpeedButton8Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TkhglForm::SpeedButton2Click);
    ui::on(ui->DBGrid2, &ui::DBGrid::DblClick, this, &TkhglForm::N1Click);
    ui::on(N1, &QAction::triggered, this, &TkhglForm::N1Click);
    ui::on(N2, &QAction::triggered, this, &TkhglForm::N2Click);

    // The record number in the notice is dropped, since customerSaved reads the whole list again.
    // With this form as context, the connection ends when the form is destroyed.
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
    m_browser->Reset();

    db::Dataset *list = dm->ADODS_khxx;
    // Closed first so that the open below runs the command text just set.
    list->close();
    list->setCommandText(dmsql::kCustomerList);
    list->open();
    db::Dataset *fits = dm->ADODS_khpp;
    fits->close();
    fits->setCommandText(dmsql::kCustomerMatchListings);
    fits->open();
    // Done before the test for customers, so an empty list starts with no fitting listings. An
    // empty list still returns true and the window opens.
    customers::EmptyMatchedListings();
    if (!list->isEmpty()) {
        list->first();
        // The panes come first: if the customer can't be read, the matching is skipped and the
        // launcher is told to stop.
        if (!FillCustomerDetailPanes(ui->PageControl1, list))
            return false;
        customers::MatchListingsToCustomer();
    }
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

bool TkhglForm::ShowCurrentCustomer()
{
    return m_browser->ShowCurrentCustomer();
}

void TkhglForm::customerSaved(db::Change change, db::Entity entity)
{
    db::Dataset *list = tolvanerDMForm->ADODS_khxx;
    // Only while the window shows its list; a delete refreshes nothing.
    if (entity != db::Entity::Customer || change == db::Change::Removed || !list->active())
        return;
    // Closing and opening again fetches the stored rows. The selection is not kept: the first row
    // becomes current, and the panes have to follow it.
    list->close();
    list->open();
    list->first();
    ShowCurrentCustomer();
}

// ---------------------------------------------------------------- filters

void TkhglForm::SpeedButton7Click()
{
    m_browser->QuickSearch();
}

void TkhglForm::SpeedButton8Click()
{
    // On 确定 the dialog filters ADODS_khxx and calls back into ShowCurrentCustomer, so nothing is
    // left to do after it returns.
    khcxForm->OpenForQuery(cqtCustomerManager);
}

void TkhglForm::DBGrid1CellClick()
{
    m_browser->RowClick();
}

// ---------------------------------------------------------------- records

void TkhglForm::SpeedButton1Click()
{
    // The result is not needed: a save reaches the list through the change notice.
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
    // Read before the delete, because afterwards the row is gone and the notice still needs its
    // number.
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
    m_browser->Close();
    db::Dataset *fits = tolvanerDMForm->ADODS_khpp;
    // Switched off before closing, so the shared dataset is not left with filtering on.
    fits->setFiltered(false);
    fits->close();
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
