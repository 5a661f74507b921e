#include "khxx.h"
#include "ui_khxx.h"
#include "customermatching.h"
#include "customernumber.h"
#include "admin/xzgw.h"
#include "ui/picker.h"
#include "admin/xzss.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "listings/listingtexts.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/tabpages.h"
#include "ui/sharedroutines.h"

ui::Instance<TkhxxForm> khxxForm;

namespace {

// The values are matched to the columns by position, so a new column needs its parameter at the
// same place in the second list.
const QString kInsert = QStringLiteral(
    "insert into [客户信息] ([客户编号],[登记日期],[客户来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],[装修程度],[具体地址],[所处区域],[房屋类型],[房间数量],[需求面积],[建成年份],[基础设施],[配套设施],"
    "[求租],[求租价格],[求租说明],[求购],[求购价格(万元)],[求购说明],[客户信息],[客户姓名],[联系电话],[联系手机],[联系地址],[备注说明],[求租价格1],[求租价格2],[求购价格1],[求购价格2],[建成年份1],[建成年份2],"
    "[房间数量1],[房间数量2],[建筑面积1],[建筑面积2],[登记月份],[租购状态]) values(:khbh,:djrq,:khly,:dqzt,:zygw,:wymc,:wyyt,:wylb,:zxcd,:jtdz,:scqy,:fwlx,:fjsl,:xqmj,:jcnf,:jcss,:ptss,"
    ":qz,:qzjg,:qzsm,:qg,:qgjg,:qgsm,:khxx,:khxm,:lxdh,:lxsj,:lxdz,:bzsm,:qzjg1,:qzjg2,:qgjg1,:qgjg2,:jcnf1,:jcnf2,:fjsl1,:fjsl2,:jzmj1,:jzmj2,:djyf,:zgzt)");

// Leaves 登记日期 and 登记月份 out, so an edit keeps the day of registration. The parameter khbh only
// selects the row here.
const QString kUpdate = QStringLiteral(
    "update [客户信息] set [客户来源]=:khly,[当前状态]=:dqzt,[置业顾问]=:zygw,[物业名称]=:wymc,[物业用途]=:wyyt,[物业类别]=:wylb,[装修程度]=:zxcd,[具体地址]=:jtdz,[所处区域]=:scqy,[房屋类型]=:fwlx,"
    "[房间数量]=:fjsl,[需求面积]=:xqmj,[建成年份]=:jcnf,[基础设施]=:jcss,[配套设施]=:ptss,[求租]=:qz,[求租价格]=:qzjg,[求租说明]=:qzsm,[求购]=:qg,[求购价格(万元)]=:qgjg,[求购说明]=:qgsm,"
    "[客户信息]=:khxx,[客户姓名]=:khxm,[联系电话]=:lxdh,[联系手机]=:lxsj,[联系地址]=:lxdz,[备注说明]=:bzsm,[求租价格1]=:qzjg1,[求租价格2]=:qzjg2,[求购价格1]=:qgjg1,[求购价格2]=:qgjg2,"
    "[建成年份1]=:jcnf1,[建成年份2]=:jcnf2,[房间数量1]=:fjsl1,[房间数量2]=:fjsl2,[建筑面积1]=:jzmj1,[建筑面积2]=:jzmj2,[租购状态]=:zgzt where [客户编号]=:khbh");

// Carries the customer's two wishes over to his follow-up rows, keyed by the same number.
const QString kFollowUpFlags =
    QStringLiteral("update [房源跟进] set [出租]=:cz,[出售]=:cs where [客户编号]=:khbh");

QString trimmed(const QString &s) { return ui::trimBlanks(s); }

// "low-high" from two boxes.
QString rangeText(const QLineEdit *low, const QLineEdit *high)
{
    // Boxes holding 0 and 3 give 0-3. The blanks around either number are dropped, and no check is
    // made that the low end is below the high one.
    return trimmed(low->text()) + QLatin1Char('-') + trimmed(high->text());
}

} // namespace

