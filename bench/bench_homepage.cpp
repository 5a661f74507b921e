// Home-page speed against hand-written SQL over the same file, in one run:
//  - login: the click on 用户登录 up to the filled home page, against the
//    password check and one SQL refill of [临时房源匹配];
//  - login_without_hash: the same click with the password stored as a
//    legacy clear text, against the one SQL refill alone (the hash is most
//    of the login on both sides);
//  - row_click: a click on a listing (details, matching, refill, the
//    matched grid's reset), against the SQL INSERT ... SELECT refill;
//  - row_refresh: ShowHomePageListing for a row, against the same;
//  - quick_search: the quick-search button (filter, panes, matching),
//    against the same tests in a hand loop over the floor's own copy of the
//    seven columns (made before the timing) plus the SQL refill;
//  - quick_search_first: the same button as the first search after the
//    grid is reloaded (the reload untimed), against the same hand loop over
//    the rows it already holds plus the SQL refill;
//  - startup_inprocess: start-up up to the login window, in this process,
//    against its bare data work: the file opened with its key and nothing
//    checked (bench::openBare), the home-page list stepped cold and the
//    first listing read by its number (start-up runs no matching: the login
//    does).
#include "app/login.h"
#include "app/main.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "bareopen.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "db/dataset.h"
#include "listings/homepage.h"
#include "ui/sharedroutines.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <openssl/evp.h>

namespace {

// Typed into the login form on one side and hashed by PasswordCheck on the other, so both test the
// same text. It has to be the built-in operator's password in the shipped file, or the login run
// and its baseline both end the program.
const QString kPassword = QStringLiteral("7306");

// The stored password of the built-in operator, checked by hand.
struct PasswordCheck {
    QByteArray salt, expected;
    int iterations = 0;

