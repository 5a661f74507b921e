// The floor of a launch, timed by bench_launch: Qt started, the database
// opened with the program's connection settings, the home-page list read
// by a bare step loop, and one window of the login window's size painted.
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "db/connection.h"
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 1;
    db::Connection conn;
    conn.open(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QByteArray sql = dmsql::kListingList.toUtf8();
    bench::bareStepLoop(conn.handle(), sql.constData());
    QWidget w;
    w.setObjectName(QStringLiteral("LoginForm"));
    w.setWindowTitle(QStringLiteral("欢迎使用Quorvel房产中介管理系统"));
    w.resize(344, 200);
    w.show();
    return app.exec();
}
