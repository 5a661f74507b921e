// The floor of a launch, timed by bench_launch: the bare work of reaching a
// painted login window. Qt started, the database file opened with its key
// and the program's own page cache (bench::openBare: no check of the file,
// no data module), the home-page list read cold by a bare step loop, and one
// window of the login window's size painted.
#include "app/tolvanerDM.h"
#include "bareopen.h"
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 1;
    sqlite3 *h = bench::openBare(argv[1], argv[2]);
    const QByteArray sql = dmsql::kListingList.toUtf8();
    bench::bareStepLoop(h, sql.constData());
    QWidget w;
    w.setObjectName(QStringLiteral("LoginForm"));
    w.setWindowTitle(QStringLiteral("欢迎使用Quorvel房产中介管理系统"));
    w.resize(344, 200);
    w.show();
    const int rc = app.exec();
    sqlite3_close(h);
    return rc;
}