TkhxxForm::TkhxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(760, 520);

    // The record, in column order; the validation runs in this order.
    using ui::Bind;
    // One row names the control, its column, its SQL parameter and its kind; a message makes the
    // field required. A second control after the message is the alternative that also satisfies
    // it, as with the two wishes or phone and mobile. Edit1 has no parameter because BitBtn1Click
    // supplies khbh itself. A parameter name here must match the one in kInsert and kUpdate.
    m_binding = ui::RecordBinding({
        {ui->Edit1, "客户编号", nullptr, Bind::Trimmed},
        {ui->ComboBox1, "客户来源", "khly", Bind::KeptPick},
        {ui->ComboBox2, "当前状态", "dqzt", Bind::KeptPick},
        {ui->Edit2, "置业顾问", "zygw", Bind::Trimmed, "置业顾问不能为空！"},
        {ui->Edit3, "物业名称", "wymc", Bind::Trimmed},
        {ui->ComboBox3, "物业用途", "wyyt", Bind::KeptPick},
        {ui->ComboBox4, "物业类别", "wylb", Bind::KeptPick},
        {ui->ComboBox5, "装修程度", "zxcd", Bind::KeptPick},
        {ui->Edit4, "具体地址", "jtdz", Bind::Trimmed},
        {ui->ComboBox6, "所处区域", "scqy", Bind::KeptPick},
        {ui->ComboBox7, "房屋类型", "fwlx", Bind::KeptPick},
        {ui->Edit11, "基础设施", "jcss", Bind::Trimmed},
        {ui->Edit12, "配套设施", "ptss", Bind::Trimmed},
        {ui->CheckBox1, "求租", "qz", Bind::Check, "必须选择求租求购类型！", ui->CheckBox2, ui->TabSheet1},
        {ui->Edit15, "求租说明", "qzsm", Bind::Trimmed},
        {ui->CheckBox2, "求购", "qg", Bind::Check},
        {ui->Edit18, "求购说明", "qgsm", Bind::Trimmed},
        {ui->Memo1, "客户信息", "khxx", Bind::Memo},
        {ui->Edit19, "客户姓名", "khxm", Bind::Trimmed, "客户姓名不能为空！"},
        {ui->Edit20, "联系电话", "lxdh", Bind::Trimmed, "联系电话和联系手机不能都为空！", ui->Edit21},
        {ui->Edit21, "联系手机", "lxsj", Bind::Trimmed},
        {ui->Edit22, "联系地址", "lxdz", Bind::Trimmed, "联系地址不能为空！"},
        {ui->Memo2, "备注说明", "bzsm", Bind::Memo},
        {ui->Edit13, "求租价格1", "qzjg1", Bind::Decimal},
        {ui->Edit14, "求租价格2", "qzjg2", Bind::Decimal},
        {ui->Edit16, "求购价格1", "qgjg1", Bind::Decimal},
        {ui->Edit17, "求购价格2", "qgjg2", Bind::Decimal},
        {ui->Edit9, "建成年份1", "jcnf1", Bind::WholeNumber},
        {ui->Edit10, "建成年份2", "jcnf2", Bind::WholeNumber},
        {ui->Edit5, "房间数量1", "fjsl1", Bind::WholeNumber},
        {ui->Edit6, "房间数量2", "fjsl2", Bind::WholeNumber},
        {ui->Edit7, "建筑面积1", "jzmj1", Bind::Decimal},
        {ui->Edit8, "建筑面积2", "jzmj2", Bind::Decimal},
    });
    m_binding.installNumberRoutines();
    ui::installEnterAsTab(this);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TkhxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TkhxxForm::BitBtn2Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TkhxxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TkhxxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TkhxxForm::SpeedButton3Click);
    // The signal toggled also fires when code changes the tick, but not when setChecked leaves it
    // as it was. That is why prepareNew and load set the boxes' enabled state themselves as well.
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &TkhxxForm::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &TkhxxForm::CheckBox2Click);
    // The pickers open from the boxes through the same handlers as their buttons, so both ways
    // behave alike.
    ui::installPickerOpener(ui->Edit2, [this] { SpeedButton1Click(); });
    ui::installPickerOpener(ui->Edit11, [this] { SpeedButton2Click(); });
    ui::installPickerOpener(ui->Edit12, [this] { SpeedButton3Click(); });
    setCancelButton(ui->BitBtn2);
}

TkhxxForm::~TkhxxForm()
{
    delete ui;
}

void TkhxxForm::FormCreate()
{
    AddMode = false;
    OpenMode = 0;
}

// ---------------------------------------------------------------- pickers

void TkhxxForm::SpeedButton1Click()
{
    xzgwForm->Open(ptCustomerAgent, ui->Edit2);
}

void TkhxxForm::SpeedButton2Click()
{
    xzssForm->Open(ptCustomerBasicFacilities, ui->Edit11, BasicFacilityItems());
}

void TkhxxForm::SpeedButton3Click()
{
    xzssForm->Open(ptCustomerFacilities, ui->Edit12, FacilityItems());
}

// ---------------------------------------------------------------- wishes

void TkhxxForm::setRentBoxes(bool on)
{
    // Two prices and the note; CheckBox1 governs them.
    for (QLineEdit *e : {ui->Edit13, ui->Edit14, ui->Edit15})
        e->setEnabled(on);
}

