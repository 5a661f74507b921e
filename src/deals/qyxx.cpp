/*
 * Records a new or changed signing of the deal window's current listing together with its
 * commission split. NewSigning and ChangeSigning load the boxes and the split list, a temporary
 * table behind ADODS_tmpqytc, then set RemainPercent and AddMode and show the dialog. Amounts flow
 * in a chain: the two commissions set Edit11, its change sets Edit13, and that change spreads the
 * total over the shares. fcxxForm edits the same list and RemainPercent. BitBtn4Click checks and
 * converts first and then writes the signing, listing, customer and shares in one transaction.
 */
#include "qyxx.h"
#include "ui_qyxx.h"
#include "contractnumber.h"
#include "fcxx.h"
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "customers/xzkh.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"
#include <QFocusEvent>
#include <vector>

ui::Instance<TqyxxForm> qyxxForm;

namespace {

constexpr int kMoneyDecimals = 2;
// A sale's price is typed in 万元: its cent is the fourth decimal.
constexpr int kSalePriceDecimals = 4;

// Serves both the price box's setting in setDealKind and the test in amountChecks, so the two
// agree: 123.4567 passes as a sale price and is refused as a rent.
int priceDecimals(bool sale)
{
    return sale ? kSalePriceDecimals : kMoneyDecimals;
}

// These texts are stored in [客户类型] and compared when a signing is reopened. Rewording one would
// leave older rows matching neither: no kind selected and the customer number box disabled.
const QString kNewCustomer = QStringLiteral("新客户");
const QString kRegisteredCustomer = QStringLiteral("已登记客户");

const QString kInsert = QStringLiteral(
    "insert into [签约信息] ([租售],[房源编号],[物业名称],[业主姓名],[客户类型],[客户编号],[客户姓名],[联系手机],[联系电话],[身份证号],[联系地址],[合同编号],"
    "[交易金额],[付款方式],[客户佣金],[业主佣金],[佣金总额],[提成比例],[提成总额],[备注],[置业顾问],[物业用途],[面积],[签约日期],[合同到期日],[签约月份]) "
    "values(:zs,:fybh,:wymc,:yzxm,:khlx,:khbh,:khxm,:lxsj,:lxdh,:sfzh,:lxdz,:htbh,:jyje,:fkfs,:khyj,:yzyj,:yjze,:tcbl,:tcze,:bz,:zygw,:wyyt,:mj,:qyrq,:htdq,:qyyf)");

// Uses the same parameter names as kInsert, so that one hash serves both statements. The contract
// number is the key here and is not itself changed.
const QString kUpdate = QStringLiteral(
    "update [签约信息] set [租售]=:zs,[房源编号]=:fybh,[物业名称]=:wymc,[业主姓名]=:yzxm,[客户类型]=:khlx,[客户编号]=:khbh,[客户姓名]=:khxm,[联系手机]=:lxsj,"
    "[联系电话]=:lxdh,[身份证号]=:sfzh,[联系地址]=:lxdz,[交易金额]=:jyje,[付款方式]=:fkfs,[客户佣金]=:khyj,[业主佣金]=:yzyj,[佣金总额]=:yjze,[提成比例]=:tcbl,"
    "[提成总额]=:tcze,[备注]=:bz,[置业顾问]=:zygw,[物业用途]=:wyyt,[面积]=:mj,[签约日期]=:qyrq,[合同到期日]=:htdq,[签约月份]=:qyyf where [合同编号]=:htbh");

const QString kInsertShare = QStringLiteral(
    "insert into [签约提成] ([房源编号],[员工编号],[合同编号],[交易类型],[此单佣金],[此单总提成],[分成比例],[分成金额],[分成说明],[提成时间],[操作员]) "
    "values(:fybh,:ygbh,:htbh,:jylx,:cdyj,:ztc,:fcbl,:fcje,:fcsm,:tcsj,:czy)");

QString trimmed(const QString &s) { return ui::trimBlanks(s); }
QString field(const db::Dataset *ds, const char *name) { return ds->fieldByName(QString::fromUtf8(name)).asString(); }

// Runs a handler when the box loses the focus to another control.
class ExitHandler : public QObject {
public:
    // The box becomes the parent and frees the handler with itself, which is why the constructor
    // of the form keeps no pointer to it.
    ExitHandler(QWidget *box, std::function<void()> handler) : QObject(box), m_handler(std::move(handler))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            // Switching to another window or opening a popup such as the box's context menu does
            // not count as leaving the box; otherwise the totals would be recomputed in the middle
            // of an entry.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                ui::guarded(m_handler);
        }
        // The event is passed on, so the box still does its own work on losing the focus.
        return false;
    }

