#include "fyxx.h"
#include "ui_fyxx.h"
#include "homepage.h"
#include "listingnumber.h"
#include "listingtexts.h"
#include "photo.h"
#include "picturefiles.h"
#include "admin/xzgw.h"
#include "admin/xzss.h"
#include "app/main.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <limits>

TfyxxForm *fyxxForm = nullptr;
std::function<void()> TfyxxForm::RefreshListingManager;

using listings::GeneralNumberText;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [房源信息] ([房源编号],[登记日期],[房产来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],[装修程度],[具体地址],[所处区域],[建成年份],[户型结构],[房型],[建筑面积],[楼层/层高],[基础设施],[配套设施],"
    "[出租],[出租价格],[出租说明],[出售],[出售价格(万元)],[出售说明],[房源信息],[业主姓名],[联系电话],[联系手机],[具体位置],[备注说明],[照片1],[照片2],[照片3],[照片4],[照片5],[层高],[楼层],[房间数量],[登记月份],[租售状态]) values(:fybh,:djrq,"
    ":fcly,:dqzt,:zygw,:wymc,:wyyt,:wylb,:zxcd,:jtdz,:scqy,:jcnf,:hxjg,:fx,:jzmj,:lccg,:jcss,:ptss,:cz,:czjg,:czsm,:cs,:csjg,:cssm,:fyxx,:yzxm,:lxdh,:lxsj,:jtwz,:bzsm,:zp1,:zp2,:zp3,:zp4,:zp5,:cg,:lc,:fjsl,:djyf,:zszt)");

const QString kUpdate = QStringLiteral(
    "update [房源信息] set [房产来源]=:fcly,[当前状态]=:dqzt,[置业顾问]=:zygw,[物业名称]=:wymc,[物业用途]=:wyyt,[物业类别]=:wylb,[装修程度]=:zxcd,[具体地址]=:jtdz,[所处区域]=:scqy,[建成年份]=:jcnf,[户型结构]=:hxjg,[房型]=:fx,"
    "[建筑面积]=:jzmj,[楼层/层高]=:lccg,[基础设施]=:jcss,[配套设施]=:ptss,[出租]=:cz,[出租价格]=:czjg,[出租说明]=:czsm,[出售]=:cs,[出售价格(万元)]=:csjg,[出售说明]=:cssm,[房源信息]=:fyxx,[业主姓名]=:yzxm,[联系电话]=:lxdh,"
    "[联系手机]=:lxsj,[具体位置]=:jtwz,[备注说明]=:bzsm,[照片1]=:zp1,[照片2]=:zp2,[照片3]=:zp3,[照片4]=:zp4,[照片5]=:zp5,[层高]=:cg,[楼层]=:lc,[房间数量]=:fjsl,[租售状态]=:zszt where [房源编号]=:fybh");

const QString kFollowUpFlags =
    QStringLiteral("update [房源跟进] set [出租]=:cz,[出售]=:cs where [房源编号]=:fybh");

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

void selectStored(QComboBox *combo, const QString &value)
{
    combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly));
}

} // namespace

TfyxxForm::TfyxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfyxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(792, 566);
    ui->Image1->setEmptyText(QStringLiteral("（图像预览）"));
    ui->Image1->clearPicture();

    for (QLineEdit *e : {ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit11, ui->Edit12})
        ui::installDigitKeyFilter(e);
    for (QLineEdit *e : {ui->Edit10, ui->Edit15, ui->Edit17})
        ui::installDecimalKeyFilter(e);
    for (QLineEdit *e : {ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11,
                         ui->Edit12, ui->Edit15, ui->Edit17})
        ui::installEmptyToZero(e);
    ui::installEnterAsTab(this);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TfyxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TfyxxForm::BitBtn2Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfyxxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TfyxxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TfyxxForm::SpeedButton3Click);
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &TfyxxForm::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &TfyxxForm::CheckBox2Click);
    ui::on(ui->Image1, &TPhotoImage::DblClick, this, &TfyxxForm::Image1DblClick);
    const struct {
        QToolButton *browse, *preview, *clear;
    } photoButtons[5] = {{ui->SpeedButton4, ui->SpeedButton5, ui->SpeedButton14},
                  {ui->SpeedButton6, ui->SpeedButton7, ui->SpeedButton15},
                  {ui->SpeedButton8, ui->SpeedButton9, ui->SpeedButton16},
                  {ui->SpeedButton10, ui->SpeedButton11, ui->SpeedButton17},
                  {ui->SpeedButton12, ui->SpeedButton13, ui->SpeedButton18}};
    for (int i = 0; i < 5; ++i) {
        const int slot = i + 1;
        connect(photoButtons[i].browse, &QToolButton::clicked, this, [this, slot] { ui::guarded([&] { BrowsePhoto(slot); }); });
        connect(photoButtons[i].preview, &QToolButton::clicked, this, [this, slot] { ui::guarded([&] { PreviewPhoto(slot); }); });
        connect(photoButtons[i].clear, &QToolButton::clicked, this, [this, slot] { ui::guarded([&] { ClearPhoto(slot); }); });
    }
    for (QLineEdit *e : {ui->Edit2, ui->Edit13, ui->Edit14})
        e->installEventFilter(this);
    setCancelButton(ui->BitBtn2);
}