void TkhxxForm::setBuyBoxes(bool on)
{
    for (QLineEdit *e : {ui->Edit16, ui->Edit17, ui->Edit18})
        e->setEnabled(on);
}

// Dropping the wish to rent sets both prices to 0, so the saved range becomes 0-0 and no old price
// stays behind. The note in Edit15 is only disabled and keeps its text.
void TkhxxForm::CheckBox1Click()
{
    const bool on = ui->CheckBox1->isChecked();
    setRentBoxes(on);
    if (!on) {
        ui->Edit13->setText(QStringLiteral("0"));
        ui->Edit14->setText(QStringLiteral("0"));
    }
}

// The same rule for buying: the prices in Edit16 and Edit17 go to 0, the note in Edit18 stays.
void TkhxxForm::CheckBox2Click()
{
    const bool on = ui->CheckBox2->isChecked();
    setBuyBoxes(on);
    if (!on) {
        ui->Edit16->setText(QStringLiteral("0"));
        ui->Edit17->setText(QStringLiteral("0"));
    }
}

// ---------------------------------------------------------------- openers

void TkhxxForm::fillLookupLists()
{
    // The lookups share one dataset and run one after the other. The first two lists get no "any"
    // entry, so their entry 0, which prepareNew selects, is a real value from the lookup.
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    const QString any = QString::fromUtf8(ui::kFirstItemAny);
    ui::FillLookupCombo(list, ui->ComboBox1, QStringLiteral("房屋来源"));
    ui::FillLookupCombo(list, ui->ComboBox2, QStringLiteral("客户状态"));
    ui::FillLookupCombo(list, ui->ComboBox3, QStringLiteral("物业用途"), any);
    ui::FillLookupCombo(list, ui->ComboBox4, QStringLiteral("物业类别"), any);
    ui::FillLookupCombo(list, ui->ComboBox5, QStringLiteral("装修程度"), any);
    ui::FillLookupCombo(list, ui->ComboBox6, QStringLiteral("所处区域"), any);
    ui::FillLookupCombo(list, ui->ComboBox7, QStringLiteral("房屋类型"), any);
}

