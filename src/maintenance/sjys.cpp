/*
 * Closes the shared connection, compacts the database file under the wait window, and reopens the
 * connection whether or not the compaction worked. Success is reported only when the compaction,
 * the reopening and the reset announcement have all succeeded.
 */
#include "sjys.h"
#include "ui_sjys.h"
#include "dbfiles.h"
#include "ysgc.h"
#include "app/settings.h"
#include "app/tolvanerDM.h"
#include "ui/seam.h"

#include <QDir>
#include <QFileInfo>

ui::Instance<TsjysForm> sjysForm;

TsjysForm::TsjysForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TsjysForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

TsjysForm::~TsjysForm()
{
    delete ui;
}

bool TsjysForm::PrepareForLaunch()
{
    return true;
}

bool TsjysForm::CompressDatabase()
{
    const QString database = settings::databasePath();
    // The work file lies in the database's own folder, so the final rename stays within one file
    // system.
    const QString work = QFileInfo(database).dir().filePath(QStringLiteral("brenit1.wkd"));
    maintenance::Result r;
    {
        // This scope ends before any error is shown; the wait window stays on top and could
        // otherwise cover the message.
        WaitWindowScope wait(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        r = maintenance::CompactDatabase(database, work, settings::databasePassword(),
                                         tolvanerDMForm->mainADOC->requiredSchema());
    }
    if (!r.ok)
        ui::showMessage(r.error, ui::MsgIcon::Exclamation);
    return r.ok;
}

void TsjysForm::BitBtn1Click()
{
    // A compaction that cannot write beside the file is refused while the
    // connection is still open.
    const QString cannot = maintenance::CompactionProblem(settings::databasePath());
    if (!cannot.isEmpty()) {
        ui::showMessage(cannot, ui::MsgIcon::Exclamation);
        return;
    }
    db::Connection *conn = tolvanerDMForm->mainADOC;
    conn->close();
    const bool ok = CompressDatabase();
    if (!maintenance::Reopen(conn, settings::databasePath(), settings::databasePassword())) {
        ui::showMessage(maintenance::ReopenFailure(), ui::MsgIcon::Error);
        ui::endProgram();
        return;
    }
    // Announced after a failed compaction too, because the connection has been closed and reopened
    // either way.
    const bool shown = conn->notices()->announceReset();
    if (!ok || !shown)
        return;
    ui::showMessage(QStringLiteral("恭喜，您已经压缩数据成功！"), ui::MsgIcon::Exclamation);
    close();
}
