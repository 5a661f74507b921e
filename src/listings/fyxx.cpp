/*
 * Fills, checks and stores a single listing, whether new, edited or just looked at. An opener puts
 * the boxes, OpenMode and AddMode in place before the modal show, and the save reads those two
 * fields to choose between insert and update and to decide which window to refresh. m_binding ties
 * most boxes to their columns and statement parameters; layout, floor text, rent/sale state,
 * number and registration date are worked out here instead. The photo handlers share PhotoFile,
 * the path behind the preview, which the enlarged view reads its picture from.
 */
#include "fyxx.h"
#include "ui_fyxx.h"
#include "fygl.h"
#include "listingnumber.h"
#include "listingtexts.h"
#include "photo.h"
#include "picturefiles.h"
#include "admin/xzgw.h"
#include "ui/picker.h"
#include "admin/xzss.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/tabpages.h"
#include "ui/sharedroutines.h"
#include <QFileInfo>

ui::Instance<TfyxxForm> fyxxForm;

namespace {

// Parameter names here must match the binding's parameter names in the constructor plus the ones
// BitBtn1Click adds itself: hxjg, lccg, zszt, fybh, djrq and djyf. A new column needs its place in
// the column list and in the values, and a source in one of those two.
const QString kInsert = QStringLiteral(
    "insert into [房源信息] ([房源编号],[登记日期],[房产来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],[装修程度],[具体地址],[所处区域],[建成年份],[户型结构],[房型],[建筑面积],[楼层/层高],[基础设施],[配套设施],"
    "[出租],[出租价格],[出租说明],[出售],[出售价格(万元)],[出售说明],[房源信息],[业主姓名],[联系电话],[联系手机],[具体位置],[备注说明],[照片1],[照片2],[照片3],[照片4],[照片5],[层高],[楼层],[房间数量],[登记月份],[租售状态]) values(:fybh,:djrq,"
    ":fcly,:dqzt,:zygw,:wymc,:wyyt,:wylb,:zxcd,:jtdz,:scqy,:jcnf,:hxjg,:fx,:jzmj,:lccg,:jcss,:ptss,:cz,:czjg,:czsm,:cs,:csjg,:cssm,:fyxx,:yzxm,:lxdh,:lxsj,:jtwz,:bzsm,:zp1,:zp2,:zp3,:zp4,:zp5,:cg,:lc,:fjsl,:djyf,:zszt)");

// Number, registration date and registration month are not in the set list, so an edit keeps the
// values given when the listing was added. The number serves just as the key in the where clause.
const QString kUpdate = QStringLiteral(
    "update [房源信息] set [房产来源]=:fcly,[当前状态]=:dqzt,[置业顾问]=:zygw,[物业名称]=:wymc,[物业用途]=:wyyt,[物业类别]=:wylb,[装修程度]=:zxcd,[具体地址]=:jtdz,[所处区域]=:scqy,[建成年份]=:jcnf,[户型结构]=:hxjg,[房型]=:fx,"
    "[建筑面积]=:jzmj,[楼层/层高]=:lccg,[基础设施]=:jcss,[配套设施]=:ptss,[出租]=:cz,[出租价格]=:czjg,[出租说明]=:czsm,[出售]=:cs,[出售价格(万元)]=:csjg,[出售说明]=:cssm,[房源信息]=:fyxx,[业主姓名]=:yzxm,[联系电话]=:lxdh,"
    "[联系手机]=:lxsj,[具体位置]=:jtwz,[备注说明]=:bzsm,[照片1]=:zp1,[照片2]=:zp2,[照片3]=:zp3,[照片4]=:zp4,[照片5]=:zp5,[层高]=:cg,[楼层]=:lc,[房间数量]=:fjsl,[租售状态]=:zszt where [房源编号]=:fybh");

// Matches on the listing number alone, so every follow-up row of the listing takes the same two
// flags.
const QString kFollowUpFlags =
    QStringLiteral("update [房源跟进] set [出租]=:cz,[出售]=:cs where [房源编号]=:fybh");

QString trimmed(const QString &s) { return ui::trimBlanks(s); }

} // namespace

