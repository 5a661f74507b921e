/*
 * Shows a fixed introduction to the program in a small dialog; the constructor loads the text, and
 * the button closes the window.
 */
#include "xtjs.h"
#include "ui_xtjs.h"

#include "app/windowframe.h"

ui::Instance<TxtjsForm> xtjsForm;

namespace {
// The adjacent literals join into one string, so paragraphs break only at the written newlines.
// The constructor decodes the bytes as UTF-8.
const char *const kIntroduction =
    "Quorvel房产中介管理系统是为房产中介门店设计的日常管理软件。\n\n"
    "房源管理：登记出租、出售房源，记录业主资料与房屋照片，按条件筛选、快速查询，"
    "并自动匹配符合条件的客户。\n\n"
    "客户管理：登记求租、求购客户的需求，自动匹配合适的房源，记录来电信息。\n\n"
    "跟进与提醒：记录对房源和客户的每一次跟进，设置并查看提醒事项。\n\n"
    "签约与提成：登记成交合同，按员工分配佣金，查看提成明细与汇总。\n\n"
    "统计与设置：按类别、日期和员工统计房源、客源与成交，维护公司信息、员工、"
    "操作人员权限和各类参数，备份、恢复、压缩与清理数据。";
}

TxtjsForm::TxtjsForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TxtjsForm)
{
    ui->setupUi(this);
    shell::fixedDialogFrame(this, 274, 250);
    ui->Memo1->setPlainText(QString::fromUtf8(kIntroduction));
    setCancelButton(ui->BitBtn1);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TxtjsForm::BitBtn1Click);
}

TxtjsForm::~TxtjsForm()
{
    delete ui;
}

void TxtjsForm::BitBtn1Click()
{
    close();
}