private:
    std::function<void()> m_handler;
};

// An empty box reads "0.00".
void emptyToZeroMoney(QLineEdit *box)
{
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0.00"));
}

// A split row copied out of the dataset before saving, so that the writes do not depend on its
// cursor.
struct Share {
    QString employee, note;
    deals::Percent percent;
    double amount = 0;
};

} // namespace

TqyxxForm::TqyxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TqyxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(632, 521);

    ui->DBGrid1->setDataset(tolvanerDMForm->ADODS_tmpqytc);
    ui::GridLayout layout;
    const std::pair<const char *, int> columns[] = {{"序号", 40},     {"员工编号", 90}, {"分成比例(%)", 90},
                                                    {"分成金额", 90}, {"说明", 150},   {"行号", 0}};
    for (const auto &[name, width] : columns)
        layout.columns.emplace_back(QString::fromUtf8(name), width, width == 0);
    ui->DBGrid1->setColumnLayout(layout);

    // Money holds whole cents; the rate may be finer.
    for (QLineEdit *box : {ui->Edit8, ui->Edit9, ui->Edit10})
        ui::installDecimalKeyFilter(box, kMoneyDecimals);
    ui::installDecimalKeyFilter(ui->Edit12);
    ui::installEnterAsTab(this);
    new ExitHandler(ui->Edit9, [this] { Edit9Exit(); });
    new ExitHandler(ui->Edit10, [this] { Edit10Exit(); });
    new ExitHandler(ui->Edit12, [this] { Edit12Exit(); });

    // activated is emitted for a choice by the user, not for setCurrentIndex. Loading a signing
    // therefore neither clears the customer boxes nor opens the picker.
    ui::on(ui->ComboBox1, &QComboBox::activated, this, &TqyxxForm::ComboBox1Change);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TqyxxForm::SpeedButton1Click);
    // clicked is not emitted by setChecked either, so the opening methods call setDealKind
    // themselves.
    ui::on(ui->RadioButton1, &QRadioButton::clicked, this, &TqyxxForm::RadioButton1Click);
    ui::on(ui->RadioButton2, &QRadioButton::clicked, this, &TqyxxForm::RadioButton2Click);
    // textChanged is emitted for texts set by code as well. The chain from Edit11 to Edit13 to the
    // shares relies on that, and the opening methods block it while they load values.
    ui::on(ui->Edit11, &QLineEdit::textChanged, this, &TqyxxForm::Edit11Change);
    ui::on(ui->Edit13, &QLineEdit::textChanged, this, &TqyxxForm::Edit13Change);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TqyxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TqyxxForm::BitBtn2Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::DblClick, this, &TqyxxForm::BitBtn2Click);
    ui::on(ui->BitBtn3, &QPushButton::clicked, this, &TqyxxForm::BitBtn3Click);
    ui::on(ui->BitBtn4, &QPushButton::clicked, this, &TqyxxForm::BitBtn4Click);
    ui::on(ui->BitBtn5, &QPushButton::clicked, this, &TqyxxForm::BitBtn5Click);
    FormCreate();
}

TqyxxForm::~TqyxxForm()
{
    delete ui;
}

void TqyxxForm::FormCreate()
{
    AddMode = false;
    RemainPercent = {};
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems({kNewCustomer, kRegisteredCustomer});
}

// ---------------------------------------------------------------- opening

// The deal window's current listing, when its state is the one required.
bool TqyxxForm::readListing(const QString &requiredState, const QString &refusal)
{
    db::Dataset *ds = tolvanerDMForm->ADODS_cjgl;
    // Without an open list and a row the method fails silently; a wrong state is the case that
    // gets a message.
    if (!ds->active() || ds->isEmpty())
        return false;
    if (field(ds, "当前状态") != requiredState) {
        ui::showMessage(refusal, ui::MsgIcon::Exclamation);
        return false;
    }
    // Kept for saving, which takes the agent, use and area from here. A refused listing leaves the
    // earlier values in place, so callers must stop when the result is false.
    m_listing.number = field(ds, "房源编号");
    m_listing.agent = field(ds, "置业顾问");
    m_listing.use = field(ds, "物业用途");
    m_listing.area = ds->fieldByName(QStringLiteral("建筑面积")).asFloat();
    return true;
}