TfyxxForm::TfyxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TfyxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(792, 566);
    ui->Image1->setEmptyText(QStringLiteral("（图像预览）"));
    ui->Image1->clearPicture();

    // The record, in column order; the validation runs in this order.
    using ui::Bind;
    // An entry names the box, its column, its statement parameter and how the text is treated,
    // then optionally the message for a missing value. Edit1 has no parameter because the save
    // supplies fybh itself, which for a new listing may differ from the number on show. Where a
    // second widget follows the message, as with CheckBox1 and CheckBox2 or Edit20 and Edit21, the
    // message asks for one of the two, not for both.
    m_binding = ui::RecordBinding({
        {ui->Edit1, "房源编号", nullptr, Bind::Trimmed},
        {ui->ComboBox1, "房产来源", "fcly", Bind::KeptPick},
        {ui->ComboBox2, "当前状态", "dqzt", Bind::KeptPick},
        {ui->Edit2, "置业顾问", "zygw", Bind::Trimmed, "置业顾问不能为空！"},
        {ui->Edit3, "物业名称", "wymc", Bind::Trimmed},
        {ui->ComboBox3, "物业用途", "wyyt", Bind::KeptPick},
        {ui->ComboBox4, "物业类别", "wylb", Bind::KeptPick},
        {ui->ComboBox5, "装修程度", "zxcd", Bind::KeptPick},
        {ui->Edit4, "具体地址", "jtdz", Bind::Trimmed},
        {ui->ComboBox6, "所处区域", "scqy", Bind::KeptPick},
        {ui->Edit5, "建成年份", "jcnf", Bind::WholeNumber, "建成年份不能为空！"},
        // 户型结构: split and joined by the window; 室 is also [房间数量].
        {ui->Edit6, nullptr, "fjsl", Bind::WholeNumber},
        {ui->Edit7, nullptr, nullptr, Bind::WholeNumber},
        {ui->Edit8, nullptr, nullptr, Bind::WholeNumber},
        {ui->Edit9, nullptr, nullptr, Bind::WholeNumber},
        {ui->ComboBox7, "房型", "fx", Bind::KeptPick},
        {ui->Edit10, "建筑面积", "jzmj", Bind::Decimal},
        {ui->Edit11, "层高", "cg", Bind::WholeNumber},
        {ui->Edit12, "楼层", "lc", Bind::WholeNumber},
        {ui->Edit13, "基础设施", "jcss", Bind::Trimmed},
        {ui->Edit14, "配套设施", "ptss", Bind::Trimmed},
        {ui->CheckBox1, "出租", "cz", Bind::Check, "必须选择出租出售类型！", ui->CheckBox2,
         ui->TabSheet1},
        {ui->Edit15, "出租价格", "czjg", Bind::Decimal},
        {ui->Edit16, "出租说明", "czsm", Bind::Trimmed},
        {ui->CheckBox2, "出售", "cs", Bind::Check},
        {ui->Edit17, "出售价格(万元)", "csjg", Bind::Decimal},
        {ui->Edit18, "出售说明", "cssm", Bind::Trimmed},
        {ui->Memo1, "房源信息", "fyxx", Bind::Memo},
        {ui->Edit19, "业主姓名", "yzxm", Bind::Trimmed, "业主姓名不能为空！"},
        {ui->Edit20, "联系电话", "lxdh", Bind::Trimmed, "联系电话和联系手机不能都为空！", ui->Edit21},
        {ui->Edit21, "联系手机", "lxsj", Bind::Trimmed},
        {ui->Edit22, "具体位置", "jtwz", Bind::Trimmed, "具体位置不能为空！"},
        {ui->Memo2, "备注说明", "bzsm", Bind::Memo},
        {ui->Edit23, "照片1", "zp1", Bind::Trimmed},
        {ui->Edit24, "照片2", "zp2", Bind::Trimmed},
        {ui->Edit25, "照片3", "zp3", Bind::Trimmed},
        {ui->Edit26, "照片4", "zp4", Bind::Trimmed},
        {ui->Edit27, "照片5", "zp5", Bind::Trimmed},
    });
    // Works on the entries just assigned, so it has to come after the binding is built.
    m_binding.installNumberRoutines();
    ui::installEnterAsTab(this);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TfyxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TfyxxForm::BitBtn2Click);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TfyxxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TfyxxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TfyxxForm::SpeedButton3Click);
    // toggled also fires when code changes a tick, so loading or resetting the window runs these
    // handlers as well as a user's click does. It stays silent when the tick is set to the value
    // it already has, which is why the openers set the price boxes themselves.
    ui::on(ui->CheckBox1, &QCheckBox::toggled, this, &TfyxxForm::CheckBox1Click);
    ui::on(ui->CheckBox2, &QCheckBox::toggled, this, &TfyxxForm::CheckBox2Click);
    ui::on(ui->Image1, &TPhotoImage::DblClick, this, &TfyxxForm::Image1DblClick);
    // Row i holds the three buttons of photo slot i + 1; the third row, for example, serves slot 3
    // and so Edit25.
    const struct {
        QToolButton *browse, *preview, *clear;
    } photoButtons[5] = {{ui->SpeedButton4, ui->SpeedButton5, ui->SpeedButton14},
                  {ui->SpeedButton6, ui->SpeedButton7, ui->SpeedButton15},
                  {ui->SpeedButton8, ui->SpeedButton9, ui->SpeedButton16},
                  {ui->SpeedButton10, ui->SpeedButton11, ui->SpeedButton17},
                  {ui->SpeedButton12, ui->SpeedButton13, ui->SpeedButton18}};
    for (int i = 0; i < 5; ++i) {
        const int slot = i + 1;
        // The clicked signal carries no slot number, so each lambda keeps its own copy of slot.
        // Capturing it by reference would leave a dangling reference once the loop body ends.
        connect(photoButtons[i].browse, &QToolButton::clicked, this, [this, slot] { ui::guarded([&] { BrowsePhoto(slot); }); });
        connect(photoButtons[i].preview, &QToolButton::clicked, this, [this, slot] { ui::guarded([&] { PreviewPhoto(slot); }); });
        connect(photoButtons[i].clear, &QToolButton::clicked, this, [this, slot] { ui::guarded([&] { ClearPhoto(slot); }); });
    }
    ui::installPickerOpener(ui->Edit2, [this] { SpeedButton1Click(); });
    ui::installPickerOpener(ui->Edit13, [this] { SpeedButton2Click(); });
    ui::installPickerOpener(ui->Edit14, [this] { SpeedButton3Click(); });
}