    // Reads and decodes the stored password once, before any clock starts, so that a timed
    // matches() costs just the key derivation and the comparison.
    explicit PasswordCheck(sqlite3 *h)
    {
        sqlite3_stmt *st = bench::prepareOrDie(h, "select [操作密码] from [操作人员] where [操作人员]='超级用户'");
        if (sqlite3_step(st) != SQLITE_ROW) {
            std::fprintf(stderr, "no built-in operator\n");
            std::exit(1);
        }
        // The stored text is four fields joined by '$': the second is the iteration count, the
        // third the salt in hex, the fourth the expected hash in hex. QByteArray takes its own
        // copy here because the column text is gone once the statement is finalized.
        const QList<QByteArray> parts =
            QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).split('$');
        sqlite3_finalize(st);
        if (parts.size() != 4) {
            std::fprintf(stderr, "the built-in operator's password is not hashed\n");
            std::exit(1);
        }
        iterations = parts[1].toInt();
        salt = QByteArray::fromHex(parts[2]);
        expected = QByteArray::fromHex(parts[3]);
    }
    bool matches(const QByteArray &typed) const
    {
        // The derivation is asked for as many bytes as the stored hash holds, so the comparison
        // covers its full length. The buffer has room for 64.
        unsigned char key[64];
        PKCS5_PBKDF2_HMAC(typed.constData(), int(typed.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(expected.size()), key);
        return std::memcmp(key, expected.constData(), size_t(expected.size())) == 0;
    }
};

std::string currentKey(db::Dataset *ds)
{
    return ds->fieldByName(QStringLiteral("房源编号")).asString().toStdString();
}

// Rows the program itself sees as matched. Comparing this with the count from SqlRefill shows that
// both sides did the same work; a time without that agreement would mean little.
int matchedRows()
{
    return tolvanerDMForm->ADODS_tmpfypp->recordCount();
}

// The newest listing's number, the first row of the home page.
std::string newestListing(sqlite3 *h)
{
    sqlite3_stmt *st = bench::prepareOrDie(h, "select max([房源编号]) from [房源信息]");
    sqlite3_step(st);
    const std::string number(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return number;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Sizes n = bench::sizes(argc, argv);
    QTemporaryDir dir;
    const QString folder = benchdata::makeProgramFolder(dir.path(), n.listings, n.customers);
    const QString dbPath = folder + QStringLiteral("data/brenit.wkd");
    const QString exe = folder + QStringLiteral("brenit");
    const QString key = QString::fromLatin1(benchdata::kKey);
    int failures = 0;

    // Start-up in this process against its data work alone.
    {
        std::vector<double> ours, base;
        const auto startRun = [&] {
            ours.push_back(bench::elapsedMs([&] {
                if (!startup::StartUp(folder, exe))
                    std::exit(1);
            }));
            startup::ShutDown();
        };
        const auto bareRun = [&] {
            const QByteArray path = dbPath.toUtf8(), k = key.toUtf8(), list = dmsql::kListingList.toUtf8();
            sqlite3 *h = nullptr;
            base.push_back(bench::elapsedMs([&] {
                h = bench::openBare(path.constData(), k.constData());
                bench::bareStepLoop(h, list.constData());
                const std::string number = newestListing(h);
                bench::bareStepLoop(h, "select * from [房源信息] where [房源编号]=?", nullptr, {number});
            }));
            sqlite3_close(h);
        };
        bench::alternate(5, startRun, bareRun);
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("startup_inprocess", p, 1.5);
        bench::perRow("startup_inprocess", p, n.listings);
    }

    // One login click on a fresh start-up: its time and the matches it shows.
    // The check of every page that start-up begins runs while the clerk
    // types the password: the click is timed once it has ended, and the
    // check's time after start-up is kept apart.
    std::vector<double> fileChecks;
    const auto timedLogin = [&](std::vector<double> &ours, int &oursRows) {
        if (!startup::StartUp(folder, exe))
            std::exit(1);
        LoginForm->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(kPassword);
        LoginForm->show();
        QCoreApplication::processEvents();
        fileChecks.push_back(bench::elapsedMs([] { startup::ReportFileCheck(); }));
        ours.push_back(bench::elapsedMs([] { LoginForm->BitBtn1Click(); }));
        if (!mainForm->isVisible()) {
            std::fprintf(stderr, "the login failed\n");
            std::exit(1);
        }
        oursRows = matchedRows();
        startup::ShutDown();
    };

    // The login click, each run on a fresh start-up; the baseline on a
    // fresh connection to the same file.
    {
        std::vector<double> ours, base;
        int oursRows = -1, baseRows = -1;
        const auto loginRun = [&] { timedLogin(ours, oursRows); };
        const auto bareRun = [&] {
            db::Connection conn;
            conn.open(dbPath, key);
            const PasswordCheck check(conn.handle());
            bench::SqlRefill refill(conn.handle());
            const std::string first = newestListing(conn.handle());
            base.push_back(bench::elapsedMs([&] {
                if (!check.matches(kPassword.toUtf8()))
                    std::exit(1);
                baseRows = refill.run(first);
            }));
        };
        bench::alternate(5, loginRun, bareRun);
        if (oursRows != baseRows) {
            std::fprintf(stderr, "login: %d matches against %d\n", oursRows, baseRows);
            ++failures;
        }
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("login", p, 1.3);
        bench::perRow("login", p, n.customers);
        std::printf("time file_check_beside_login %.2f ms\n", bench::median(fileChecks));
    }

    // The same login without the password hash: the operator's password
    // stored as a legacy clear text, against the one SQL refill alone.
    {
        std::string hashed;
        {
            db::Connection conn;
            conn.open(dbPath, key);
            sqlite3_stmt *st =
                bench::prepareOrDie(conn.handle(), "select [操作密码] from [操作人员] where [操作人员]='超级用户'");
            sqlite3_step(st);
            hashed = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            bench::execOrDie(conn.handle(), "update [操作人员] set [操作密码]='7306' where [操作人员]='超级用户'");
        }
        std::vector<double> ours, base;
        int oursRows = -1, baseRows = -1;
        const auto loginRun = [&] { timedLogin(ours, oursRows); };
        const auto bareRun = [&] {
            db::Connection conn;
            conn.open(dbPath, key);
            bench::SqlRefill refill(conn.handle());
            const std::string first = newestListing(conn.handle());
            base.push_back(bench::elapsedMs([&] { baseRows = refill.run(first); }));
        };
        bench::alternate(5, loginRun, bareRun);
        if (oursRows != baseRows) {
            std::fprintf(stderr, "login without the hash: %d matches against %d\n", oursRows, baseRows);
            ++failures;
        }
        {
            db::Connection conn;
            conn.open(dbPath, key);
            sqlite3_stmt *st =
                bench::prepareOrDie(conn.handle(), "update [操作人员] set [操作密码]=?1 where [操作人员]='超级用户'");
            sqlite3_bind_text(st, 1, hashed.data(), int(hashed.size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("login_without_hash", p, 1.3);
    }

    // Clicks and searches in a logged-in session.
    if (!startup::StartUp(folder, exe))
        return 1;
    LoginForm->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(kPassword);
    LoginForm->show();
    LoginForm->BitBtn1Click();
    QCoreApplication::processEvents();
    THomePage *home = mainForm->homePage;
    db::Dataset *grid = tolvanerDMForm->ADODS_mainfyxx;
    sqlite3 *h = tolvanerDMForm->mainADOC->handle();
    bench::SqlRefill refill(h);

    // Rows spread over the grid, each clicked and refreshed against the
    // SQL refill of the same listing.
    {
        std::vector<double> clicks, refreshes, sqls;
        long matches = 0;
        const int samples = 21;
        for (int i = 0; i < samples; ++i) {
            grid->setRecNo(1 + int((long long)i * (grid->recordCount() - 1) / (samples - 1)));
            const std::string listing = currentKey(grid);
            int sqlRows = 0;
            const auto sql = [&] { sqls.push_back(bench::elapsedMs([&] { sqlRows = refill.run(listing); })); };
            if (i % 2)
                sql();
            clicks.push_back(bench::elapsedMs([&] { home->DBGrid1CellClick(); }));
            const int clicked = matchedRows();
            if (!(i % 2))
                sql();
            refreshes.push_back(bench::elapsedMs([&] { home->ShowHomePageListing(); }));
            const int refreshed = matchedRows();
            matches += sqlRows;
            if (clicked != sqlRows || refreshed != sqlRows) {
                std::fprintf(stderr, "row %d: %d and %d matches against %d\n", i, clicked, refreshed, sqlRows);
                ++failures;
            }
        }
        std::printf("matches per row %.1f\n", double(matches) / samples);
        const bench::Pair click{bench::median(clicks), bench::median(sqls)};
        const bench::Pair refresh{bench::median(refreshes), bench::median(sqls)};
        bench::ratio("row_click", click, 1.5);
        bench::perRow("row_click", click, n.customers);
        bench::ratio("row_refresh", refresh, 2.0);
    }

    // The quick search as the button runs it.
    {
        const QStringList columns = ui::listingSearchColumns();
        std::vector<std::string> cols8;
        for (const QString &c : columns)
            cols8.push_back(c.toStdString());
        const QByteArray listSql = dmsql::kListingList.toUtf8();
        const bench::TextColumns copy(h, listSql.constData(), cols8);
        std::vector<double> ours, base;
        for (const char *word : {"翠湖", "王芳", "1390", "文三路", "锦绣", "李"}) {
            int hits = 0, first = -1, sqlRows = 0;
            home->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString::fromUtf8(word));
            for (int run = 0; run < 3; ++run) {
                const auto hand = [&] {
                    base.push_back(bench::elapsedMs([&] {
                        hits = copy.search(std::string_view(word), &first);
                        sqlRows = first >= 0 ? refill.run(std::string(copy.cell(first, 0))) : 0;
                    }));
                };
                if (run % 2)
                    hand();
                ours.push_back(bench::elapsedMs([&] { home->SpeedButton1Click(); }));
                if (!(run % 2))
                    hand();
            }
            if (grid->recordCount() != hits || matchedRows() != sqlRows) {
                std::fprintf(stderr, "search %s: %d rows, %d matches against %d, %d\n", word, grid->recordCount(),
                             matchedRows(), hits, sqlRows);
                ++failures;
            }
        }
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("quick_search", p, 2.0);
        bench::perRow("quick_search", p, n.listings + n.customers);

        // The first search after the grid is reloaded.
        std::vector<double> firstOurs, firstBase;
        for (const char *word : {"翠湖", "王芳", "1390", "文三路", "锦绣", "李"}) {
            int hits = 0, first = -1, sqlRows = 0;
            home->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString::fromUtf8(word));
            const bench::Pair once = bench::pairedAfter(
                3,
                [&] {
                    grid->setFiltered(false);
                    home->ReloadMainListingGrid();
                },
                [&] { home->SpeedButton1Click(); },
                [&] {
                    hits = copy.search(std::string_view(word), &first);
                    sqlRows = first >= 0 ? refill.run(std::string(copy.cell(first, 0))) : 0;
                });
            firstOurs.push_back(once.ours);
            firstBase.push_back(once.base);
            if (grid->recordCount() != hits || matchedRows() != sqlRows) {
                std::fprintf(stderr, "first search %s: %d rows, %d matches against %d, %d\n", word,
                             grid->recordCount(), matchedRows(), hits, sqlRows);
                ++failures;
            }
        }
        home->findChild<QLineEdit *>(QStringLiteral("Edit1"))->clear();
        home->SpeedButton1Click();
        const bench::Pair pf{bench::median(firstOurs), bench::median(firstBase)};
        bench::ratio("quick_search_first", pf, 2.0);
        bench::perRow("quick_search_first", pf, n.listings + n.customers);
    }
    startup::ShutDown();
    return failures ? 2 : 0;
}
