#include "homepage.h"
#include "ui_homepage.h"
#include "fyxx.h"
#include "fyxxreport.h"
#include "listingdetails.h"
#include "listingfilter.h"
#include "listinggrids.h"
#include "matching.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"
#include <QMenu>
#include <QPlainTextEdit>

std::function<void(const QString &, const QString &)> THomePage::OpenListingQuery;

// The memos hold plain lines: CRLF becomes the widget's line end.
static void setMemo(QPlainTextEdit *memo, const QString &text)
{
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
std::function<void()> THomePage::ViewMatchedCustomer;
std::function<void()> THomePage::ShowMatchedCustomerSecret;

THomePage::THomePage(QWidget *parent) : QWidget(parent), ui(new Ui::THomePage)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("homePage"));
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    SpeedButton1 = ui->SpeedButton1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    BitBtn4 = ui->BitBtn4;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    CheckBox3 = ui->CheckBox3;
    CheckBox4 = ui->CheckBox4;
    CheckBox5 = ui->CheckBox5;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    PageControl1 = ui->PageControl1;
    Memo1 = ui->Memo1;
    Memo2 = ui->Memo2;
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N36 = PopupMenu2->addAction(QStringLiteral("详细信息"));
    N37 = PopupMenu2->addSeparator();
    N38 = PopupMenu2->addAction(QStringLiteral("租房查询"));
    N39 = PopupMenu2->addAction(QStringLiteral("买房查询"));
    N40 = PopupMenu2->addAction(QStringLiteral("新增房源"));
    N41 = PopupMenu2->addAction(QStringLiteral("打印房源"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N34 = PopupMenu1->addAction(QStringLiteral("显示详细信息"));
    N35 = PopupMenu1->addAction(QStringLiteral("显示保密信息"));
    const char *names[] = {"N34", "N35", "N36", "N37", "N38", "N39", "N40", "N41"};
    QAction *items[] = {N34, N35, N36, N37, N38, N39, N40, N41};
    for (int i = 0; i < 8; ++i)
        items[i]->setObjectName(QString::fromLatin1(names[i]));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(p)); });

    DBGrid1->setDataset(tolvanerDMForm->ADODS_mainfyxx);
    DBGrid2->setDataset(tolvanerDMForm->ADODS_tmpfypp);
    LayoutListingGrid(DBGrid1);
    LayoutMatchGrid(DBGrid2);
    ui::installDigitKeyFilter(Edit2);
    ui::installEmptyToZero(Edit2);

    ui::on(DBGrid1, &ui::DBGrid::CellClick, this, &THomePage::DBGrid1CellClick);
    ui::on(DBGrid1, &ui::DBGrid::DblClick, this, &THomePage::N36Click);
    ui::on(DBGrid2, &ui::DBGrid::DblClick, this, &THomePage::N34Click);
    ui::on(CheckBox1, &QCheckBox::toggled, this, &THomePage::CheckBox1Click);
    ui::on(CheckBox2, &QCheckBox::toggled, this, &THomePage::CheckBox2Click);
    ui::on(CheckBox3, &QCheckBox::toggled, this, &THomePage::CheckBox3Click);
    ui::on(CheckBox4, &QCheckBox::toggled, this, &THomePage::CheckBox3Click);
    ui::on(CheckBox5, &QCheckBox::toggled, this, &THomePage::CheckBox3Click);
    ui::on(SpeedButton1, &QToolButton::clicked, this, &THomePage::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &THomePage::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &THomePage::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &THomePage::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &THomePage::BitBtn4Click);
    ui::on(N34, &QAction::triggered, this, &THomePage::N34Click);
    ui::on(N35, &QAction::triggered, this, &THomePage::N35Click);
    ui::on(N36, &QAction::triggered, this, &THomePage::N36Click);
    ui::on(N38, &QAction::triggered, this, &THomePage::BitBtn1Click);
    ui::on(N39, &QAction::triggered, this, &THomePage::BitBtn2Click);
    ui::on(N40, &QAction::triggered, this, &THomePage::BitBtn3Click);
    ui::on(N41, &QAction::triggered, this, &THomePage::BitBtn4Click);

    // A saved customer may now fit the current listing.
    connect(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed, this,
            [this](db::Change change, db::Entity entity, const QString &) {
                if (entity == db::Entity::Customer && change != db::Change::Removed)
                    ShowHomePageListing();
            });
}

THomePage::~THomePage()
{
    delete ui;
}