// The split list emptied and open.
void TqyxxForm::prepareSplitList()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    // Closed before the delete and opened after it, so that the dataset reads the emptied table
    // instead of keeping the rows of the previous signing.
    ds->close();
    tolvanerDMForm->mainADOC->exec(QStringLiteral("delete from [临时签约提成]"));
    ds->open();
}

// Leaves the radio buttons alone: the callers have set them or were called by them. The end date
// is shown for a rental; a sale hides it, and saving stores the signing day there instead.
void TqyxxForm::setDealKind(bool sale)
{
    ui->Label20->setText(sale ? QStringLiteral("万元") : QStringLiteral("元/月"));
    ui::setDecimals(ui->Edit8, priceDecimals(sale));
    ui->Label27->setVisible(!sale);
    ui->DateEdit1->setVisible(!sale);
}

void TqyxxForm::NewSigning()
{
    if (!readListing(QStringLiteral("正常状态"), QStringLiteral("此房源已签约！")))
        return;
    QString number;
    try {
        // This number is for display and is not reserved. BitBtn4Click draws the one that is
        // saved.
        number = deals::NextContractNumber();
    } catch (const deals::ContractNumbersExhausted &) {
        ui::showMessage(deals::ContractNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
        return;
    }
    ui::FillLookupCombo(tolvanerDMForm->ADODS_list, ui->ComboBox2, QStringLiteral("付款方式"));
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->count() > 0 ? 0 : -1);
    ui->ComboBox1->setCurrentIndex(0);

    {
        // The stored texts as they are; the commission handlers do not run.
        const QSignalBlocker q11(ui->Edit11), q13(ui->Edit13);
        // A new customer takes the contract number as customer number. ComboBox1Change restores
        // the same value from Edit7 when the user returns to a new customer.
        ui->Edit1->setText(number);
        for (QLineEdit *box : {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit6, ui->Edit14})
            box->clear();
        ui->Edit5->setText(QStringLiteral("无"));
        ui->Edit7->setText(number);
        for (QLineEdit *box : {ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13})
            box->setText(QStringLiteral("0.00"));
    }
    // A new signing starts as a rental, matching setDealKind(false) further down.
    ui->RadioButton2->setChecked(true);
    // One year on; 29 February gives 28 February.
    ui->DateEdit1->setDate(db::Clock::today().addYears(1));
    ui->GroupBox3->setTitle(QStringLiteral("提成总额为0元由以下员工分享"));
    db::Dataset *cjgl = tolvanerDMForm->ADODS_cjgl;
    ui->Label28->setText(m_listing.number);
    ui->Label29->setText(field(cjgl, "物业名称"));
    ui->Label30->setText(field(cjgl, "业主姓名"));

    prepareSplitList();
    db::Dataset *split = tolvanerDMForm->ADODS_tmpqytc;
    // The listing's agent starts with the whole commission, so nothing remains and a further share
    // above 0 needs this one lowered first. The amount follows as soon as Edit13 changes.
    split->append();
    split->setFieldValue(QStringLiteral("序号"), 1);
    split->setFieldValue(QStringLiteral("员工编号"), m_listing.agent);
    split->setFieldValue(QStringLiteral("分成比例(%)"), 100);
    split->setFieldValue(QStringLiteral("分成金额"), 0);
    split->setFieldValue(QStringLiteral("说明"), QStringLiteral("开发分成"));
    split->post();

    setDealKind(false);
    RemainPercent = {};
    ui->Edit1->setEnabled(true);
    m_registeredCustomer.clear();
    AddMode = true;
    ShowModal();
}