bool TkhxxForm::prepareNew(int openMode)
{
    QString number;
    try {
        number = customers::NextCustomerNumber();
    } catch (const customers::CustomerNumbersExhausted &) {
        ui::showMessage(customers::CustomerNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
        return false;
    }
    Ui::TkhxxForm *u = ui;
    fillLookupLists();
    u->Edit1->setText(number);
    for (QLineEdit *e : {u->Edit2, u->Edit3, u->Edit4, u->Edit11, u->Edit12, u->Edit15, u->Edit18, u->Edit19,
                         u->Edit20, u->Edit21, u->Edit22})
        e->clear();
    u->Memo1->clear();
    u->Memo2->clear();
    u->Edit5->setText(QStringLiteral("0"));
    u->Edit6->setText(QStringLiteral("3"));
    u->Edit7->setText(QStringLiteral("0"));
    u->Edit8->setText(QStringLiteral("200"));
    u->Edit9->setText(QStringLiteral("2000"));
    u->Edit10->setText(QString::number(db::Clock::today().year()));
    for (QLineEdit *e : {u->Edit13, u->Edit14, u->Edit16, u->Edit17})
        e->setText(QStringLiteral("0"));
    for (QComboBox *c : {u->ComboBox1, u->ComboBox2, u->ComboBox3, u->ComboBox4, u->ComboBox5, u->ComboBox6,
                         u->ComboBox7})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    u->CheckBox1->setChecked(false);
    u->CheckBox2->setChecked(false);
    setRentBoxes(false);
    setBuyBoxes(false);
    OpenMode = openMode;
    u->BitBtn1->setVisible(true);
    ui::SetSecretPageShown(u->PageControl1, 1, true);
    AddMode = true;
    u->PageControl1->setCurrentIndex(0);
    return true;
}

bool TkhxxForm::PrepareForLaunch()
{
    // Only prepares; the launcher does the modal show.
    return prepareNew(cfoOther);
}

bool TkhxxForm::PrepareNewCustomer(int openMode)
{
    if (!prepareNew(openMode))
        return false;
    // Returns once the window closes, so the true below says that it was shown, not that anything
    // was saved.
    ShowModal();
    return true;
}

bool TkhxxForm::load(const QString &number, CustomerForm form)
{
    fillLookupLists();
    if (!customers::OpenCustomerRow(number))
        return false;
    db::Dataset *q = tolvanerDMForm->ADOQ_khbhxx;
    const bool view = form == CustomerForm::View;
    // Boxes, then lists, then ticks (a change of tick runs its behaviour); a
    // view's contact page is never loaded.
    m_binding.load(q, view ? ui->PageControl1->widget(1) : nullptr);
    setRentBoxes(ui->CheckBox1->isChecked());
    setBuyBoxes(ui->CheckBox2->isChecked());
    OpenMode = view ? cfoOther : cfoCustomerManager;
    ui->BitBtn1->setVisible(!view);
    // A view never holds the contact data: its page is emptied and hidden.
    ui::SetSecretPageShown(ui->PageControl1, 1, !view);
    AddMode = false;
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

bool TkhxxForm::LoadCustomerIntoForm(const QString &number, CustomerForm form)
{
    if (!load(number, form))
        return false;
    ShowModal();
    return true;
}

bool TkhxxForm::ViewMatchedCustomer()
{
    // The current row gives only the number; the customer himself is read fresh by load.
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    if (!ds->active() || ds->isEmpty())
        return false;
    return LoadCustomerIntoForm(ds->fieldByName(QStringLiteral("客户编号")).asString(), CustomerForm::View);
}

// ---------------------------------------------------------------- save

void TkhxxForm::BitBtn2Click()
{
    close();
}

void TkhxxForm::BitBtn1Click()
{
    // A failed check ends the save with the window open and nothing written.
    if (!m_binding.validate())
        return;
    // Has to come before the values are collected, since params and rangeText both read the
    // numbers after it.
    m_binding.emptyNumbersToZero();

    // Every value converted before anything is written.
    Ui::TkhxxForm *u = ui;
    // Taken once, so the number, the date and the month of a new customer agree even if midnight
    // passes during the save.
    const QDate today = db::Clock::today();
    const bool rent = u->CheckBox1->isChecked();
    const bool buy = u->CheckBox2->isChecked();
    QHash<QString, db::Value> p = m_binding.params();
    // These five texts repeat the paired number columns in readable form: 80 and 120 in Edit7 and
    // Edit8 are stored as 80-120 next to the two numbers.
    p.insert(QStringLiteral("fjsl"), rangeText(u->Edit5, u->Edit6));
    p.insert(QStringLiteral("xqmj"), rangeText(u->Edit7, u->Edit8));
    p.insert(QStringLiteral("jcnf"), rangeText(u->Edit9, u->Edit10));
    p.insert(QStringLiteral("qzjg"), rangeText(u->Edit13, u->Edit14));
    p.insert(QStringLiteral("qgjg"), rangeText(u->Edit16, u->Edit17));
    // Both ticks give 租购, the first alone 求租. The last case means buying only, because validation
    // has already asked for at least one tick.
    p.insert(QStringLiteral("zgzt"), rent && buy ? QStringLiteral("租购") : rent ? QStringLiteral("求租")
                                                                               : QStringLiteral("求购"));

    db::Connection *conn = tolvanerDMForm->mainADOC;
    QString number = trimmed(u->Edit1->text());
    // Kept in a local because AddMode is cleared after the commit, while the choice of notice
    // below still depends on it.
    const bool adding = AddMode;
    QString sql = kUpdate;
    if (adding) {
        // Drawn again: the number shown may belong to an earlier day.
        try {
            number = customers::NextCustomerNumberFor(today);
        } catch (const customers::CustomerNumbersExhausted &) {
            ui::showMessage(customers::CustomerNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
            // Leaves AddMode set and the entries in place, with nothing written.
            return;
        }
        p.insert(QStringLiteral("djrq"), today);
        p.insert(QStringLiteral("djyf"), listings::RegistrationMonth(today));
        sql = kInsert;
    }
    // Serves as the new key in the insert and as the row selector in the update.
    p.insert(QStringLiteral("khbh"), number);

    // The row and, after an edit, the follow-up flags: one transaction.
    {
        db::Transaction tx(conn);
        // Checks the statement's parameters against the collected values before it runs, so a name
        // missing from the binding shows up before the write.
        ui::RecordBinding::requireParams(sql, p);
        conn->exec(sql, p);
        // Skipped for a new customer, whose number has only just been drawn.
        if (!adding)
            conn->exec(kFollowUpFlags, {{QStringLiteral("cz"), rent}, {QStringLiteral("cs"), buy},
                                        {QStringLiteral("khbh"), number}});
        // Reached only when neither statement has thrown, so the customer and his follow-up flags
        // change together.
        tx.commit();
    }
    // Written: from here on the window holds a stored customer.
    AddMode = false;
    // The stored number can differ from the one shown while typing.
    u->Edit1->setText(number);

    // The views that show customers follow the notice.
    db::ChangeNotices *notices = conn->notices();
    // Sent after the commit, so a listener that reads the table again, as customer management
    // does, finds the saved row.
    if (adding)
        notices->added(db::Entity::Customer, number);
    else
        notices->modified(db::Entity::Customer, number);
    close();
}
