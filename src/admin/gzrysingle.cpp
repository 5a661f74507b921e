/*
 * Creates an operator from a name and a password typed twice. BitBtn1Click runs the checks in
 * order, and only when all pass does addOperator write the operator together with a full set of
 * refused rights. Afterwards the operator list is reopened and czszForm refills its rights grid,
 * because this dialog writes by SQL behind the back of both. Rights are granted later in that
 * window, by toggling the rows made here.
 */
#include "gzrysingle.h"
#include "ui_gzrysingle.h"
#include "czysz.h"
#include "app/password.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"

ui::Instance<TgzrysingleForm> gzrysingleForm;

namespace {

const QString kInsertOperator =
    QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)");
const QString kInsertRight = QStringLiteral(
    "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values(:czry,:gnlb,:gnmc,:czqx)");

bool operatorExists(const QString &name)
{
    // The query is closed first because it takes a new name each time, and closed again once the
    // answer is known.
    db::Dataset *q = tolvanerDMForm->ADOQ_findsamery;
    q->close();
    q->setParam(QStringLiteral("czry"), name);
    q->open();
    const bool found = !q->isEmpty();
    q->close();
    return found;
}

// The operator and one false right per system function, in one write.
void addOperator(const QString &name, const QString &storedPassword)
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    db::Connection *conn = dm->mainADOC;
    db::Transaction t(conn);
    conn->exec(kInsertOperator, {{QStringLiteral("zyxm"), name}, {QStringLiteral("czmm"), storedPassword}});
    db::Dataset *functions = dm->ADODS_gzqx;
    // Reopened so that the loop sees the system functions as now stored.
    functions->close();
    functions->open();
    for (functions->first(); !functions->eof(); functions->next()) {
        // One row per function, even though nothing is granted: the rights window only toggles
        // existing rows. With 20 functions, a new operator gets 20 rows, all false.
        conn->exec(kInsertRight, {{QStringLiteral("czry"), name},
                                  {QStringLiteral("gnlb"), functions->fieldByName(QStringLiteral("系统功能类别")).value()},
                                  {QStringLiteral("gnmc"), functions->fieldByName(QStringLiteral("系统功能名称")).value()},
                                  {QStringLiteral("czqx"), false}});
    }
    functions->close();
    conn->notices()->added(db::Entity::Operator, name);
    conn->notices()->added(db::Entity::Right, name);
    // A failure anywhere above skips the commit, so an operator is not stored with only part of
    // his rights rows.
    t.commit();
}

} // namespace

TgzrysingleForm::TgzrysingleForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TgzrysingleForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // No column names are given, since this dialog never loads a stored record; the binding only
    // checks and reads the boxes.
    m_binding = ui::RecordBinding({
        {ui->Edit1, nullptr, "zyxm", ui::Bind::Trimmed, "操作人员不能为空！"},
        {ui->Edit2, nullptr, "czmm", ui::Bind::Trimmed, "操作密码不能为空！"},
        {ui->Edit3, nullptr, "qrmm", ui::Bind::Trimmed},
    });
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
    setCancelButton(ui->BitBtn2);
}

TgzrysingleForm::~TgzrysingleForm()
{
    delete ui;
}

void TgzrysingleForm::OpenForAdd()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ShowModal();
}

void TgzrysingleForm::BitBtn2Click()
{
    close();
}

void TgzrysingleForm::BitBtn1Click()
{
    if (!m_binding.validate())
        return;
    const QHash<QString, db::Value> typed = m_binding.params();
    const QString name = typed.value(QStringLiteral("zyxm")).toString();
    const QString password = typed.value(QStringLiteral("czmm")).toString();
    // The typed texts are compared before encoding. Edit3 has no message of its own for being
    // empty, so a missing repeat is reported here as a mismatch.
    if (password != typed.value(QStringLiteral("qrmm")).toString()) {
        ui::showMessage(QStringLiteral("两次密码不同，请重新输入！"), ui::MsgIcon::Exclamation);
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit2->setFocus();
        return;
    }
    if (operatorExists(name)) {
        ui::showMessage(QStringLiteral("请输入不同的操作人员！"), ui::MsgIcon::Error);
        ui->Edit1->clear();
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit1->setFocus();
        return;
    }

    // Only the result of EncodePassword is passed on for storing, not the typed password.
    addOperator(name, EncodePassword(password));

    tolvanerDMForm->ADODS_gzry->reopen();
    // The rights window may not exist. If it does, its rights grid must follow the list's current
    // row, which the reopening may have changed.
    if (czszForm)
        czszForm->ShowOperatorRights();
    close();
}