void TqyxxForm::ChangeSigning()
{
    if (!readListing(QStringLiteral("已经成交"), QStringLiteral("此房源未签约！")))
        return;
    db::Dataset *row = tolvanerDMForm->ADOQ_qyfybhxx;
    // The query is closed before its parameter changes and reopened to run for this listing.
    row->close();
    row->setParam(QStringLiteral("fybh"), m_listing.number);
    row->open();
    if (row->isEmpty())
        return;
    // A listing signed again: its newest signing.
    QString newest;
    for (int r = 0; r < row->recordCount(); ++r) {
        // Compared as text. Within the fixed-width form "KH", day, serial this orders by day and
        // then by serial: on one day 0010 ranks above 0009.
        const QString n = row->value(r, row->fieldIndex(QStringLiteral("合同编号"))).toString();
        if (n > newest)
            newest = n;
    }
    // Makes the newest signing the current row, which the field reads below depend on.
    row->locate(QStringLiteral("合同编号"), newest);

    ui::FillLookupCombo(tolvanerDMForm->ADODS_list, ui->ComboBox2, QStringLiteral("付款方式"));
    const QString kind = field(row, "客户类型");
    // A text that is not in the list gives -1 and leaves the box without a selection.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(kind, Qt::MatchExactly));
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(field(row, "付款方式"), Qt::MatchExactly));

    const auto number = [row](const char *name) {
        return db::Value(row->fieldByName(QString::fromUtf8(name)).asFloat()).toString();
    };
    {
        // The stored values as they are; the commission handlers do not run.
        const QSignalBlocker q11(ui->Edit11), q13(ui->Edit13);
        ui->Edit1->setText(field(row, "客户编号"));
        ui->Edit2->setText(field(row, "客户姓名"));
        ui->Edit3->setText(field(row, "联系手机"));
        ui->Edit4->setText(field(row, "联系电话"));
        ui->Edit5->setText(field(row, "身份证号"));
        ui->Edit6->setText(field(row, "联系地址"));
        ui->Edit7->setText(field(row, "合同编号"));
        ui->Edit8->setText(number("交易金额"));
        ui->Edit9->setText(number("客户佣金"));
        ui->Edit10->setText(number("业主佣金"));
        ui->Edit11->setText(number("佣金总额"));
        ui->Edit12->setText(number("提成比例"));
        ui->Edit13->setText(number("提成总额"));
        ui->Edit14->setText(field(row, "备注"));
    }
    const bool sale = field(row, "租售") == QStringLiteral("出售");
    ui->RadioButton1->setChecked(sale);
    ui->RadioButton2->setChecked(!sale);
    ui->DateEdit1->setDate(row->fieldByName(QStringLiteral("合同到期日")).asDate());
    // Written here because Edit13Change, which otherwise keeps this title, was blocked while the
    // boxes were filled.
    ui->GroupBox3->setTitle(
        QStringLiteral("提成总额为[")
        + deals::Decimal::fromDouble(row->fieldByName(QStringLiteral("提成总额")).asFloat()).fixed2()
        + QStringLiteral("元]由以下员工分享"));
    ui->Label28->setText(field(row, "房源编号"));
    ui->Label29->setText(field(row, "物业名称"));
    ui->Label30->setText(field(row, "业主姓名"));

    // The deal's own shares, by its contract number.
    prepareSplitList();
    db::Dataset *stored = tolvanerDMForm->ADOQ_qytcxx;
    db::Dataset *split = tolvanerDMForm->ADODS_tmpqytc;
    stored->close();
    stored->setParam(QStringLiteral("htbh"), newest);
    stored->open();
    // Counts down from 100 by each stored share: fractions 0.5 and 0.3 leave 20, and three of
    // 0.3333 leave 0.01.
    deals::Percent remain = deals::Percent::whole(100);
    int n = 1;
    split->disableControls();
    for (stored->first(); !stored->eof(); stored->next(), ++n) {
        const deals::Percent p = deals::Percent::fromFraction(stored->fieldByName(QStringLiteral("分成比例")).asFloat());
        split->append();
        split->setFieldValue(QStringLiteral("序号"), n);
        split->setFieldValue(QStringLiteral("员工编号"), field(stored, "员工编号"));
        split->setFieldValue(QStringLiteral("分成比例(%)"), p.value());
        // The stored amount is shown as it was saved. Amounts are recomputed once Edit13 or a
        // share changes, not by opening the signing.
        split->setFieldValue(QStringLiteral("分成金额"), stored->fieldByName(QStringLiteral("分成金额")).asFloat());
        split->setFieldValue(QStringLiteral("说明"), field(stored, "分成说明"));
        split->post();
        remain = remain - p;
    }
    stored->close();
    split->first();
    split->enableControls();
    // Rows stored as whole percents may add up to more than 100.
    if (remain < deals::Percent())
        remain = deals::Percent();

    // Switches the unit, the price decimals and the end date, since checking the radio buttons
    // above did not run their handlers.
    setDealKind(sale);
    const bool registered = kind == kRegisteredCustomer;
    // The number box is open for a new customer and locked for other kinds, so that the number of
    // a registered customer is not typed over.
    ui->Edit1->setEnabled(kind == kNewCustomer);
    // The customer of a registered signing was chosen when it was signed.
    m_registeredCustomer = registered ? trimmed(ui->Edit1->text()) : QString();
    RemainPercent = remain;
    AddMode = false;
    ShowModal();
}

// ---------------------------------------------------------------- customer