TfyxxForm::~TfyxxForm()
{
    delete ui;
}

void TfyxxForm::FormCreate()
{
    AddMode = false;
    PhotoFile.clear();
    OpenMode = 0;
}

QLineEdit *TfyxxForm::PhotoBox(int slot) const
{
    QLineEdit *boxes[5] = {ui->Edit23, ui->Edit24, ui->Edit25, ui->Edit26, ui->Edit27};
    return slot >= 1 && slot <= 5 ? boxes[slot - 1] : nullptr;
}

bool TfyxxForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if ((dbl || click) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // A double click always opens the picker, a click only on an empty box.
        if (box && (dbl || trimmed(box->text()).isEmpty())) {
            void (TfyxxForm::*open)() = box == ui->Edit2    ? &TfyxxForm::SpeedButton1Click
                                        : box == ui->Edit13 ? &TfyxxForm::SpeedButton2Click
                                                            : &TfyxxForm::SpeedButton3Click;
            ui::guarded([&] { (this->*open)(); });
            return dbl;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- pickers

void TfyxxForm::SpeedButton1Click()
{
    xzgwForm->Open(ptListingAgent, ui->Edit2);
}

void TfyxxForm::SpeedButton2Click()
{
    xzssForm->Open(ptListingBasicFacilities, ui->Edit13, BasicFacilityItems());
}

void TfyxxForm::SpeedButton3Click()
{
    xzssForm->Open(ptListingFacilities, ui->Edit14, FacilityItems());
}

// ---------------------------------------------------------------- rent and sale

void TfyxxForm::setRentBoxes(bool on)
{
    ui->Edit15->setEnabled(on);
    ui->Edit16->setEnabled(on);
}

void TfyxxForm::setSaleBoxes(bool on)
{
    ui->Edit17->setEnabled(on);
    ui->Edit18->setEnabled(on);
}

void TfyxxForm::CheckBox1Click()
{
    const bool on = ui->CheckBox1->isChecked();
    setRentBoxes(on);
    if (!on)
        ui->Edit15->setText(QStringLiteral("0"));
}

void TfyxxForm::CheckBox2Click()
{
    const bool on = ui->CheckBox2->isChecked();
    setSaleBoxes(on);
    if (!on)
        ui->Edit17->setText(QStringLiteral("0"));
}

// ---------------------------------------------------------------- openers

void TfyxxForm::fillLookupLists()
{
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    ui::FillLookupCombo(list, ui->ComboBox1, QStringLiteral("房屋来源"));
    ui::FillLookupCombo(list, ui->ComboBox2, QStringLiteral("房源状态"));
    ui::FillLookupCombo(list, ui->ComboBox3, QStringLiteral("物业用途"));
    ui::FillLookupCombo(list, ui->ComboBox4, QStringLiteral("物业类别"));
    ui::FillLookupCombo(list, ui->ComboBox5, QStringLiteral("装修程度"));
    ui::FillLookupCombo(list, ui->ComboBox6, QStringLiteral("所处区域"));
    ui::FillLookupCombo(list, ui->ComboBox7, QStringLiteral("房屋类型"));
}

bool PrepareNewListing(int openMode)
{
    TfyxxForm *f = fyxxForm;
    Ui::TfyxxForm *u = f->ui;
    QString number;
    try {
        number = listings::NextListingNumber();
    } catch (const listings::ListingNumbersExhausted &) {
        ui::showMessage(listings::ListingNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
        return false;
    }
    f->fillLookupLists();
    u->Edit1->setText(number);
    for (QLineEdit *e : {u->Edit2, u->Edit3, u->Edit4, u->Edit13, u->Edit14, u->Edit19, u->Edit20,
                         u->Edit21, u->Edit22, u->Edit23, u->Edit24, u->Edit25, u->Edit26, u->Edit27})
        e->clear();
    u->Edit5->setText(QString::number(db::Clock::today().year()));
    for (QLineEdit *e : {u->Edit6, u->Edit7, u->Edit8, u->Edit9, u->Edit10, u->Edit11, u->Edit12,
                         u->Edit15, u->Edit17})
        e->setText(QStringLiteral("0"));
    u->Edit16->setText(QStringLiteral("出租不包括水电费用"));
    u->Edit18->setText(QStringLiteral("净价，买方负责税费"));
    u->Memo1->clear();
    u->Memo2->clear();
    for (QComboBox *c : {u->ComboBox1, u->ComboBox2, u->ComboBox3, u->ComboBox4, u->ComboBox5,
                         u->ComboBox6, u->ComboBox7})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    u->CheckBox1->setChecked(false);
    u->CheckBox2->setChecked(false);
    u->Image1->clearPicture();
    f->PhotoFile.clear();
    f->setRentBoxes(false);
    f->setSaleBoxes(false);
    f->OpenMode = openMode;
    u->BitBtn1->setVisible(true);
    u->PageControl1->setTabVisible(1, true);
    f->AddMode = true;
    u->PageControl1->setCurrentIndex(0);
    f->ShowModal();
    return true;
}

bool LoadListingIntoForm(db::Dataset *source, int openMode)
{
    if (!source->active() || source->isEmpty())
        return false;
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), source->fieldByName(QStringLiteral("房源编号")).asString());
    q->open();
    if (q->isEmpty())
        return false;
    q->first();
    const auto v = [q](const char *column) { return q->fieldByName(QString::fromUtf8(column)).value(); };
    const auto text = [&](const char *column) { return v(column).toString(); };
    const auto whole = [&](const char *column) { return QString::number(v(column).toInt()); };

    TfyxxForm *f = fyxxForm;
    Ui::TfyxxForm *u = f->ui;
    f->fillLookupLists();
    u->Edit1->setText(text("房源编号"));
    u->Edit2->setText(text("置业顾问"));
    u->Edit3->setText(text("物业名称"));
    u->Edit4->setText(text("具体地址"));
    u->Edit5->setText(whole("建成年份"));
    const auto parts = listings::SplitLayoutText(text("户型结构"));
    u->Edit6->setText(parts[0]);
    u->Edit7->setText(parts[1]);
    u->Edit8->setText(parts[2]);
    u->Edit9->setText(parts[3]);
    u->Edit10->setText(GeneralNumberText(db::Value(v("建筑面积").toDouble())));
    u->Edit11->setText(whole("层高"));
    u->Edit12->setText(whole("楼层"));
    u->Edit13->setText(text("基础设施"));
    u->Edit14->setText(text("配套设施"));
    u->Edit15->setText(GeneralNumberText(db::Value(v("出租价格").toDouble())));
    u->Edit17->setText(GeneralNumberText(db::Value(v("出售价格(万元)").toDouble())));
    u->Edit16->setText(text("出租说明"));
    u->Edit18->setText(text("出售说明"));
    u->Edit19->setText(text("业主姓名"));
    u->Edit20->setText(text("联系电话"));
    u->Edit21->setText(text("联系手机"));
    u->Edit22->setText(text("具体位置"));
    u->Edit23->setText(text("照片1"));
    u->Edit24->setText(text("照片2"));
    u->Edit25->setText(text("照片3"));
    u->Edit26->setText(text("照片4"));
    u->Edit27->setText(text("照片5"));
    u->Memo1->setPlainText(text("房源信息"));
    u->Memo2->setPlainText(text("备注说明"));
    selectStored(u->ComboBox1, text("房产来源"));
    selectStored(u->ComboBox2, text("当前状态"));
    selectStored(u->ComboBox3, text("物业用途"));
    selectStored(u->ComboBox4, text("物业类别"));
    selectStored(u->ComboBox5, text("装修程度"));
    selectStored(u->ComboBox6, text("所处区域"));
    selectStored(u->ComboBox7, text("房型"));
    const bool rent = v("出租").toBool();
    const bool sale = v("出售").toBool();
    // A change of tick runs the boxes' own behaviour.
    u->CheckBox1->setChecked(rent);
    u->CheckBox2->setChecked(sale);
    u->Image1->clearPicture();
    f->PhotoFile.clear();
    f->setRentBoxes(false);
    f->setSaleBoxes(false);
    if (rent)
        f->setRentBoxes(true);
    if (sale)
        f->setSaleBoxes(true);
    f->OpenMode = openMode;
    const bool editable = openMode != lfoViewOnly;
    u->BitBtn1->setVisible(editable);
    u->PageControl1->setTabVisible(1, editable);
    f->AddMode = false;
    u->PageControl1->setCurrentIndex(0);
    f->ShowModal();
    return true;
}

// ---------------------------------------------------------------- save

void TfyxxForm::BitBtn2Click()
{
    close();
}

void TfyxxForm::BitBtn1Click()
{
    Ui::TfyxxForm *u = ui;
    // Validation, in order; the first failure names its tab and box.
    struct Check {
        bool failed;
        const char *message;
        QWidget *tab;  // nullptr: the tabs stay as they are
        QWidget *focus;
    };
    const Check checks[] = {
        {trimmed(u->Edit2->text()).isEmpty(), "置业顾问不能为空！", nullptr, u->Edit2},
        {trimmed(u->Edit5->text()).isEmpty(), "建成年份不能为空！", u->TabSheet1, u->Edit5},
        {!u->CheckBox1->isChecked() && !u->CheckBox2->isChecked(), "必须选择出租出售类型！", u->TabSheet1,
         u->CheckBox1},
        {trimmed(u->Edit19->text()).isEmpty(), "业主姓名不能为空！", u->TabSheet2, u->Edit19},
        {trimmed(u->Edit20->text()).isEmpty() && trimmed(u->Edit21->text()).isEmpty(),
         "联系电话和联系手机不能都为空！", u->TabSheet2, u->Edit20},
        {trimmed(u->Edit22->text()).isEmpty(), "具体位置不能为空！", u->TabSheet2, u->Edit22},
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

    for (QLineEdit *e : {u->Edit5, u->Edit6, u->Edit7, u->Edit8, u->Edit9, u->Edit10, u->Edit11,
                         u->Edit12, u->Edit15, u->Edit17}) {
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    }

    // Every value converted before anything is written.
    const QDate today = db::Clock::today();
    QHash<QString, db::Value> p;
    const auto txt = [&](const char *name, const QString &s) { p.insert(QString::fromLatin1(name), trimmed(s)); };
    txt("fcly", u->ComboBox1->currentText());
    txt("dqzt", u->ComboBox2->currentText());
    txt("zygw", u->Edit2->text());
    txt("wymc", u->Edit3->text());
    txt("wyyt", u->ComboBox3->currentText());
    txt("wylb", u->ComboBox4->currentText());
    txt("zxcd", u->ComboBox5->currentText());
    txt("jtdz", u->Edit4->text());
    txt("scqy", u->ComboBox6->currentText());
    p.insert(QStringLiteral("jcnf"), boxInt(u->Edit5));
    p.insert(QStringLiteral("hxjg"),
             listings::LayoutText(u->Edit6->text(), u->Edit7->text(), u->Edit8->text(), u->Edit9->text()));
    txt("fx", u->ComboBox7->currentText());
    p.insert(QStringLiteral("jzmj"), boxFloat(u->Edit10));
    p.insert(QStringLiteral("lccg"), listings::FloorText(trimmed(u->Edit12->text()), trimmed(u->Edit11->text())));
    txt("jcss", u->Edit13->text());
    txt("ptss", u->Edit14->text());
    const bool rent = u->CheckBox1->isChecked();
    const bool sale = u->CheckBox2->isChecked();
    p.insert(QStringLiteral("cz"), rent);
    p.insert(QStringLiteral("czjg"), boxFloat(u->Edit15));
    txt("czsm", u->Edit16->text());
    p.insert(QStringLiteral("cs"), sale);
    p.insert(QStringLiteral("csjg"), boxFloat(u->Edit17));
    txt("cssm", u->Edit18->text());
    txt("fyxx", u->Memo1->toPlainText());
    txt("yzxm", u->Edit19->text());
    txt("lxdh", u->Edit20->text());
    txt("lxsj", u->Edit21->text());
    txt("jtwz", u->Edit22->text());
    txt("bzsm", u->Memo2->toPlainText());
    txt("zp1", u->Edit23->text());
    txt("zp2", u->Edit24->text());
    txt("zp3", u->Edit25->text());
    txt("zp4", u->Edit26->text());
    txt("zp5", u->Edit27->text());
    p.insert(QStringLiteral("cg"), boxInt(u->Edit11));
    p.insert(QStringLiteral("lc"), boxInt(u->Edit12));
    p.insert(QStringLiteral("fjsl"), boxInt(u->Edit6));
    p.insert(QStringLiteral("zszt"), listings::RentSaleState(rent, sale));

    // The row and, after an edit, the follow-up flags: one transaction.
    TtolvanerDMForm *dm = tolvanerDMForm;
    db::Dataset *q = dm->ADOQ_change;
    QString number = trimmed(u->Edit1->text());
    {
        db::Transaction tx(dm->mainADOC);
        q->close();
        if (AddMode) {
            try {
                number = listings::NextListingNumberFor(today);
            } catch (const listings::ListingNumbersExhausted &) {
                ui::showMessage(listings::ListingNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
                return;
            }
            p.insert(QStringLiteral("fybh"), number);
            p.insert(QStringLiteral("djrq"), today);
            p.insert(QStringLiteral("djyf"), listings::RegistrationMonth(today));
            q->setCommandText(kInsert);
        } else {
            p.insert(QStringLiteral("fybh"), number);
            q->setCommandText(kUpdate);
        }
        for (const QString &name : q->paramNames()) {
            if (!p.contains(name))
                throw db::Error(QStringLiteral("Parameter '%1' not bound").arg(name));
            q->setParam(name, p.value(name));
        }
        q->execSql();
        if (!AddMode) {
            q->setCommandText(kFollowUpFlags);
            q->setParam(QStringLiteral("cz"), rent);
            q->setParam(QStringLiteral("cs"), sale);
            q->setParam(QStringLiteral("fybh"), number);
            q->execSql();
        }
        tx.commit();
    }
    // Written: from here on the window holds a stored listing.
    AddMode = false;
    u->Edit1->setText(number);

    if (OpenMode == lfoListingManager && RefreshListingManager)
        RefreshListingManager();
    if (mainForm && mainForm->homePage)
        mainForm->homePage->RefreshHomePage();
    close();
}

// ---------------------------------------------------------------- photos

bool TfyxxForm::loadPreview(const QString &path)
{
    QImage image;
    QString error;
    if (!listings::LoadPictureFile(path, &image, &error)) {
        ui::showErrorBox(error, this);
        return false;
    }
    ui->Image1->setPicture(image);
    return true;
}

void TfyxxForm::BrowsePhoto(int slot)
{
    const QString path = ui::seam().openFileName(this, QStringLiteral("打开"), QStringLiteral("我的文档"),
                                                 listings::PictureDialogFilter());
    if (path.isEmpty())
        return;
    PhotoBox(slot)->setText(path);
    if (loadPreview(path))
        PhotoFile = path;
}

void TfyxxForm::PreviewPhoto(int slot)
{
    const QString path = PhotoBox(slot)->text();
    if (path.isEmpty()) {
        ui::showMessage(QStringLiteral("请选择图片路径！"), ui::MsgIcon::Exclamation);
        return;
    }
    if (!QFileInfo::exists(path)) {
        ui::showMessage(QStringLiteral("图片路径不存在！"), ui::MsgIcon::Exclamation);
        return;
    }
    PhotoFile = path;
    loadPreview(path);
}

void TfyxxForm::ClearPhoto(int slot)
{
    QLineEdit *box = PhotoBox(slot);
    if (PhotoFile == box->text()) {
        ui->Image1->clearPicture();
        PhotoFile.clear();
    }
    box->clear();
}

void TfyxxForm::Image1DblClick()
{
    if (PhotoFile.isEmpty() || !QFileInfo::exists(PhotoFile)) {
        ui::showMessage(QStringLiteral("该房产图片不存在！"), ui::MsgIcon::Exclamation);
        return;
    }
    QImage image;
    QString error;
    if (!listings::LoadPictureFile(PhotoFile, &image, &error)) {
        ui::showErrorBox(error, this);
        return;
    }
    photoForm->Image1->setPicture(image);
    const int w = image.width();
    const int h = image.height();
    photoForm->resize(w, h);
    const QWidget *main = mainForm ? static_cast<QWidget *>(mainForm) : nullptr;
    const int mw = main ? main->width() : 0;
    const int mh = main ? main->height() : 0;
    photoForm->move(w > mw ? 0 : (mw - w) / 2, h > mh ? 0 : (mh - h) / 2);
    photoForm->ShowModal();
}