TfyxxForm::~TfyxxForm()
{
    delete ui;
}

void TfyxxForm::FormCreate()
{
    // OpenMode 0 matches none of the ListingFormOpener values; the openers set a real one before
    // the window is shown.
    AddMode = false;
    PhotoFile.clear();
    OpenMode = 0;
}

// Slots count from 1 while the array counts from 0: slot 1 gives Edit23 and slot 5 gives Edit27.
// Other numbers give nullptr, which the photo handlers do not test for, so they must be called
// with 1 to 5.
QLineEdit *TfyxxForm::PhotoBox(int slot) const
{
    QLineEdit *boxes[5] = {ui->Edit23, ui->Edit24, ui->Edit25, ui->Edit26, ui->Edit27};
    return slot >= 1 && slot <= 5 ? boxes[slot - 1] : nullptr;
}

// ---------------------------------------------------------------- pickers

void TfyxxForm::SpeedButton1Click()
{
    xzgwForm->Open(ptListingAgent, ui->Edit2);
}

// Unlike the agent picker, the two facility pickers are also handed the list of items to offer.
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

// Unticking sets the price to 0 and disables both rent boxes, but the terms text stays. With 1500
// entered, unticking and ticking again gives an enabled box holding 0, not 1500. CheckBox2Click
// does the same for the sale price.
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
    // The seven lists are read one after the other through this one shared dataset.
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    ui::FillLookupCombo(list, ui->ComboBox1, QStringLiteral("房屋来源"));
    ui::FillLookupCombo(list, ui->ComboBox2, QStringLiteral("房源状态"));
    ui::FillLookupCombo(list, ui->ComboBox3, QStringLiteral("物业用途"));
    ui::FillLookupCombo(list, ui->ComboBox4, QStringLiteral("物业类别"));
    ui::FillLookupCombo(list, ui->ComboBox5, QStringLiteral("装修程度"));
    ui::FillLookupCombo(list, ui->ComboBox6, QStringLiteral("所处区域"));
    ui::FillLookupCombo(list, ui->ComboBox7, QStringLiteral("房屋类型"));
}

