/*
 * Lets the user pick one registered customer and copies the details into edit boxes owned by the
 * calling dialog. Open stores the target boxes, reloads ADODS_xzkh and blocks until the window
 * closes; BitBtn1Click fills the boxes and sets m_picked, which Open then returns. Cancelling
 * leaves the boxes untouched.
 */
#include "xzkh.h"
#include "ui_xzkh.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/sharedroutines.h"

ui::Instance<TxzkhForm> xzkhForm;

// 联系手机 and 联系地址 are searched although the grid hides them, so a row may match on a text that is
// not visible.
QStringList customerPickerSearchColumns()
{
    return {QStringLiteral("客户编号"), QStringLiteral("客户姓名"), QStringLiteral("置业顾问"),
            QStringLiteral("联系电话"), QStringLiteral("联系手机"), QStringLiteral("联系地址")};
}

TxzkhForm::TxzkhForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxzkhForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(492, 312);
    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_xzkh);
    ui::GridLayout layout;
    const std::pair<const char *, int> columns[] = {{"客户编号", 90}, {"当前状态", 64}, {"客户姓名", 64},
                                                    {"登记日期", 64}, {"置业顾问", 64}, {"联系电话", 80},
                                                    {"联系手机", 0},  {"联系地址", 0}};
    // A width of 0 doubles as the mark for a hidden column.
    for (const auto &[name, width] : columns)
        layout.columns.emplace_back(QString::fromUtf8(name), width, width == 0);
    ui->DBGrid1->setColumnLayout(layout);

    ui::on(ui->Edit1, &QLineEdit::textChanged, this, &TxzkhForm::Edit1Change);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TxzkhForm::BitBtn1Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TxzkhForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TxzkhForm::BitBtn2Click);
}

TxzkhForm::~TxzkhForm()
{
    delete ui;
}

bool TxzkhForm::Open(const CustomerPickTargets &targets)
{
    db::Dataset *ds = tolvanerDMForm->ADODS_xzkh;
    // The copied targets are QPointers, so a box destroyed in the meantime reads as null instead
    // of dangling.
    m_targets = targets;
    m_picked = false;
    // Closing and reopening fetches the customers afresh, so one registered since the last pick is
    // listed.
    ds->close();
    ds->setFiltered(false);
    ds->open();
    // Clearing a leftover text fires textChanged and so runs Edit1Change, which by now finds the
    // dataset open.
    ui->Edit1->clear();
    ShowModal();
    return m_picked;
}

void TxzkhForm::Edit1Change()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_xzkh;
    ui::QuickSearchFilter(ds, ui->Edit1->text(), customerPickerSearchColumns());
    // Each change of the text puts the cursor on the first match, so 确定 takes that row unless the
    // user selects another.
    if (ds->active())
        ds->first();
}

void TxzkhForm::BitBtn1Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_xzkh;
    // With no match there is nothing to pick, and the window stays open for another search.
    if (!ds->active() || ds->isEmpty())
        return;
    // Callers may leave out any box; a null target is skipped.
    const auto put = [ds](QLineEdit *box, const char *column) {
        if (box)
            box->setText(ds->fieldByName(QString::fromUtf8(column)).asString());
    };
    put(m_targets.number, "客户编号");
    put(m_targets.name, "客户姓名");
    put(m_targets.mobile, "联系手机");
    put(m_targets.telephone, "联系电话");
    put(m_targets.address, "联系地址");
    // A registered customer's number is not edited.
    if (m_targets.number)
        m_targets.number->setEnabled(false);
    // Set before close(), which ends the modal wait in Open. The fields must also be copied by
    // then, because FormClose closes the dataset.
    m_picked = true;
    close();
}

void TxzkhForm::BitBtn2Click()
{
    close();
}

void TxzkhForm::FormClose()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_xzkh;
    ds->setFiltered(false);
    ds->close();
}
