/*
 * Shows one customer's demand and contact data in two tabs. The list supplies only the customer
 * number of its current row; the values come from a fresh read of that customer into the shared
 * query ADOQ_khbhxx, which stays open for later steps such as matching listings. Every fill starts
 * by emptying the controls, so an early return or a missing right leaves blanks and not the
 * previous customer's data.
 */
#include "customerdetailpanes.h"
#include "ui_customerdetailpanes.h"
#include "customermatching.h"
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"

CustomerDetailPanes::CustomerDetailPanes(QWidget *parent)
    : QTabWidget(parent), ui(new Ui::CustomerDetailPanes)
{
    ui->setupUi(this);
    // The public members are aliases of the controls that setupUi has just created, so they can be
    // assigned only after it. Windows reach the controls through them because the generated ui
    // object is private.
    PublicPage = ui->TabSheet1;
    SecretPage = ui->TabSheet2;
    Edit3 = ui->Edit3; Edit4 = ui->Edit4; Edit5 = ui->Edit5; Edit6 = ui->Edit6;
    Edit7 = ui->Edit7; Edit8 = ui->Edit8; Edit9 = ui->Edit9; Edit10 = ui->Edit10;
    Edit11 = ui->Edit11; Edit12 = ui->Edit12; Edit13 = ui->Edit13; Edit14 = ui->Edit14;
    Edit15 = ui->Edit15; Edit16 = ui->Edit16; Edit17 = ui->Edit17; Edit18 = ui->Edit18;
    Edit19 = ui->Edit19; Edit20 = ui->Edit20; Edit21 = ui->Edit21;
    Edit22 = ui->Edit22; Edit23 = ui->Edit23; Edit24 = ui->Edit24; Edit25 = ui->Edit25;
    Memo1 = ui->Memo1;
    Memo2 = ui->Memo2;
    RentLabel = ui->RentLabel;
    BuyLabel = ui->SaleLabel;
    RentFlag = ui->RentFlag;
    BuyFlag = ui->SaleFlag;
    // The labels are the default look; the boxes stay hidden until setFlagBoxes swaps them in.
    RentFlag->hide();
    BuyFlag->hide();
    // Display only: a click changes nothing but the tick.
    RentFlag->setFocusPolicy(Qt::NoFocus);
    BuyFlag->setFocusPolicy(Qt::NoFocus);
}

CustomerDetailPanes::~CustomerDetailPanes()
{
    // Frees only the structure of pointers. The controls are child widgets, which Qt deletes with
    // their parent.
    delete ui;
}

void CustomerDetailPanes::setFlagBoxes(const QString &rentName, const QString &buyName)
{
    // Also tells FillCustomerDetailPanes to read the two flags, so call this before the first
    // fill; otherwise the boxes stay unticked until the next one.
    m_flags = true;
    RentFlag->setObjectName(rentName);
    BuyFlag->setObjectName(buyName);
    RentLabel->hide();
    BuyLabel->hide();
    RentFlag->show();
    BuyFlag->show();
}

void CustomerDetailPanes::Empty()
{
    for (QLineEdit *e : {Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
                         Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20, Edit21,
                         Edit22, Edit23, Edit24, Edit25})
        e->clear();
    Memo1->clear();
    Memo2->clear();
    // Done even while the boxes are hidden, so showing them later reveals no old tick.
    RentFlag->setChecked(false);
    BuyFlag->setChecked(false);
}

bool FillCustomerDetailPanes(CustomerDetailPanes *panes, db::Dataset *list,
                             const std::function<void()> &afterEmpty)
{
    panes->Empty();
    // Runs before the checks below, so the caller's dependent list is emptied even when no
    // customer can be shown. An empty std::function must be skipped, as calling it would throw.
    if (afterEmpty)
        afterEmpty();
    // Tested before the field is read, because the customer number needs a current row.
    if (!list->active() || list->isEmpty())
        return false;
    // Fails when the customer was deleted after the list was read, in which case the row is still
    // in the list but no longer stored.
    if (!customers::OpenCustomerRow(list->fieldByName(QStringLiteral("客户编号")).asString()))
        return false;
    db::Dataset *q = tolvanerDMForm->ADOQ_khbhxx;
    const auto text = [q](const char *column) { return q->fieldByName(QString::fromUtf8(column)).asString(); };

    if (panes->hasFlagBoxes()) {
        panes->RentFlag->setChecked(q->fieldByName(QStringLiteral("求租")).asBoolean());
        panes->BuyFlag->setChecked(q->fieldByName(QStringLiteral("求购")).asBoolean());
    }
    panes->Edit3->setText(text("求租价格"));
    panes->Edit4->setText(text("求租说明"));
    panes->Edit5->setText(text("求购价格(万元)"));
    panes->Edit6->setText(text("求购说明"));
    panes->Edit7->setText(text("当前状态"));
    panes->Edit8->setText(text("置业顾问"));
    panes->Edit9->setText(text("建成年份"));
    panes->Edit10->setText(text("物业名称"));
    panes->Edit11->setText(text("物业用途"));
    panes->Edit12->setText(text("物业类别"));
    panes->Edit13->setText(text("所处区域"));
    panes->Edit14->setText(text("装修程度"));
    panes->Edit15->setText(text("房屋类型"));
    panes->Edit16->setText(text("房间数量"));
    panes->Edit17->setText(text("需求面积"));
    panes->Edit18->setText(QStringLiteral("0"));
    panes->Edit19->setText(text("基础设施"));
    panes->Edit20->setText(text("配套设施"));
    panes->Edit21->setText(text("具体地址"));
    panes->Memo1->setPlainText(text("客户信息"));

    // Without the right these controls keep the blanks from Empty, while the demand tab is still
    // filled and the result is still true.
    if (HasRight(rights::kSecretData)) {
        panes->Edit22->setText(text("客户姓名"));
        panes->Edit23->setText(text("联系电话"));
        panes->Edit24->setText(text("联系手机"));
        panes->Edit25->setText(text("联系地址"));
        panes->Memo2->setPlainText(text("备注说明"));
    }
    return true;
}
