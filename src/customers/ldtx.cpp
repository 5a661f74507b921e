#include "ldtx.h"
#include "ui_ldtx.h"
#include "ldjl.h"
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "db/changes.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"

ui::Instance<TldtxForm> ldtxForm;

namespace {

const QString kInsert = QStringLiteral(
    "insert into [来电信息] ([客户类型],[客户姓名],[来电号码],[来电内容],[来电时间],[操作员]) "
    "values(:khlx,:khxm,:ldhm,:ldnr,:ldsj,:czy)");
const QString kUpdate = QStringLiteral(
    "update [来电信息] set [客户类型]=:khlx,[客户姓名]=:khxm,[来电号码]=:ldhm,[来电内容]=:ldnr where [编号]=:bh");

} // namespace

TldtxForm::TldtxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TldtxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    using ui::Bind;
    m_binding = ui::RecordBinding({
        {ui->ComboBox1, "客户类型", "khlx", Bind::Pick},
        {ui->Edit1, "客户姓名", "khxm", Bind::Trimmed, "客户姓名不能为空！"},
        {ui->Edit2, "来电号码", "ldhm", Bind::Trimmed, "来电号码不能为空！"},
        {ui->Memo1, "来电内容", "ldnr", Bind::Memo},
        // The time is shown as the dialog opened; written only by an insert.
        {ui->Edit3, nullptr, "ldsj", Bind::Trimmed},
    });
    // Enter moves on, except in the content box, where it starts a line.
    ui::installEnterAsTab(this, ui::EnterAsTabMode::ExceptMultiLine);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TldtxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TldtxForm::BitBtn2Click);
}

TldtxForm::~TldtxForm()
{
    delete ui;
}

QStringList TldtxForm::CallerKinds()
{
    return {QStringLiteral("房源业主"), QStringLiteral("租购客户"), QStringLiteral("陌生来电"),
            QStringLiteral("其它来电")};
}

void TldtxForm::FormCreate()
{
    AddMode = false;
    EditedNo = 0;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(CallerKinds());
}

void TldtxForm::OpenForAdd()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Memo1->clear();
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit3->setText(db::dateTimeText(db::Clock::now()));
    AddMode = true;
    ShowModal();
}

void TldtxForm::OpenForEdit(const db::Dataset *row)
{
    m_binding.load(row);
    ui->Edit3->setText(db::dateTimeText(row->fieldByName(QStringLiteral("来电时间")).asDateTime()));
    EditedNo = int(row->fieldByName(QStringLiteral("编号")).asInteger());
    AddMode = false;
    ShowModal();
}

void TldtxForm::BitBtn2Click()
{
    close();
}

void TldtxForm::BitBtn1Click()
{
    if (!m_binding.validate())
        return;
    // The list's period is converted before anything is written: a date box
    // that holds no date ends the save here.
    ldjlForm->SearchPeriod();

    QHash<QString, db::Value> p = m_binding.params();
    const bool adding = AddMode;
    if (adding)
        p.insert(QStringLiteral("czy"), CurrentOperator);
    else
        p.insert(QStringLiteral("bh"), EditedNo);
    const QString &sql = adding ? kInsert : kUpdate;
    ui::RecordBinding::requireParams(sql, p);
    db::Connection *conn = tolvanerDMForm->mainADOC;
    conn->exec(sql, p);
    const QString key = QString::number(adding ? conn->lastInsertRowId() : qint64(EditedNo));

    // Written: the dialog closes before the list is refreshed, so that a
    // failed refresh cannot leave it ready to insert the same call again.
    AddMode = false;
    close();
    if (adding)
        conn->notices()->added(db::Entity::CallLog, key);
    else
        conn->notices()->modified(db::Entity::CallLog, key);
}
