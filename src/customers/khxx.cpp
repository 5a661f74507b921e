#include "khxx.h"
#include "ui_khxx.h"
#include "customermatching.h"
#include "customernumber.h"
#include "admin/xzgw.h"
#include "admin/xzss.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "listings/listingtexts.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"
#include <QEvent>
#include <QMouseEvent>
#include <limits>

TkhxxForm *khxxForm = nullptr;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [客户信息] ([客户编号],[登记日期],[客户来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],[装修程度],[具体地址],[所处区域],[房屋类型],[房间数量],[需求面积],[建成年份],[基础设施],[配套设施],"
    "[求租],[求租价格],[求租说明],[求购],[求购价格(万元)],[求购说明],[客户信息],[客户姓名],[联系电话],[联系手机],[联系地址],[备注说明],[求租价格1],[求租价格2],[求购价格1],[求购价格2],[建成年份1],[建成年份2],"
    "[房间数量1],[房间数量2],[建筑面积1],[建筑面积2],[登记月份],[租购状态]) values(:khbh,:djrq,:khly,:dqzt,:zygw,:wymc,:wyyt,:wylb,:zxcd,:jtdz,:scqy,:fwlx,:fjsl,:xqmj,:jcnf,:jcss,:ptss,"
    ":qz,:qzjg,:qzsm,:qg,:qgjg,:qgsm,:khxx,:khxm,:lxdh,:lxsj,:lxdz,:bzsm,:qzjg1,:qzjg2,:qgjg1,:qgjg2,:jcnf1,:jcnf2,:fjsl1,:fjsl2,:jzmj1,:jzmj2,:djyf,:zgzt)");

const QString kUpdate = QStringLiteral(
    "update [客户信息] set [客户来源]=:khly,[当前状态]=:dqzt,[置业顾问]=:zygw,[物业名称]=:wymc,[物业用途]=:wyyt,[物业类别]=:wylb,[装修程度]=:zxcd,[具体地址]=:jtdz,[所处区域]=:scqy,[房屋类型]=:fwlx,"
    "[房间数量]=:fjsl,[需求面积]=:xqmj,[建成年份]=:jcnf,[基础设施]=:jcss,[配套设施]=:ptss,[求租]=:qz,[求租价格]=:qzjg,[求租说明]=:qzsm,[求购]=:qg,[求购价格(万元)]=:qgjg,[求购说明]=:qgsm,"
    "[客户信息]=:khxx,[客户姓名]=:khxm,[联系电话]=:lxdh,[联系手机]=:lxsj,[联系地址]=:lxdz,[备注说明]=:bzsm,[求租价格1]=:qzjg1,[求租价格2]=:qzjg2,[求购价格1]=:qgjg1,[求购价格2]=:qgjg2,"
    "[建成年份1]=:jcnf1,[建成年份2]=:jcnf2,[房间数量1]=:fjsl1,[房间数量2]=:fjsl2,[建筑面积1]=:jzmj1,[建筑面积2]=:jzmj2,[租购状态]=:zgzt where [客户编号]=:khbh");

const QString kFollowUpFlags =
    QStringLiteral("update [房源跟进] set [出租]=:cz,[出售]=:cs where [客户编号]=:khbh");

QString trimmed(const QString &s) { return ui::trimBlanks(s); }

// A box's whole number as a 32-bit integer (the save's conversion).
qint32 boxInt(const QLineEdit *box)
{
    const qint64 v = db::textToInt(box->text());
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw db::Error(QStringLiteral("'%1' is not a valid integer value").arg(box->text()));
    return qint32(v);
}

double boxFloat(const QLineEdit *box) { return db::textToFloat(box->text()); }

// "low-high" from two boxes.
QString rangeText(const QLineEdit *low, const QLineEdit *high)
{
    return trimmed(low->text()) + QLatin1Char('-') + trimmed(high->text());
}