void TqyxxForm::ComboBox1Change()
{
    // Goes straight to the picker. If Open returns false, m_registeredCustomer keeps its value, so
    // a first choice broken off leaves it empty and customerChecks refuses to save.
    if (ui->ComboBox1->currentText() == kRegisteredCustomer) {
        SpeedButton1Click();
        return;
    }
    ui->Edit1->setText(ui->Edit7->text());
    for (QLineEdit *box : {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit6})
        box->clear();
    ui->Edit1->setEnabled(true);
    // Forgets the picked customer, who would otherwise still satisfy the check and be marked as
    // signed if the same number came back into Edit1.
    m_registeredCustomer.clear();
}

void TqyxxForm::SpeedButton1Click()
{
    // The number is read back from Edit1 after the picker has run and is remembered, so that a
    // later change of the box can be told from a choice.
    if (xzkhForm->Open({ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit6}))
        m_registeredCustomer = trimmed(ui->Edit1->text());
}

// ---------------------------------------------------------------- deal and commission

void TqyxxForm::RadioButton1Click()
{
    setDealKind(true);
}

void TqyxxForm::RadioButton2Click()
{
    setDealKind(false);
}

// Leaving either commission box replaces the total: 1000 and 500.5 give "1500.50". If the text
// differs from the one shown, Edit11Change carries it on to the share total; an equal text emits
// no signal and stops the chain.
void TqyxxForm::Edit9Exit()
{
    emptyToZeroMoney(ui->Edit9);
    emptyToZeroMoney(ui->Edit10);
    ui->Edit11->setText(
        (deals::Decimal::fromText(ui->Edit9->text()) + deals::Decimal::fromText(ui->Edit10->text())).fixed2());
}

void TqyxxForm::Edit10Exit()
{
    Edit9Exit();
}

void TqyxxForm::setCommissionTotal()
{
    // Filling an empty Edit11 emits textChanged and runs this method once more from within. The
    // inner run finds the box filled, so it goes no deeper, and the outer one then sets the same
    // result again.
    emptyToZeroMoney(ui->Edit11);
    emptyToZeroMoney(ui->Edit12);
    // A total of 1500.50 at a rate of 40 gives "600.20".
    ui->Edit13->setText(deals::commissionShare(deals::Decimal::fromText(ui->Edit11->text()),
                                               deals::Decimal::fromText(ui->Edit12->text()))
                            .fixed2());
}

void TqyxxForm::Edit11Change()
{
    setCommissionTotal();
}

void TqyxxForm::Edit12Exit()
{
    setCommissionTotal();
}

void TqyxxForm::Edit13Change()
{
    ui->GroupBox3->setTitle(QStringLiteral("提成总额为[") + ui->Edit13->text() + QStringLiteral("元]由以下员工分享"));
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    // Before the split list is opened there are no shares to update, so just the title changes.
    if (!ds->active())
        return;
    SpreadShares(shareTotal());
    // SpreadShares returns to the row it found; a change of the total then moves the list to its
    // first share.
    ds->first();
}

deals::Decimal TqyxxForm::shareTotal() const
{
    // A blank box counts as 0, because fromText raises an error for a text that is no number and
    // this also runs while the box is being edited.
    const QString text = trimmed(ui->Edit13->text());
    return text.isEmpty() ? deals::Decimal() : deals::Decimal::fromText(text);
}

// Works from the percentages in the list, so a changed row must be posted before the call. A total
// of 0.05 split 50 and 50 gives 0.02 and 0.03: the first share's 2.5 cents go to the even cent and
// the last share takes the rest.
void TqyxxForm::SpreadShares(deals::Decimal total)
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    if (!ds->active())
        return;
    const int col = ds->fieldIndex(QStringLiteral("分成比例(%)"));
    std::vector<deals::Percent> percents;
    // The percentages are collected first because a share's amount depends on the others. Reading
    // by index does not move the cursor.
    for (int r = 0; r < ds->recordCount(); ++r)
        percents.push_back(deals::Percent::fromValue(ds->value(r, col).toDouble()));
    const std::vector<qint64> cents = deals::splitAmountsCents(percents, total);
    // Writing walks the cursor through the list, so the user's row is remembered and restored
    // afterwards.
    const int current = ds->recNo();
    ds->disableControls();
    int r = 0;
    // r keeps pace with the cursor, so that cents[r] goes to the row whose percentage was read at
    // r.
    for (ds->first(); !ds->eof(); ds->next(), ++r) {
        ds->edit();
        ds->setFieldValue(QStringLiteral("分成金额"), deals::centsValue(cents[size_t(r)]));
        ds->post();
    }
    if (current > 0)
        ds->setRecNo(current);
    ds->enableControls();
}

