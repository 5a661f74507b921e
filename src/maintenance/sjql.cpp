/*
 * Empties six business tables in one transaction under the wait window, then announces a reset
 * through the connection's notices. The scopes are nested so that the commit precedes the
 * announcement and the wait window is gone before the closing message.
 */
#include "sjql.h"
#include "ui_sjql.h"
#include "ysgc.h"
#include "app/tolvanerDM.h"
#include "db/transaction.h"
#include "ui/seam.h"

ui::Instance<TsjqlForm> sjqlForm;

TsjqlForm::TsjqlForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TsjqlForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

TsjqlForm::~TsjqlForm()
{
    delete ui;
}

bool TsjqlForm::PrepareForLaunch()
{
    return true;
}

void TsjqlForm::BitBtn1Click()
{
    db::Connection *conn = tolvanerDMForm->mainADOC;
    {
        WaitWindowScope wait(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
        {
            // All six or none.
            db::Transaction t(conn);
            for (const char *sql : {"Delete From [房源跟进]", "Delete From [房源信息]", "Delete From [客户信息]",
                                    "Delete From [来电信息]", "Delete From [签约提成]", "Delete From [签约信息]"})
                conn->exec(QString::fromUtf8(sql));
            // If a delete throws, control leaves before this line, so neither the announcement nor
            // the success message is reached.
            t.commit();
        }
        conn->notices()->announceReset();
    }
    ui::showMessage(QStringLiteral("数据清理完毕！"), ui::MsgIcon::Exclamation);
    close();
}