// Selects the stored value; one the list no longer holds is added to it, so
// that it shows and is saved unchanged.
void selectStored(QComboBox *combo, const QString &value)
{
    int i = combo->findText(value, Qt::MatchExactly);
    if (i < 0 && !value.isEmpty()) {
        combo->addItem(value);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

} // namespace

TkhxxForm::TkhxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(760, 520);

    for (QLineEdit *e : {ui->Edit5, ui->Edit6, ui->Edit9, ui->Edit10})
        ui::installDigitKeyFilter(e);
    for (QLineEdit *e : {ui->Edit7, ui->Edit8, ui->Edit13, ui->Edit14, ui->Edit16, ui->Edit17})
        ui::installDecimalKeyFilter(e);
    for (QLineEdit *e : {ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit13,
                         ui->Edit14, ui->Edit16, ui->Edit17})
        ui::installEmptyToZero(e);
    ui::installEnterAsTab(this);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TkhxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TkhxxForm::BitBtn2Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TkhxxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TkhxxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TkhxxForm::SpeedButton3Click);
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &TkhxxForm::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &TkhxxForm::CheckBox2Click);
    for (QLineEdit *e : {ui->Edit2, ui->Edit11, ui->Edit12})
        e->installEventFilter(this);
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

bool TkhxxForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if ((dbl || click) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // A double click always opens the picker, a click only on an empty box.
        if (box && (dbl || trimmed(box->text()).isEmpty())) {
            void (TkhxxForm::*open)() = box == ui->Edit2    ? &TkhxxForm::SpeedButton1Click
                                        : box == ui->Edit11 ? &TkhxxForm::SpeedButton2Click
                                                            : &TkhxxForm::SpeedButton3Click;
            ui::guarded([&] { (this->*open)(); });
            return dbl;
        }
    }
    return ui::Form::eventFilter(watched, event);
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
    for (QLineEdit *e : {ui->Edit13, ui->Edit14, ui->Edit15})
        e->setEnabled(on);
}

void TkhxxForm::setBuyBoxes(bool on)
{
    for (QLineEdit *e : {ui->Edit16, ui->Edit17, ui->Edit18})
        e->setEnabled(on);
}

void TkhxxForm::CheckBox1Click()
{
    const bool on = ui->CheckBox1->isChecked();
    setRentBoxes(on);
    if (!on) {
        ui->Edit13->setText(QStringLiteral("0"));
        ui->Edit14->setText(QStringLiteral("0"));
    }
}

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
    u->PageControl1->setTabVisible(1, true);
    AddMode = true;
    u->PageControl1->setCurrentIndex(0);
    return true;
}

bool TkhxxForm::PrepareForLaunch()
{
    return prepareNew(cfoOther);
}

bool TkhxxForm::PrepareNewCustomer(int openMode)
{
    if (!prepareNew(openMode))
        return false;
    ShowModal();
    return true;
}