// Takes a number first, so that running out of numbers leaves the window untouched, then resets
// every box and shows the window. True comes back after the window has closed, whether or not the
// listing was saved.
bool TfyxxForm::PrepareNewListing(int openMode)
{
    QString number;
    try {
        // The number is for display and is not reserved. The save asks for one again, so a listing
        // stored in the meantime does not lead to a duplicate.
        number = listings::NextListingNumber();
    } catch (const listings::ListingNumbersExhausted &) {
        ui::showMessage(listings::ListingNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
        return false;
    }
    fillLookupLists();
    ui->Edit1->setText(number);
    for (QLineEdit *e : {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit13, ui->Edit14, ui->Edit19, ui->Edit20,
                         ui->Edit21, ui->Edit22, ui->Edit23, ui->Edit24, ui->Edit25, ui->Edit26, ui->Edit27})
        e->clear();
    // The year starts at the current one, taken from db::Clock, while the other numbers start at
    // 0.
    ui->Edit5->setText(QString::number(db::Clock::today().year()));
    for (QLineEdit *e : {ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11, ui->Edit12,
                         ui->Edit15, ui->Edit17})
        e->setText(QStringLiteral("0"));
    ui->Edit16->setText(QStringLiteral("出租不包括水电费用"));
    ui->Edit18->setText(QStringLiteral("净价，买方负责税费"));
    ui->Memo1->clear();
    ui->Memo2->clear();
    // The first item is preselected; an empty lookup list gets -1, meaning no selection, since
    // index 0 would not exist.
    for (QComboBox *c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox5,
                         ui->ComboBox6, ui->ComboBox7})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);
    ui->Image1->clearPicture();
    PhotoFile.clear();
    // Needed besides the unticking above: when both boxes were already unticked no toggled signal
    // comes, and the price boxes would keep whatever state they had.
    setRentBoxes(false);
    setSaleBoxes(false);
    // Mode, button, tab and AddMode must be in place before ShowModal, because that call does not
    // return until the window closes.
    OpenMode = openMode;
    ui->BitBtn1->setVisible(true);
    ui::SetSecretPageShown(ui->PageControl1, 1, true);
    AddMode = true;
    ui->PageControl1->setCurrentIndex(0);
    ShowModal();
    return true;
}

