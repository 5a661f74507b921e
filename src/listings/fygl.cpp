/*
 * Manages the listings of ADODS_fyxx: adding, changing, deleting, exporting and printing them, and
 * starting a query. The constructor hands the dataset, the controls, the required right and the
 * tab of matched customers to a ListingBrowser; opening, reloading after a save and closing are
 * then passed on to it. Only the delete works on the dataset directly, with its own reload and
 * notice. DBGrid2 leads on to the matched customer by double click or through its menu.
 */
#include "fygl.h"
#include "ui_fygl.h"
#include "fyxx.h"
#include "fyxxreport.h"
#include "listingbrowser.h"
#include "zsfcx.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "customers/khbmxx.h"
#include "customers/khxx.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/sharedroutines.h"
#include <QMenu>
#include <algorithm>

ui::Instance<TfyglForm> fyglForm;

TfyglForm::TfyglForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfyglForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(952, 626);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setCurrentIndex(0);

    const ListingBrowserControls c = DesignerBrowserControls(ui, ui->PageControl1);
    ListingBrowserOptions o;
    o.list = tolvanerDMForm->ADODS_fyxx;
    o.commandText = dmsql::kListingList;
    o.right = rights::kListingManagement;
    // The tab works on DBGrid2, the same grid that carries the popup menu and the double click set
    // up below.
    o.lowerTab = std::make_shared<MatchedCustomersTab>(ui->DBGrid2);
    o.queryTarget = lqtListingManager;
    m_browser = new ListingBrowser(this, c, o);

    // The form is the menu's parent and deletes it, and the menu in turn deletes its two actions,
    // so the destructor need not.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("显示详细信息"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("显示保密信息"));
    N2->setObjectName(QStringLiteral("N2"));
    // The signal needs the policy Qt::CustomContextMenu on DBGrid2. Its position counts from the
    // viewport of the grid, not from the grid's frame, so the viewport does the mapping to the
    // screen.
    connect(ui->DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ui->DBGrid2->viewport()->mapToGlobal(p)); });

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfyglForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TfyglForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TfyglForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TfyglForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TfyglForm::SpeedButton5Click);
    ui::on(ui->SpeedButton6, &QToolButton::clicked, this, &TfyglForm::SpeedButton6Click);
    ui::on(ui->SpeedButton8, &QToolButton::clicked, this, &TfyglForm::SpeedButton8Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TfyglForm::SpeedButton2Click);
    ui::on(ui->DBGrid2, &ui::DBGrid::DblClick, this, &TfyglForm::N1Click);
    ui::on(N1, &QAction::triggered, this, &TfyglForm::N1Click);
    ui::on(N2, &QAction::triggered, this, &TfyglForm::N2Click);
}

TfyglForm::~TfyglForm()
{
    delete ui;
}

bool TfyglForm::PrepareForLaunch()
{
    if (!m_browser->Open())
        return false;
    // Reached only when the browser has opened, so each launch starts on the first page whatever
    // was shown last.
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

bool TfyglForm::RefreshAfterListingSave()
{
    return m_browser->ReloadAfterSave();
}

void TfyglForm::SpeedButton1Click()
{
    PrepareNewListing(lfoListingManager);
}

void TfyglForm::SpeedButton2Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_fyxx;
    // Also reached by a double click in the grid, which is possible while the list has no row to
    // load.
    if (!ds->active() || ds->isEmpty())
        return;
    LoadListingIntoForm(ds, lfoListingManager);
}

void TfyglForm::SpeedButton3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_fyxx;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // The listing's follow-ups, signing, commission rows and photos stay.
    const QString number = ds->fieldByName(QStringLiteral("房源编号")).asString();
    // The position is noted while the row still exists; after the reload there is nothing left to
    // find it by.
    const int at = ds->recNo();
    db::Connection *conn = tolvanerDMForm->mainADOC;
    conn->exec(QStringLiteral("delete from [房源信息] where [房源编号]=:fybh"), {{QStringLiteral("fybh"), number}});
    // The list read again with its filter, on the row after the deleted one.
    ds->close();
    ds->open();
    // Deleting row 5 of 8 leaves 7 rows, and position 5 now holds the former sixth. Deleting row 8
    // gives min(8, 7) = 7, the new last row. A list that has become empty has no position to set.
    if (!ds->isEmpty())
        ds->setRecNo(std::min(at, ds->recordCount()));
    // Sent last, when this list no longer shows the row, and with the number saved before the
    // delete.
    conn->notices()->removed(db::Entity::Listing, number);
}

void TfyglForm::SpeedButton4Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("房源信息"));
}

void TfyglForm::SpeedButton5Click()
{
    fyxxreportForm->PrintListingReport(tolvanerDMForm->ADODS_fyxx);
}

void TfyglForm::SpeedButton6Click()
{
    close();
}

void TfyglForm::SpeedButton8Click()
{
    zsfcxForm->PrepareListingQuery(lqtListingManager, QStringLiteral("出租"), QStringLiteral("房源查询"));
}

void TfyglForm::FormClose()
{
    m_browser->Close();
}

// No row is passed here or in N2Click, so which customer is shown rests with the called form.
void TfyglForm::N1Click()
{
    khxxForm->ViewMatchedCustomer();
}

void TfyglForm::N2Click()
{
    khbmxxForm->ShowMatchedCustomerSecret();
}