bool TkhxxForm::load(const QString &number, CustomerForm form)
{
    fillLookupLists();
    if (!customers::OpenCustomerRow(number))
        return false;
    db::Dataset *q = tolvanerDMForm->ADOQ_khbhxx;
    const auto v = [q](const char *column) { return q->fieldByName(QString::fromUtf8(column)).value(); };
    const auto text = [&](const char *column) { return v(column).toString(); };
    const auto whole = [&](const char *column) { return QString::number(v(column).toInt()); };
    const auto decimal = [&](const char *column) {
        return listings::GeneralNumberText(db::Value(v(column).toDouble()));
    };
    const bool view = form == CustomerForm::View;

    Ui::TkhxxForm *u = ui;
    u->Edit1->setText(text("客户编号"));
    u->Edit2->setText(text("置业顾问"));
    u->Edit3->setText(text("物业名称"));
    u->Edit4->setText(text("具体地址"));
    u->Edit5->setText(whole("房间数量1"));
    u->Edit6->setText(whole("房间数量2"));
    u->Edit7->setText(decimal("建筑面积1"));
    u->Edit8->setText(decimal("建筑面积2"));
    u->Edit9->setText(whole("建成年份1"));
    u->Edit10->setText(whole("建成年份2"));
    u->Edit11->setText(text("基础设施"));
    u->Edit12->setText(text("配套设施"));
    u->Edit13->setText(decimal("求租价格1"));
    u->Edit14->setText(decimal("求租价格2"));
    u->Edit15->setText(text("求租说明"));
    u->Edit16->setText(decimal("求购价格1"));
    u->Edit17->setText(decimal("求购价格2"));
    u->Edit18->setText(text("求购说明"));
    u->Memo1->setPlainText(text("客户信息"));
    // A view never holds the contact data: its tab is hidden.
    for (QLineEdit *e : {u->Edit19, u->Edit20, u->Edit21, u->Edit22})
        e->clear();
    u->Memo2->clear();
    if (!view) {
        u->Edit19->setText(text("客户姓名"));
        u->Edit20->setText(text("联系电话"));
        u->Edit21->setText(text("联系手机"));
        u->Edit22->setText(text("联系地址"));
        u->Memo2->setPlainText(text("备注说明"));
    }
    selectStored(u->ComboBox1, text("客户来源"));
    selectStored(u->ComboBox2, text("当前状态"));
    selectStored(u->ComboBox3, text("物业用途"));
    selectStored(u->ComboBox4, text("物业类别"));
    selectStored(u->ComboBox5, text("装修程度"));
    selectStored(u->ComboBox6, text("所处区域"));
    selectStored(u->ComboBox7, text("房屋类型"));
    const bool rent = v("求租").toBool();
    const bool buy = v("求购").toBool();
    // A change of tick runs the boxes' own behaviour.
    u->CheckBox1->setChecked(rent);
    u->CheckBox2->setChecked(buy);
    setRentBoxes(rent);
    setBuyBoxes(buy);
    OpenMode = view ? cfoOther : cfoCustomerManager;
    u->BitBtn1->setVisible(!view);
    u->PageControl1->setTabVisible(1, !view);
    AddMode = false;
    u->PageControl1->setCurrentIndex(0);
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
    Ui::TkhxxForm *u = ui;
    // Validation, in order; the first failure names its tab and box.
    struct Check {
        bool failed;
        const char *message;
        QWidget *tab;  // nullptr: the tabs stay as they are
        QWidget *focus;
    };
    const Check checks[] = {
        {trimmed(u->Edit2->text()).isEmpty(), "置业顾问不能为空！", nullptr, u->Edit2},
        {!u->CheckBox1->isChecked() && !u->CheckBox2->isChecked(), "必须选择求租求购类型！", u->TabSheet1,
         u->CheckBox1},
        {trimmed(u->Edit19->text()).isEmpty(), "客户姓名不能为空！", u->TabSheet2, u->Edit19},
        {trimmed(u->Edit20->text()).isEmpty() && trimmed(u->Edit21->text()).isEmpty(),
         "联系电话和联系手机不能都为空！", u->TabSheet2, u->Edit20},
        {trimmed(u->Edit22->text()).isEmpty(), "联系地址不能为空！", u->TabSheet2, u->Edit22},
    };
    for (const Check &c : checks) {
        if (!c.failed)
            continue;
        ui::showMessage(QString::fromUtf8(c.message), ui::MsgIcon::Error);
        if (c.tab)
            u->PageControl1->setCurrentWidget(c.tab);
        c.focus->setFocus();
        return;
    }

    for (QLineEdit *e : {u->Edit5, u->Edit6, u->Edit7, u->Edit8, u->Edit9, u->Edit10, u->Edit13, u->Edit14,
                         u->Edit16, u->Edit17}) {
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    }

    // Every value converted before anything is written.
    const QDate today = db::Clock::today();
    const bool rent = u->CheckBox1->isChecked();
    const bool buy = u->CheckBox2->isChecked();
    QHash<QString, db::Value> p;
    const auto txt = [&](const char *name, const QString &s) { p.insert(QString::fromLatin1(name), trimmed(s)); };
    txt("khly", u->ComboBox1->currentText());
    txt("dqzt", u->ComboBox2->currentText());
    txt("zygw", u->Edit2->text());
    txt("wymc", u->Edit3->text());
    txt("wyyt", u->ComboBox3->currentText());
    txt("wylb", u->ComboBox4->currentText());
    txt("zxcd", u->ComboBox5->currentText());
    txt("jtdz", u->Edit4->text());
    txt("scqy", u->ComboBox6->currentText());
    txt("fwlx", u->ComboBox7->currentText());
    p.insert(QStringLiteral("fjsl"), rangeText(u->Edit5, u->Edit6));
    p.insert(QStringLiteral("xqmj"), rangeText(u->Edit7, u->Edit8));
    p.insert(QStringLiteral("jcnf"), rangeText(u->Edit9, u->Edit10));
    txt("jcss", u->Edit11->text());
    txt("ptss", u->Edit12->text());
    p.insert(QStringLiteral("qz"), rent);
    p.insert(QStringLiteral("qzjg"), rangeText(u->Edit13, u->Edit14));
    txt("qzsm", u->Edit15->text());
    p.insert(QStringLiteral("qg"), buy);
    p.insert(QStringLiteral("qgjg"), rangeText(u->Edit16, u->Edit17));
    txt("qgsm", u->Edit18->text());
    txt("khxx", u->Memo1->toPlainText());
    txt("khxm", u->Edit19->text());
    txt("lxdh", u->Edit20->text());
    txt("lxsj", u->Edit21->text());
    txt("lxdz", u->Edit22->text());
    txt("bzsm", u->Memo2->toPlainText());
    p.insert(QStringLiteral("qzjg1"), boxFloat(u->Edit13));
    p.insert(QStringLiteral("qzjg2"), boxFloat(u->Edit14));
    p.insert(QStringLiteral("qgjg1"), boxFloat(u->Edit16));
    p.insert(QStringLiteral("qgjg2"), boxFloat(u->Edit17));
    p.insert(QStringLiteral("jcnf1"), boxInt(u->Edit9));
    p.insert(QStringLiteral("jcnf2"), boxInt(u->Edit10));
    p.insert(QStringLiteral("fjsl1"), boxInt(u->Edit5));
    p.insert(QStringLiteral("fjsl2"), boxInt(u->Edit6));
    p.insert(QStringLiteral("jzmj1"), boxFloat(u->Edit7));
    p.insert(QStringLiteral("jzmj2"), boxFloat(u->Edit8));
    p.insert(QStringLiteral("zgzt"), rent && buy ? QStringLiteral("租购") : rent ? QStringLiteral("求租")
                                                                               : QStringLiteral("求购"));

    db::Connection *conn = tolvanerDMForm->mainADOC;
    QString number = trimmed(u->Edit1->text());
    const bool adding = AddMode;
    QString sql = kUpdate;
    if (adding) {
        // Drawn again: the number shown may belong to an earlier day.
        try {
            number = customers::NextCustomerNumberFor(today);
        } catch (const customers::CustomerNumbersExhausted &) {
            ui::showMessage(customers::CustomerNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
            return;
        }
        p.insert(QStringLiteral("djrq"), today);
        p.insert(QStringLiteral("djyf"), listings::RegistrationMonth(today));
        sql = kInsert;
    }
    p.insert(QStringLiteral("khbh"), number);

    // The row and, after an edit, the follow-up flags: one transaction.
    {
        db::Transaction tx(conn);
        conn->exec(sql, p);
        if (!adding)
            conn->exec(kFollowUpFlags, {{QStringLiteral("cz"), rent}, {QStringLiteral("cs"), buy},
                                        {QStringLiteral("khbh"), number}});
        tx.commit();
    }
    // Written: from here on the window holds a stored customer.
    AddMode = false;
    u->Edit1->setText(number);

    // The views that show customers follow the notice.
    db::ChangeNotices *notices = conn->notices();
    if (adding)
        notices->added(db::Entity::Customer, number);
    else
        notices->modified(db::Entity::Customer, number);
    close();
}