// Uses the source row for its listing number alone and reads the full record afresh, so the
// caller's list may be out of date or lack columns. Each check that returns false comes before the
// first box is changed.
bool TfyxxForm::LoadListingIntoForm(db::Dataset *source, int openMode)
{
    if (!source->active() || source->isEmpty())
        return false;
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    // The query is closed before its parameter changes and then opened, so that it runs with the
    // new number and not the previous one.
    q->close();
    q->setParam(QStringLiteral("fybh"), source->fieldByName(QStringLiteral("房源编号")).asString());
    q->open();
    if (q->isEmpty())
        return false;
    q->first();

    // The lists come before the values: refilling them after the load would replace the items the
    // loaded picks refer to.
    fillLookupLists();
    // Boxes, then lists, then ticks (a change of tick runs its behaviour); a
    // view's owner page is never loaded.
    const bool editable = openMode != lfoViewOnly;
    m_binding.load(q, editable ? nullptr : ui->PageControl1->widget(1));
    // One stored text feeds four boxes, in the order Edit6 to Edit9. The save joins them in the
    // same order through LayoutText, so the two calls must stay in step.
    const auto parts = listings::SplitLayoutText(q->fieldByName(QStringLiteral("户型结构")).asString());
    ui->Edit6->setText(parts[0]);
    ui->Edit7->setText(parts[1]);
    ui->Edit8->setText(parts[2]);
    ui->Edit9->setText(parts[3]);
    ui->Image1->clearPicture();
    PhotoFile.clear();
    // Both pairs are first disabled and then enabled according to the loaded ticks. The toggle
    // handlers cannot be relied on here: if the previous listing was for rent and this one is too,
    // the tick does not change and no signal comes.
    setRentBoxes(false);
    setSaleBoxes(false);
    if (ui->CheckBox1->isChecked())
        setRentBoxes(true);
    if (ui->CheckBox2->isChecked())
        setSaleBoxes(true);
    OpenMode = openMode;
    ui->BitBtn1->setVisible(editable);
    // A view never holds the owner's data: its page is emptied and hidden.
    ui::SetSecretPageShown(ui->PageControl1, 1, editable);
    AddMode = false;
    ui->PageControl1->setCurrentIndex(0);
    ShowModal();
    return true;
}

// The free functions let other windows, such as the home page, open this one without handling
// fyxxForm themselves.
bool PrepareNewListing(int openMode)
{
    return fyxxForm->PrepareNewListing(openMode);
}

bool LoadListingIntoForm(db::Dataset *source, int openMode)
{
    return fyxxForm->LoadListingIntoForm(source, openMode);
}

// ---------------------------------------------------------------- save

void TfyxxForm::BitBtn2Click()
{
    close();
}

// Runs in a fixed order: validate, collect the values, write in one transaction, refresh the
// opener, notify the other views, close. A failed validation or used-up numbers leave the window
// open with its entries.
void TfyxxForm::BitBtn1Click()
{
    if (!m_binding.validate())
        return;
    // Comes after the validation on purpose. Done earlier, an empty 建成年份 would already be 0 and
    // its message for a missing value could not appear.
    m_binding.emptyNumbersToZero();

    // Every value converted before anything is written.
    QHash<QString, db::Value> p = m_binding.params();
    const bool rent = ui->CheckBox1->isChecked();
    const bool sale = ui->CheckBox2->isChecked();
    // These three values have no entry of their own in the binding: the layout joins four boxes,
    // the floor text joins two with 楼层 before 层高, and the state follows from the two ticks.
    p.insert(QStringLiteral("hxjg"),
             listings::LayoutText(ui->Edit6->text(), ui->Edit7->text(), ui->Edit8->text(), ui->Edit9->text()));
    p.insert(QStringLiteral("lccg"), listings::FloorText(trimmed(ui->Edit12->text()), trimmed(ui->Edit11->text())));
    p.insert(QStringLiteral("zszt"), listings::RentSaleState(rent, sale));

    // The row and, after an edit, the follow-up flags: one transaction.
    db::Connection *conn = tolvanerDMForm->mainADOC;
    // Read once, so that number, registration date and registration month agree even if midnight
    // passes during the save.
    const QDate today = db::Clock::today();
    QString number = trimmed(ui->Edit1->text());
    // Carries the outcome out of the transaction's block, so that the message box opens after the
    // transaction has ended and does not hold it open while the user reads.
    bool exhausted = false;
    {
        db::Transaction tx(conn);
        if (AddMode) {
            try {
                // The final number is drawn inside the transaction that inserts the row and
                // replaces the one shown when the window opened.
                number = listings::NextListingNumberFor(today);
            } catch (const listings::ListingNumbersExhausted &) {
                exhausted = true;
            }
            if (!exhausted) {
                p.insert(QStringLiteral("fybh"), number);
                p.insert(QStringLiteral("djrq"), today);
                p.insert(QStringLiteral("djyf"), listings::RegistrationMonth(today));
                // The parameters are checked against the statement before it is run; the update
                // below does the same.
                ui::RecordBinding::requireParams(kInsert, p);
                conn->exec(kInsert, p);
            }
        } else {
            p.insert(QStringLiteral("fybh"), number);
            ui::RecordBinding::requireParams(kUpdate, p);
            conn->exec(kUpdate, p);
            // Follow-up rows carry their own copy of the rent and sale flags, so an edit has to
            // write both tables. An insert skips this step.
            conn->exec(kFollowUpFlags, {{QStringLiteral("cz"), rent},
                                        {QStringLiteral("cs"), sale},
                                        {QStringLiteral("fybh"), number}});
        }
        if (!exhausted)
            tx.commit();
    }
    if (exhausted) {
        ui::showMessage(listings::ListingNumbersExhaustedMessage(), ui::MsgIcon::Exclamation);
        return;
    }
    // Written: from here on the window holds a stored listing.
    const bool added = AddMode;
    // Matters when the window stays open below: another save must then update this row, not insert
    // a second one. Edit1 takes the final number for the same reason, since the update reads its
    // key from there.
    AddMode = false;
    ui->Edit1->setText(number);

    // Listing management first, then every view of listings (the home page
    // last refills the matched customers).
    const bool found = OpenMode != lfoListingManager || fyglForm->RefreshAfterListingSave();
    // Sent even if listing management could not find the row again, because the listing is stored
    // either way. The home page listens to these notices and reloads itself.
    db::ChangeNotices *notices = conn->notices();
    if (added)
        notices->added(db::Entity::Listing, number);
    else
        notices->modified(db::Entity::Listing, number);
    // With an opener other than listing management, found is true without any refresh and the
    // window closes. It stays open when listing management reports that the listing cannot be
    // found.
    if (!found)
        return;
    close();
}

