/*
 * Drives the window that picks listings for posters and prints them. The window, its grid, the
 * exports and both reports work on one shared dataset, ADOQ_mdzt, so whatever period and filter
 * stand on it decide what is shown and printed. PrepareForLaunch resets the controls and queries
 * the period; after that the tree, the quick search and the two boxes each switch the earlier
 * filter off before setting their own, so a new choice replaces the last instead of adding to it.
 * FormClose releases the dataset.
 */
#include "mdzt.h"
#include "ui_mdzt.h"
#include "fyxxreport.h"
#include "listingbrowser.h"
#include "mdztreport.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/secretdata.h"
#include "ui/sharedroutines.h"
#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

ui::Instance<TmdztForm> mdztForm;

namespace {

// Serves both as the caption of the tree's root and as the text TreeView1Click compares with, so
// the two cannot drift apart.
const QString kAllDistricts = QStringLiteral("所有区域");

} // namespace

const ui::GridLayout &PosterGridLayout()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference.
    static const ui::GridLayout layout = [] {
        static const char *const names[21] = {
            "房源编号", "登记日期", "所处区域", "物业名称", "户型结构", "楼层/层高", "建筑面积",
            "装修程度", "房型", "建成年份", "基础设施", "具体地址", "租价(元)", "售价(万元)",
            "置业顾问", "业主姓名", "联系电话", "联系手机", "出租", "出售", "当前状态"};
        // Widths pair with the first 14 names by position; the remaining 21 - 14 = 7 columns get
        // none. A column added to either array needs the two counts in the ColumnsLayout call
        // changed as well.
        static const int widths[14] = {100, 70, 80, 90, 80, 70, 70, 70, 70, 70, 130, 200, 70, 70};
        ui::GridLayout l = listings::ColumnsLayout(names, widths, 14, 21);
        ui::MarkSecretColumns(l, ui::OwnerSecretColumns());
        return l;
    }();
    return layout;
}

TmdztForm::TmdztForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TmdztForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(892, 566);
    ui->DBGrid1->setDataset(tolvanerDMForm->ADOQ_mdzt);
    ui->DBGrid1->setColumnLayout(PosterGridLayout());

    ui::on(ui->TreeView1, &QTreeWidget::itemClicked, this, &TmdztForm::TreeView1Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TmdztForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TmdztForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TmdztForm::SpeedButton3Click);
    ui::on(ui->SpeedButton4, &QToolButton::clicked, this, &TmdztForm::SpeedButton4Click);
    ui::on(ui->SpeedButton5, &QToolButton::clicked, this, &TmdztForm::SpeedButton5Click);
    ui::searchOnEnter(ui->Edit1, ui->SpeedButton5);
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &TmdztForm::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &TmdztForm::CheckBox2Click);
}

TmdztForm::~TmdztForm()
{
    delete ui;
}

// The form may be shown again with its old state, so every control is reset here. The dates must
// be set before openPeriod, which reads them as query parameters. On 31 March the period runs from
// 1 March to 31 March.
bool TmdztForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    ui->DateEdit1->setDate(today.addDays(-30));
    ui->DateEdit2->setDate(today);
    ui->Edit1->clear();
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);

    QTreeWidget *tree = ui->TreeView1;
    tree->clear();
    const QIcon node = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    QIcon selectedNode = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    QIcon icon;
    icon.addPixmap(node.pixmap(16), QIcon::Normal);
    icon.addPixmap(selectedNode.pixmap(16), QIcon::Selected);
    auto *root = new QTreeWidgetItem(tree, {kAllDistricts});
    root->setIcon(0, icon);
    // ADODS_list is a general dataset whose command is replaced here; it is closed before the new
    // text is set and again once the names are in the tree.
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    list->close();
    list->setCommandText(QStringLiteral("select [名称] from [所处区域]"));
    list->open();
    for (list->first(); !list->eof(); list->next())
        new QTreeWidgetItem(root, {list->field(0).asString()});
    list->close();
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setIcon(0, icon);
    tree->expandAll();
    // No node starts out current, so the tree does not suggest a district filter while the whole
    // period is listed.
    tree->setCurrentItem(nullptr);
    tree->clearSelection();

    openPeriod();
    return true;
}