// ---------------------------------------------------------------- split list

void TqyxxForm::BitBtn1Click()
{
    // With nothing left the dialog still opens and offers 0; it refuses a share above that.
    fcxxForm->PrepareNewShare(ui->Edit13->text(), RemainPercent);
    fcxxForm->ShowModal();
}

void TqyxxForm::BitBtn2Click()
{
    // The current row is what gets edited, so a closed or empty list ends here. A double click in
    // the grid arrives here too.
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    if (!ds->active() || ds->isEmpty())
        return;
    fcxxForm->PrepareChangeShare(ui->Edit13->text());
    fcxxForm->ShowModal();
}

void TqyxxForm::BitBtn3Click()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpqytc;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!ui::ConfirmDelete())
        return;
    // Read before the delete, after which the current row is no longer this share.
    const deals::Percent p = deals::Percent::fromValue(ds->fieldByName(QStringLiteral("分成比例(%)")).asFloat());
    ds->deleteRecord();
    RemainPercent = RemainPercent + p;
    // The remaining shares may now add up to less than 100. The last one then gets its own rounded
    // part instead of the rest: a lone 60 of 100.00 is paid 60.00.
    SpreadShares(shareTotal());
}

// ---------------------------------------------------------------- save

bool TqyxxForm::customerChecks()
{
    // Shows the message, moves the focus and returns false, so that a failed check can leave the
    // method in one statement. The first failure ends the checks.
    const auto refuse = [](const char *text, QWidget *focus) {
        ui::showMessage(QString::fromUtf8(text), ui::MsgIcon::Error);
        focus->setFocus();
        return false;
    };
    if (trimmed(ui->Edit2->text()).isEmpty())
        return refuse("客户姓名不能为空！", ui->Edit2);
    // One of the two telephone numbers is enough.
    if (trimmed(ui->Edit3->text()).isEmpty() && trimmed(ui->Edit4->text()).isEmpty())
        return refuse("联系手机和联系电话不能都为空！", ui->Edit3);
    if (trimmed(ui->Edit6->text()).isEmpty())
        return refuse("联系地址不能为空！", ui->Edit6);
    // A registered customer is one chosen in the picker, never a typed number.
    if (ui->ComboBox1->currentText() == kRegisteredCustomer
        && (m_registeredCustomer.isEmpty() || m_registeredCustomer != trimmed(ui->Edit1->text())))
        return refuse("请选择已登记客户！", ui->ComboBox1);
    return true;
}

bool TqyxxForm::amountChecks()
{
    const auto refuse = [](const QString &text, QWidget *focus) {
        ui::showMessage(text, ui::MsgIcon::Error);
        focus->setFocus();
        return false;
    };
    // The order matters: the first three boxes count as money, and the checks after the loop take
    // values 1 and 2 as the commissions and value 4 as the rate.
    const std::pair<QLineEdit *, const char *> boxes[] = {{ui->Edit8, "交易价格"},  {ui->Edit9, "客户佣金"},
                                                          {ui->Edit10, "业主佣金"}, {ui->Edit11, "佣金总额"},
                                                          {ui->Edit12, "提成比例"}, {ui->Edit13, "提成总额"}};
    // Starts at 0, so a box skipped as empty takes part in the later checks as 0.
    deals::Decimal value[6];
    for (int i = 0; i < 6; ++i) {
        QLineEdit *box = boxes[i].first;
        if (box->text().isEmpty())
            continue;  // saved as 0
        // Called for its error alone, the result being dropped. It stands outside the try so that
        // a conversion error leaves the method, while a number out of range is caught below and
        // shown with the focus on its box.
        db::textToFloat(box->text());  // a text that is no number: the conversion's own box
        try {
            value[i] = deals::Decimal::fromText(box->text());
        } catch (const db::Error &e) {
            return refuse(e.message(), box);
        }
        if (value[i] < deals::Decimal())
            return refuse(QString::fromUtf8(boxes[i].second) + QStringLiteral("不能小于0！"), box);
        // The price box follows the chosen deal kind; the others are held to two decimals where
        // they count as money.
        const int decimals = i == 0 ? priceDecimals(ui->RadioButton1->isChecked()) : kMoneyDecimals;
        const bool money = i < 3;  // the boxes typed in 元 (or 万元)
        if (money && !ui::holdsAtMostDecimals(box->text(), decimals))
            return refuse(QString::fromUtf8(boxes[i].second)
                              + (decimals == kMoneyDecimals ? QStringLiteral("最多只能有两位小数！")
                                                            : QStringLiteral("最多只能有四位小数！")),
                          box);
    }
    // The totals the commissions make must be held as well.
    try {
        // The result is dropped; the call is there for its range error. 999999999999 and 1 each
        // pass as a box, but their sum has 13 digits before the point and is refused.
        deals::commissionShare(value[1] + value[2], value[4]);
    } catch (const db::Error &e) {
        return refuse(e.message(), ui->Edit9);
    }
    // The staff share no more than the whole commission.
    if (value[4] > deals::Decimal::fromMillionths(qint64(100) * 1000000))
        return refuse(QStringLiteral("提成比例不能大于100！"), ui->Edit12);
    // Rows loaded from a stored split have not passed through fcxxForm's test for negative
    // percentages, so they are tested here.
    db::Dataset *split = tolvanerDMForm->ADODS_tmpqytc;
    if (split->active()) {
        const int col = split->fieldIndex(QStringLiteral("分成比例(%)"));
        for (int r = 0; r < split->recordCount(); ++r)
            if (split->value(r, col).toDouble() < 0)
                return refuse(QStringLiteral("分成比例不能小于0！"), ui->DBGrid1);
    }
    return true;
}

