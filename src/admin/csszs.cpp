/*
 * Holds the catalogue that ties each lookup table's number to its name and dataset, and the dialog
 * that adds or changes one entry. Callers pass a table number; open() stores it with the mode, and
 * BitBtn1Click finds the dataset again from it. Unlike a dialog that runs its own SQL, this one
 * writes through the dataset the grid shows, so a change applies to whatever row is current there.
 */
#include "csszs.h"
#include "ui_csszs.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"

ui::Instance<TcsszsForm> csszsForm;

namespace lookup {

namespace {

struct Table {
    const char *name;
    // A member pointer, not a dataset, so the table can be built before the data module exists;
    // TableDataset applies it to the module at each call.
    db::Dataset *TtolvanerDMForm::*dataset;
};

// The position sets the number: entry 0 is table 1, so TableName(3) reads kTables[2] and gives
// 物业用途. Names must differ, since the search by name stops at the first match.
const Table kTables[kTableCount] = {
    {"房屋来源", &TtolvanerDMForm::ADODS_fwly}, {"房源状态", &TtolvanerDMForm::ADODS_fyzt},
    {"物业用途", &TtolvanerDMForm::ADODS_wyyt}, {"物业类别", &TtolvanerDMForm::ADODS_wylb},
    {"装修程度", &TtolvanerDMForm::ADODS_zxcd}, {"所处区域", &TtolvanerDMForm::ADODS_scqy},
    {"房屋类型", &TtolvanerDMForm::ADODS_fwlx}, {"配套设施", &TtolvanerDMForm::ADODS_ptss},
    {"客户状态", &TtolvanerDMForm::ADODS_khzt}, {"跟进方式", &TtolvanerDMForm::ADODS_gjfs},
    {"付款方式", &TtolvanerDMForm::ADODS_fkfs}, {"分成说明", &TtolvanerDMForm::ADODS_fcsm},
};

bool inRange(int tableNo) { return tableNo >= 1 && tableNo <= kTableCount; }

} // namespace

QString TableName(int tableNo)
{
    return inRange(tableNo) ? QString::fromUtf8(kTables[tableNo - 1].name) : QString();
}

db::Dataset *TableDataset(int tableNo)
{
    if (!inRange(tableNo) || !tolvanerDMForm)
        return nullptr;
    return tolvanerDMForm->*kTables[tableNo - 1].dataset;
}

int TableNoOf(const db::Dataset *ds)
{
    // A null dataset skips the loop; otherwise it would match the nullptr that TableDataset
    // returns while there is no data module.
    for (int no = 1; ds && no <= kTableCount; ++no)
        if (TableDataset(no) == ds)
            return no;
    return 0;
}

int TableNoOf(const QString &tableName)
{
    for (int no = 1; no <= kTableCount; ++no)
        if (TableName(no) == tableName)
            return no;
    return 0;
}

} // namespace lookup

TcsszsForm::TcsszsForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TcsszsForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    m_binding = ui::RecordBinding({
        {ui->Edit1, "名称", "mc", ui::Bind::Trimmed, "项目名称不能为空！"},
    });
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TcsszsForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TcsszsForm::BitBtn2Click);
}

TcsszsForm::~TcsszsForm()
{
    delete ui;
}

void TcsszsForm::open(int tableNo, bool addMode)
{
    TableNo = tableNo;
    AddMode = addMode;
    ui->GroupBox1->setTitle(lookup::TableName(tableNo));
    ShowModal();
}

void TcsszsForm::OpenForAdd(int tableNo)
{
    ui->Edit1->clear();
    open(tableNo, true);
}

bool TcsszsForm::OpenForEdit(int tableNo)
{
    db::Dataset *ds = lookup::TableDataset(tableNo);
    if (!ds || !ds->active() || ds->isEmpty())
        return false;
    m_binding.load(ds);
    open(tableNo, false);
    return true;
}

void TcsszsForm::BitBtn2Click()
{
    close();
}

void TcsszsForm::BitBtn1Click()
{
    db::Dataset *ds = lookup::TableDataset(TableNo);
    if (!ds)
        return;
    // Validation comes before append() or edit(), so a refused name leaves no pending row behind.
    if (!m_binding.validate())
        return;
    const db::Value name = m_binding.params().value(QStringLiteral("mc"));
    // A failed write drops the pending row, so the next 确定 starts afresh.
    try {
        if (AddMode)
            ds->append();
        else
            ds->edit();
        // The name is written by position, as the dataset's second field, so the column order of
        // the lookup datasets matters here.
        ds->setFieldValue(ds->fieldName(1), name);
        ds->post();
    } catch (...) {
        ds->cancel();
        throw;
    }
    // Reached only once the post has succeeded; a failed write announces nothing and leaves the
    // dialog open.
    db::ChangeNotices *notices = ds->connection()->notices();
    if (AddMode)
        notices->added(db::Entity::Lookup, lookup::TableName(TableNo));
    else
        notices->modified(db::Entity::Lookup, lookup::TableName(TableNo));
    close();
}
