/*
 * Shows the lookup tables as a tree and points one grid at whichever table is picked. Tables are
 * known by the numbers of the lookup catalogue, and the grid's dataset is the only record of which
 * one is chosen: the buttons turn it back into a number with TableNoOf. All the datasets are
 * opened in PrepareForLaunch and closed in FormClose, so switching tables merely rebinds the grid.
 * Adding and changing go to csszsForm, deleting happens here.
 */
#include "cssz.h"
#include "ui_cssz.h"
#include "csszs.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

#include <QStyle>

ui::Instance<TcsszForm> csszForm;

namespace {

void closeLookupDatasets()
{
    for (int no = 1; no <= lookup::kTableCount; ++no)
        lookup::TableDataset(no)->close();
}

} // namespace

TcsszForm::TcsszForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcsszForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    QTreeWidget *tree = ui->TreeView1;
    const QIcon plain = style()->standardIcon(QStyle::SP_FileIcon);
    QIcon node = plain;
    node.addPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton), QIcon::Selected);
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("参数信息")});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (int no = 1; no <= lookup::kTableCount; ++no) {
        // The item carries no number, only its text, which TreeView1Click looks up again; it must
        // stay exactly the catalogue's name.
        auto *item = new QTreeWidgetItem(root, {lookup::TableName(no)});
        item->setIcon(0, node);
    }

    ui::DBGrid *grid = ui->DBGrid1;
    grid->setColumnLayout({true, {{QStringLiteral("编号"), 0, true}, {QStringLiteral("名称"), 386}}});
    grid->setCentredColumn(0);
    grid->setCentredColumn(1);
    grid->setDataset(lookup::TableDataset(1));

    ui::on(tree, &QTreeWidget::itemClicked, this, &TcsszForm::TreeView1Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TcsszForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TcsszForm::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &TcsszForm::BitBtn3Click);
    ui::on(ui->BitBtn4, &QPushButton::clicked, this, &TcsszForm::BitBtn4Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TcsszForm::BitBtn2Click);
}

TcsszForm::~TcsszForm()
{
    delete ui;
}

db::Dataset *TcsszForm::CurrentDataset() const
{
    return ui->DBGrid1->dataset();
}

void TcsszForm::ShowTable(int tableNo)
{
    db::Dataset *ds = lookup::TableDataset(tableNo);
    if (!ds)
        return;
    ui->DBGrid1->setDataset(ds);
}

bool TcsszForm::PrepareForLaunch()
{
    for (int no = 1; no <= lookup::kTableCount; ++no)
        lookup::TableDataset(no)->open();
    // Starts again at table 1, whichever table the grid was left on.
    ShowTable(1);
    ui->TreeView1->expandAll();
    return true;
}

void TcsszForm::FormClose()
{
    closeLookupDatasets();
}

void TcsszForm::TreeView1Click()
{
    QTreeWidgetItem *item = ui->TreeView1->currentItem();
    // Only the root has children, and it stands for no table.
    if (!item || item->childCount() > 0)
        return;
    ShowTable(lookup::TableNoOf(item->text(0)));
}

void TcsszForm::BitBtn1Click()
{
    const int no = lookup::TableNoOf(CurrentDataset());
    if (no == 0)
        return;
    csszsForm->OpenForAdd(no);
}

void TcsszForm::BitBtn2Click()
{
    // No check is needed first: number 0 has no dataset, and OpenForEdit then returns false
    // without showing anything.
    csszsForm->OpenForEdit(lookup::TableNoOf(CurrentDataset()));
}

void TcsszForm::BitBtn3Click()
{
    db::Dataset *ds = CurrentDataset();
    const int no = lookup::TableNoOf(ds);
    // Number 0 also covers a null dataset, so ds is not touched in that case.
    if (no == 0 || !ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    ds->deleteRecord();
    // The notice names the table, not the deleted entry, so it can be built after the row is gone.
    ds->connection()->notices()->removed(db::Entity::Lookup, lookup::TableName(no));
}

void TcsszForm::BitBtn4Click()
{
    close();
}