// ---------------------------------------------------------------- photos

bool TfyxxForm::loadPreview(const QString &path)
{
    QImage image;
    QString error;
    // On failure the error is shown and the picture already in the preview stays.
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
    // An empty path means the dialog was cancelled; box and preview keep what they had.
    if (path.isEmpty())
        return;
    PhotoBox(slot)->setText(path);
    // PhotoFile follows the preview: if the chosen file cannot be read, it goes on naming the
    // picture still on show.
    if (loadPreview(path))
        PhotoFile = path;
}

void TfyxxForm::PreviewPhoto(int slot)
{
    const QString path = PhotoBox(slot)->text();
    // Tested before the existence check, which an empty path would fail too, giving the message
    // for a missing file instead of the one asking for a path.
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
    // Empties the preview just when it belongs to this slot's path: with slot 1 on show, clearing
    // slot 2 leaves the picture alone. The comparison needs the old text, so the box is cleared
    // last. Nothing is deleted on disk.
    if (PhotoFile == box->text()) {
        ui->Image1->clearPicture();
        PhotoFile.clear();
    }
    box->clear();
}

void TfyxxForm::Image1DblClick()
{
    // The file is checked again because it may have been moved or removed since it was previewed.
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
    photoForm->setPicture(image);
    const int w = image.width();
    const int h = image.height();
    // The window takes the picture's size in pixels, one to one.
    photoForm->resize(w, h);
    const QWidget *main = ui::mainWindow();
    const int mw = main ? main->width() : 0;
    const int mh = main ? main->height() : 0;
    // Centres within the main window's size, each direction on its own, and uses 0 where the
    // picture is larger. With a main window of 1000 by 700, a 600 by 400 picture goes to (200,
    // 150) and a 1200 by 400 one to (0, 150). Without a main window both are 0.
    photoForm->move(w > mw ? 0 : (mw - w) / 2, h > mh ? 0 : (mh - h) / 2);
    photoForm->ShowModal();
}