// Closes the query first so that the reopening runs with the new dates, and leaves it unfiltered.
// Callers that want a filter must therefore set it afterwards.
void TmdztForm::openPeriod()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_mdzt;
    q->close();
    q->setParam(QStringLiteral("time1"), ui->DateEdit1->Text());
    q->setParam(QStringLiteral("time2"), ui->DateEdit2->Text());
    q->open();
    q->setFiltered(false);
    ui->DBGrid1->applyColumnLayout();
}

void TmdztForm::TreeView1Click()
{
    QTreeWidgetItem *node = ui->TreeView1->currentItem();
    if (!node)
        return;
    db::Dataset *q = tolvanerDMForm->ADOQ_mdzt;
    q->setFiltered(false);
    if (node->text(0) == kAllDistricts)
        return;
    // The root has returned above with the filter off; only a district name gets this far.
    q->setFilter(QStringLiteral("[所处区域]=") + listings::QuotedFilterValue(node->text(0)));
    q->setFiltered(true);
}

void TmdztForm::SpeedButton5Click()
{
    // Requeries before searching, because openPeriod drops the filter. This is also how edited
    // dates take effect, as the constructor connects no handler to the date fields.
    openPeriod();
    ui::QuickSearchFilter(tolvanerDMForm->ADOQ_mdzt, ui->Edit1->text(), ui::listingSearchColumns());
    ui->DBGrid1->applyColumnLayout();
}

// With both boxes checked the second block overrides the first, so the sale filter wins. That
// state is only passing: the click handlers clear the other box at once.
void TmdztForm::applyBoxFilter()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_mdzt;
    q->setFiltered(false);
    if (ui->CheckBox1->isChecked()) {
        q->setFilter(QStringLiteral("[出租]<>0"));
        q->setFiltered(true);
    }
    if (ui->CheckBox2->isChecked()) {
        q->setFiltered(false);
        q->setFilter(QStringLiteral("[出售]<>0"));
        q->setFiltered(true);
    }
}

void TmdztForm::CheckBox1Click()
{
    // Clearing the other box fires its own handler, which filters again. With box 2 checked,
    // checking box 1 first gives the sale filter; box 2 is then cleared, and CheckBox2Click sets
    // the rent filter from box 1 alone. It finds its own box clear, so the calls end there.
    applyBoxFilter();
    if (ui->CheckBox1->isChecked())
        ui->CheckBox2->setChecked(false);
}

void TmdztForm::CheckBox2Click()
{
    applyBoxFilter();
    if (ui->CheckBox2->isChecked())
        ui->CheckBox1->setChecked(false);
}

void TmdztForm::printPosters(bool rent)
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    db::Dataset *q = dm->ADOQ_mdzt;
    const QString offer = rent ? QStringLiteral("[出租]<>0") : QStringLiteral("[出售]<>0");
    // Set directly and not left to the boxes: toggled fires only on a change, so if the boxes
    // already stand right but a district filter has since replaced theirs, no handler would
    // restore it.
    q->setFiltered(false);
    q->setFilter(offer);
    q->setFiltered(true);
    // The boxes follow; their handlers leave the same filter.
    ui->CheckBox1->setChecked(rent);
    ui->CheckBox2->setChecked(!rent);

    // The agency as stored at the time of the print.
    db::Connection *conn = dm->mainADOC;
    const QString name = conn->scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString();
    const QString phone = conn->scalar(QStringLiteral("select [公司电话] from [用户信息]")).toString();
    mdztreportForm->PrintPosters(rent, name, phone);
}

void TmdztForm::SpeedButton1Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("门店招贴"));
}

void TmdztForm::SpeedButton2Click()
{
    fyxxreportForm->PrintListingReport(tolvanerDMForm->ADOQ_mdzt);
}

void TmdztForm::SpeedButton3Click()
{
    printPosters(true);
}

void TmdztForm::SpeedButton4Click()
{
    printPosters(false);
}

void TmdztForm::FormClose()
{
    db::Dataset *q = tolvanerDMForm->ADOQ_mdzt;
    // The dataset outlives the window, so neither the filter nor the open query is left behind on
    // it.
    q->setFiltered(false);
    q->close();
}
