/*
 * Loads the agency's details into five boxes and writes them back as one row. PrepareForLaunch
 * fills the boxes from a dataset that lives only for that call, so nothing has to be closed when
 * the window closes. Saving goes through SQL with the parameters of the same binding, whose names
 * must match the placeholders in kUpdate and kInsert.
 */
#include "gsxx.h"
#include "ui_gsxx.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/keyroutines.h"
#include "ui/seam.h"

ui::Instance<TgsxxForm> gsxxForm;

namespace {

// There is no where clause: the update sets every row, which is right only while the table holds a
// single one.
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
    // Only the company name has a message for being empty; the other four boxes carry none.
    m_binding = ui::RecordBinding({
        {ui->Edit1, "公司名称", "gsmc", ui::Bind::Trimmed, "公司名称不能为空！"},
        {ui->Edit2, "公司电话", "gsdh", ui::Bind::Trimmed},
        {ui->Edit3, "电子邮箱", "dzyx", ui::Bind::Trimmed},
        {ui->Edit4, "公司网址", "gswz", ui::Bind::Trimmed},
        {ui->Edit5, "公司地址", "gsdz", ui::Bind::Trimmed},
    });
    ui::installEnterAsTab(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TgsxxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TgsxxForm::BitBtn2Click);
}

TgsxxForm::~TgsxxForm()
{
    delete ui;
}

bool TgsxxForm::PrepareForLaunch()
{
    db::Dataset row(tolvanerDMForm->mainADOC, QStringLiteral("gsxx_row"));
    row.setCommandText(QStringLiteral("select * from [用户信息]"));
    row.open();
    // A missing row shows empty boxes.
    m_binding.load([&row](const QString &column) {
        return row.isEmpty() ? db::Value(QString()) : row.fieldByName(column).value();
    });
    return true;
}

void TgsxxForm::BitBtn2Click()
{
    close();
}

void TgsxxForm::BitBtn1Click()
{
    if (!m_binding.validate())
        return;
    const QHash<QString, db::Value> params = m_binding.params();

    db::Connection *conn = tolvanerDMForm->mainADOC;
    {
        // Update, possible insert and notice share one transaction. A result of 0 from the update
        // is taken to mean there was no row to change, and the same parameters then serve the
        // insert.
        db::Transaction t(conn);
        // The row ships with the database; should it be missing, it is made.
        if (conn->exec(kUpdate, params) == 0)
            conn->exec(kInsert, params);
        conn->notices()->modified(db::Entity::Company);
        t.commit();
    }
    close();
}