void THomePage::FormCreate()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    resetBoxes();

    dm->ADODS_mainfyxx->setCommandText(dmsql::kListingList);
    dm->ADODS_mainfyxx->open();
    listings::RunMatchRefill([&] {
        BeginCustomerMatch(DBGrid2);
        if (!dm->ADODS_mainfyxx->isEmpty()) {
            dm->ADODS_mainfyxx->first();
            if (!openCurrentListing())
                return;
            // Nobody has logged in yet: the secret memo stays empty.
            setMemo(Memo1, listings::ListingPublicDetails(listings::RowOf(dm->ADOQ_fybhxx)));
            FinishCustomerMatch(DBGrid2);
        }
    });
    PageControl1->setCurrentIndex(0);
}

void THomePage::resetBoxes()
{
    Edit1->clear();
    Edit2->setText(QStringLiteral("30"));
    for (QCheckBox *b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        b->setChecked(false);
    CheckBox5->setChecked(true);
    Memo1->clear();
    Memo2->clear();
}

bool THomePage::openCurrentListing()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    db::Dataset *grid = dm->ADODS_mainfyxx;
    if (!grid->active() || grid->isEmpty())
        return false;
    db::Dataset *q = dm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), grid->fieldByName(QStringLiteral("房源编号")).asString());
    q->open();
    return !q->isEmpty();
}

void THomePage::ShowListingDetails()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    setMemo(Memo1, listings::ListingPublicDetails(listings::RowOf(q)));
    if (HasRight(rights::kSecretData))
        setMemo(Memo2, listings::ListingSecretDetails(listings::RowOf(q)));
    else
        Memo2->clear();
}

void THomePage::ShowHomePageListing()
{
    Memo1->clear();
    Memo2->clear();
    listings::RunMatchRefill([&] {
        BeginCustomerMatch(DBGrid2);
        if (!openCurrentListing())
            return;
        ShowListingDetails();
        FinishCustomerMatch(DBGrid2);
    });
}

void THomePage::ReloadMainListingGrid()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    ds->close();
    ds->open();
}

void THomePage::RefreshHomePage()
{
    ReloadMainListingGrid();
    tolvanerDMForm->ADODS_mainfyxx->first();
    ShowHomePageListing();
}

void THomePage::ResetMainWindow()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    resetBoxes();
    db::Dataset *ds = dm->ADODS_mainfyxx;
    ds->setFiltered(false);
    ds->close();
    ds->open();
    BeginCustomerMatch(DBGrid2);
}

void THomePage::DBGrid1CellClick()
{
    if (!openCurrentListing())
        return;
    ShowListingDetails();
    MatchCustomersToListing(DBGrid2);
}

void THomePage::applyBoxFilter()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    listings::BuildListingFilter(ds, CheckBox1, CheckBox2, CheckBox3, CheckBox4, Edit2, CheckBox5);
    if (ds->active())
        ds->first();
}

void THomePage::CheckBox1Click()
{
    applyBoxFilter();
    if (CheckBox1->isChecked())
        CheckBox2->setChecked(false);
    ShowHomePageListing();
}

void THomePage::CheckBox2Click()
{
    applyBoxFilter();
    if (CheckBox2->isChecked())
        CheckBox1->setChecked(false);
    ShowHomePageListing();
}

void THomePage::CheckBox3Click()
{
    applyBoxFilter();
    ShowHomePageListing();
}

void THomePage::SpeedButton1Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    ui::QuickSearchFilter(ds, Edit1->text(), ui::listingSearchColumns());
    if (ds->active())
        ds->first();
    ShowHomePageListing();
}

void THomePage::BitBtn1Click()
{
    if (!CheckRight(rights::kListingQuery))
        return;
    if (OpenListingQuery)
        OpenListingQuery(QStringLiteral("出租"), QStringLiteral("租房查询"));
}

void THomePage::BitBtn2Click()
{
    if (!CheckRight(rights::kListingQuery))
        return;
    if (OpenListingQuery)
        OpenListingQuery(QStringLiteral("出售"), QStringLiteral("买房查询"));
}

void THomePage::BitBtn3Click()
{
    if (!CheckRight(rights::kNewListing))
        return;
    PrepareNewListing(lfoMainWindow);
}

void THomePage::BitBtn4Click()
{
    if (!CheckRight(rights::kPrintListings))
        return;
    fyxxreportForm->PrintListingReport(tolvanerDMForm->ADODS_mainfyxx);
}

void THomePage::N34Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    if (!ds->active() || ds->isEmpty())
        return;
    if (ViewMatchedCustomer)
        ViewMatchedCustomer();
}

void THomePage::N35Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    if (!ds->active() || ds->isEmpty())
        return;
    if (ShowMatchedCustomerSecret)
        ShowMatchedCustomerSecret();
}

void THomePage::N36Click()
{
    LoadListingIntoForm(tolvanerDMForm->ADODS_mainfyxx, lfoViewOnly);
}
