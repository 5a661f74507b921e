#include "gsxx.h"
#include "ui_gsxx.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"
#include "ui/sharedroutines.h"

TgsxxForm *gsxxForm = nullptr;

namespace {

// The boxes' columns and statement parameters, in box order.
struct Column {
    const char *column;
    const char *param;
};
const Column kColumns[5] = {{"公司名称", "gsmc"}, {"公司电话", "gsdh"}, {"电子邮箱", "dzyx"},
                            {"公司网址", "gswz"}, {"公司地址", "gsdz"}};

const QString kUpdate = QStringLiteral(
    "update [用户信息] set [公司名称]=:gsmc,[公司电话]=:gsdh,[电子邮箱]=:dzyx,[公司网址]=:gswz,[公司地址]=:gsdz");
const QString kInsert = QStringLiteral(
    "insert into [用户信息] ([公司名称],[公司电话],[电子邮箱],[公司网址],[公司地址]) values(:gsmc,:gsdh,:dzyx,:gswz,:gsdz)");

} // namespace

TgsxxForm::TgsxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TgsxxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TgsxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TgsxxForm::BitBtn2Click);
    setCancelButton(ui->BitBtn2);
}

TgsxxForm::~TgsxxForm()
{
    delete ui;
}

bool TgsxxForm::PrepareForLaunch()
{
    QLineEdit *boxes[5] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
    db::Dataset row(tolvanerDMForm->mainADOC, QStringLiteral("gsxx_row"));
    row.setCommandText(QStringLiteral("select * from [用户信息]"));
    row.open();
    for (int i = 0; i < 5; ++i)
        boxes[i]->setText(row.isEmpty() ? QString()
                                        : row.fieldByName(QString::fromUtf8(kColumns[i].column)).asString());
    return true;
}

void TgsxxForm::BitBtn2Click()
{
    close();
}

void TgsxxForm::BitBtn1Click()
{
    QLineEdit *boxes[5] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
    if (ui::trimBlanks(ui->Edit1->text()).isEmpty()) {
        ui::showMessage(QStringLiteral("公司名称不能为空！"), ui::MsgIcon::Error);
        ui->Edit1->setFocus();
        return;
    }
    QHash<QString, db::Value> params;
    for (int i = 0; i < 5; ++i)
        params.insert(QString::fromLatin1(kColumns[i].param), ui::trimBlanks(boxes[i]->text()));

    db::Connection *conn = tolvanerDMForm->mainADOC;
    {
        db::Transaction t(conn);
        // The row ships with the database; should it be missing, it is made.
        if (conn->exec(kUpdate, params) == 0)
            conn->exec(kInsert, params);
        conn->notices()->modified(db::Entity::Company);
        t.commit();
    }
    close();
}