void TqyxxForm::BitBtn4Click()
{
    // The customer is checked first, and the amounts are not looked at until the customer passes.
    // Both run before the question, so the user confirms input that can be converted.
    if (!customerChecks() || !amountChecks())
        return;
    if (ui::showMessage(QStringLiteral("确定签约保存吗？"), ui::MsgIcon::Question, ui::MsgButtons::OkCancel)
        != ui::MsgResult::Ok)
        return;
    // amountChecks lets empty boxes pass as 0, so they are filled before the conversions below.
    // Filling Edit11 or Edit13 also runs its change handler, which brings the split up to date
    // before it is copied.
    for (QLineEdit *box : {ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));

    // Every value converted, the number drawn and the shares read before
    // anything is written.
    const QDate today = db::Clock::today();
    const bool sale = ui->RadioButton1->isChecked();
    const QString kind = sale ? QStringLiteral("出售") : QStringLiteral("出租");
    const auto amount = [](QLineEdit *box) { return db::textToFloat(box->text()); };
    // One set of parameters for both statements. The contract number is missing here and is added
    // once it is known.
    QHash<QString, db::Value> p{
        {QStringLiteral("zs"), kind},
        {QStringLiteral("fybh"), ui->Label28->text()},
        {QStringLiteral("wymc"), ui->Label29->text()},
        {QStringLiteral("yzxm"), ui->Label30->text()},
        {QStringLiteral("khlx"), ui->ComboBox1->currentText()},
        {QStringLiteral("khbh"), trimmed(ui->Edit1->text())},
        {QStringLiteral("khxm"), trimmed(ui->Edit2->text())},
        {QStringLiteral("lxsj"), trimmed(ui->Edit3->text())},
        {QStringLiteral("lxdh"), trimmed(ui->Edit4->text())},
        {QStringLiteral("sfzh"), trimmed(ui->Edit5->text())},
        {QStringLiteral("lxdz"), trimmed(ui->Edit6->text())},
        {QStringLiteral("jyje"), amount(ui->Edit8)},
        {QStringLiteral("fkfs"), ui->ComboBox2->currentText()},
        {QStringLiteral("khyj"), amount(ui->Edit9)},
        {QStringLiteral("yzyj"), amount(ui->Edit10)},
        {QStringLiteral("yjze"), amount(ui->Edit11)},
        {QStringLiteral("tcbl"), amount(ui->Edit12)},
        {QStringLiteral("tcze"), amount(ui->Edit13)},
        {QStringLiteral("bz"), trimmed(ui->Edit14->text())},
        {QStringLiteral("zygw"), m_listing.agent},
        {QStringLiteral("wyyt"), m_listing.use},
        {QStringLiteral("mj"), m_listing.area},
        {QStringLiteral("qyrq"), today},
        {QStringLiteral("htdq"), sale ? today : ui->DateEdit1->Date()},
        {QStringLiteral("qyyf"), today.toString(QStringLiteral("yyyy-MM"))},
    };
    const bool adding = AddMode;
    QString contract = trimmed(ui->Edit7->text());
    if (adding) {
        // Drawn again: the number shown may belong to an earlier day.
        try {
            // Drawn for the same day that is stored as [签约日期], so the number and the date agree
            // even if midnight passes meanwhile.
            contract = deals::NextContractNumberFor(today);
        } catch (const deals::ContractNumbersExhausted &) {
            ui::showMessage(deals::ContractNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
            return;
        }
    }
    p.insert(QStringLiteral("htbh"), contract);
    const QString listing = ui->Label28->text();
    // A customer chosen in the picker is marked, whatever the list shows.
    const QString customer =
        m_registeredCustomer == trimmed(ui->Edit1->text()) ? m_registeredCustomer : QString();

    // The amounts are taken as the list shows them and are not computed again, so what is stored
    // is what the user saw.
    std::vector<Share> shares;
    db::Dataset *split = tolvanerDMForm->ADODS_tmpqytc;
    if (split->active()) {
        const auto col = [split](const char *name) { return split->fieldIndex(QString::fromUtf8(name)); };
        for (int r = 0; r < split->recordCount(); ++r)
            shares.push_back({split->value(r, col("员工编号")).toString(), split->value(r, col("说明")).toString(),
                              deals::Percent::fromValue(split->value(r, col("分成比例(%)")).toDouble()),
                              split->value(r, col("分成金额")).toDouble()});
    }
    const QString op = CurrentOperator;

    // The signing, the listing's and the customer's states and the shares:
    // all of them or none.
    db::Connection *conn = tolvanerDMForm->mainADOC;
    db::ChangeNotices *notices = conn->notices();
    {
        // An exception inside this block skips the commit and both close calls after it, so the
        // dialog stays open with its split list and the user can try again.
        db::Transaction tx(conn);
        if (adding) {
            conn->exec(kInsert, p);
            // The number of changed rows is tested: if the listing is gone, the error also takes
            // back the signing inserted just before.
            if (conn->exec(QStringLiteral("update [房源信息] set [当前状态]=:dqzt where [房源编号]=:fybh"),
                           {{QStringLiteral("dqzt"), QStringLiteral("已经成交")}, {QStringLiteral("fybh"), listing}})
                == 0)
                throw db::Error(QStringLiteral("没有找到房源") + listing + QStringLiteral("，签约没有保存！"));
            notices->added(db::Entity::Signing, contract);
            notices->modified(db::Entity::Listing, listing);
            notices->added(db::Entity::Commission, contract);
        } else {
            // No changed row means that the contract is no longer stored, and the shares are then
            // not touched.
            if (conn->exec(kUpdate, p) == 0)
                throw db::Error(QStringLiteral("没有找到合同") + contract + QStringLiteral("，签约没有保存！"));
            // The shares are replaced as a whole: the stored ones are removed here and the loop
            // below writes the list again, which covers added, changed and deleted shares alike.
            conn->exec(QStringLiteral("delete from [签约提成] where [合同编号]=:htbh"),
                       {{QStringLiteral("htbh"), contract}});
            notices->modified(db::Entity::Signing, contract);
            notices->modified(db::Entity::Commission, contract);
        }
        // Empty for a new customer, and also when Edit1 no longer holds the number picked, so that
        // no other customer is marked as signed.
        if (!customer.isEmpty()) {
            conn->exec(QStringLiteral("update [客户信息] set [当前状态]=:dqzt where [客户编号]=:khbh"),
                       {{QStringLiteral("dqzt"), QStringLiteral("已签约")}, {QStringLiteral("khbh"), customer}});
            notices->modified(db::Entity::Customer, customer);
        }
        // Each row repeats the whole deal's commission and share total beside its own part. The
        // percentage goes in as a fraction, 33.33 as 0.3333, which ChangeSigning turns back with
        // fromFraction.
        for (const Share &s : shares)
            conn->exec(kInsertShare, {{QStringLiteral("fybh"), listing},
                                      {QStringLiteral("ygbh"), s.employee},
                                      {QStringLiteral("htbh"), contract},
                                      {QStringLiteral("jylx"), kind},
                                      {QStringLiteral("cdyj"), p.value(QStringLiteral("yjze"))},
                                      {QStringLiteral("ztc"), p.value(QStringLiteral("tcze"))},
                                      {QStringLiteral("fcbl"), s.percent.storedFraction()},
                                      {QStringLiteral("fcje"), s.amount},
                                      {QStringLiteral("fcsm"), s.note},
                                      {QStringLiteral("tcsj"), db::Clock::now()},
                                      {QStringLiteral("czy"), op}});
        tx.commit();
    }
    split->close();
    close();
}

void TqyxxForm::BitBtn5Click()
{
    close();
}

void TqyxxForm::FormClose()
{
    // The rows themselves stay in the temporary table until prepareSplitList empties it at the
    // next opening.
    tolvanerDMForm->ADODS_tmpqytc->close();
}
