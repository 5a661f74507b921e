/*
 * Shows one stored listing in a tab widget with a public and a secret page. FillListingDetailPanes
 * looks the listing up in the shared query ADOQ_fybhxx and copies its columns into the fields; the
 * query stays open on that record for callers that read on from it. The secret page is filled only
 * with the right for it, and the two flag boxes only after setFlagBoxes has switched them on.
 */
#include "listingdetailpanes.h"
#include "ui_listingdetailpanes.h"
#include "listingtexts.h"
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"

ListingDetailPanes::ListingDetailPanes(QWidget *parent)
    : QTabWidget(parent), ui(new Ui::ListingDetailPanes)
{
    ui->setupUi(this);
    // The designer's widgets are repeated as members, so code outside can reach them without the
    // generated header. They point to the same widgets and own nothing.
    PublicPage = ui->PublicPage;
    SecretPage = ui->SecretPage;
    Edit3 = ui->Edit3; Edit4 = ui->Edit4; Edit5 = ui->Edit5; Edit6 = ui->Edit6;
    Edit7 = ui->Edit7; Edit8 = ui->Edit8; Edit9 = ui->Edit9; Edit10 = ui->Edit10;
    Edit11 = ui->Edit11; Edit12 = ui->Edit12; Edit13 = ui->Edit13; Edit14 = ui->Edit14;
    Edit15 = ui->Edit15; Edit16 = ui->Edit16; Edit17 = ui->Edit17; Edit18 = ui->Edit18;
    Edit19 = ui->Edit19; Edit20 = ui->Edit20; Edit21 = ui->Edit21;
    Edit22 = ui->Edit22; Edit23 = ui->Edit23; Edit24 = ui->Edit24; Edit25 = ui->Edit25;
    Memo1 = ui->Memo1;
    Memo2 = ui->Memo2;
    RentLabel = ui->RentLabel;
    SaleLabel = ui->SaleLabel;
    RentFlag = ui->RentFlag;
    SaleFlag = ui->SaleFlag;
    // Hidden by default; setFlagBoxes swaps them with the two labels.
    RentFlag->hide();
    SaleFlag->hide();
}

ListingDetailPanes::~ListingDetailPanes()
{
    delete ui;
}

void ListingDetailPanes::setFlagBoxes(const QString &rentName, const QString &saleName)
{
    // From here on hasFlagBoxes lets FillListingDetailPanes set the two boxes. The names are
    // passed in so that each window can give its boxes its own object names.
    m_flags = true;
    RentFlag->setObjectName(rentName);
    SaleFlag->setObjectName(saleName);
    RentLabel->hide();
    SaleLabel->hide();
    RentFlag->show();
    SaleFlag->show();
}

void ListingDetailPanes::Empty()
{
    for (QLineEdit *e : {Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
                         Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20, Edit21,
                         Edit22, Edit23, Edit24, Edit25})
        e->clear();
    Memo1->clear();
    Memo2->clear();
    // The flags are reset even while hidden, so no tick is left over from a former listing.
    RentFlag->setChecked(false);
    SaleFlag->setChecked(false);
}

void EmptyListingDetailPanes(ListingDetailPanes *panes)
{
    panes->Empty();
}

// The lookup comes before any field is written: if the number is not found, the result is false
// and the panes keep their former content. A caller that wants them blank must call Empty first.
bool FillListingDetailPanes(ListingDetailPanes *panes, const QString &listingNo)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), listingNo);
    q->open();
    if (q->isEmpty())
        return false;
    q->first();
    // Both helpers read the query's current record by column name, so they hold only while q stays
    // open on this row. The names are UTF-8 literals, hence fromUtf8.
    const auto v = [q](const char *column) { return q->fieldByName(QString::fromUtf8(column)).value(); };
    const auto text = [&](const char *column) { return v(column).toString(); };
    using listings::GeneralNumberText;
    using listings::WholeNumberText;

    panes->Edit3->setText(GeneralNumberText(v("出租价格")));
    panes->Edit4->setText(text("出租说明"));
    panes->Edit5->setText(GeneralNumberText(v("出售价格(万元)")));
    panes->Edit6->setText(text("出售说明"));
    panes->Edit7->setText(text("当前状态"));
    panes->Edit8->setText(text("置业顾问"));
    panes->Edit9->setText(WholeNumberText(v("建成年份")));
    panes->Edit10->setText(text("物业名称"));
    panes->Edit11->setText(text("物业用途"));
    panes->Edit12->setText(text("物业类别"));
    panes->Edit13->setText(text("所处区域"));
    panes->Edit14->setText(text("装修程度"));
    panes->Edit15->setText(text("房型"));
    panes->Edit16->setText(text("户型结构"));
    panes->Edit17->setText(GeneralNumberText(v("建筑面积")));
    panes->Edit18->setText(text("楼层/层高"));
    panes->Edit19->setText(text("基础设施"));
    panes->Edit20->setText(text("配套设施"));
    panes->Edit21->setText(text("具体地址"));
    panes->Memo1->setPlainText(text("房源信息"));

    // The right is asked for at every fill, so a change of operator takes effect with the next
    // listing shown.
    if (HasRight(rights::kSecretData)) {
        panes->Edit22->setText(text("业主姓名"));
        panes->Edit23->setText(text("联系电话"));
        panes->Edit24->setText(text("联系手机"));
        panes->Edit25->setText(text("具体位置"));
        panes->Memo2->setPlainText(text("备注说明"));
    } else {
        // Clearing is needed because the panes are reused: without it the owner's name and phone
        // numbers of an earlier listing would stay in view.
        for (QLineEdit *e : {panes->Edit22, panes->Edit23, panes->Edit24, panes->Edit25})
            e->clear();
        panes->Memo2->clear();
    }

    if (panes->hasFlagBoxes()) {
        panes->RentFlag->setChecked(v("出租").toBool());
        panes->SaleFlag->setChecked(v("出售").toBool());
    }
    return true;
}
