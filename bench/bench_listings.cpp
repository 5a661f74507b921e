// Listing management speed against hand-written loops over the same rows,
// in one run:
//  - fygl_quick_search: the quick-search button of listing management (the
//    seven like-clauses as a filter, the panes, the matched customers),
//    against the same substring tests in a hand loop over the floor's own
//    copy of the seven columns (made before the timing) plus the SQL refill;
//  - zsfcx_query: 确定 of the advanced rent/sale query on listing
//    management (rent, area from 50, two rooms, gas: the filter, the panes,
//    the matched customers), against a hand loop making the same tests on
//    its own copy of the four columns (made before the timing) plus the SQL
//    refill;
//  - fygl_quick_search_first, zsfcx_query_first: the same as the first
//    search or query after the list is opened again (the open untimed, as
//    the window's launch does it), against the same hand loops over the
//    rows they already hold.
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "db/dataset.h"
#include "listings/fygl.h"
#include "listings/zsfcx.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The columns the query tests, copied by hand in the list's order.
struct QueryColumns {
    std::vector<std::string> keys, layouts, utilities;
    std::vector<long long> rent;
    std::vector<double> area;

    QueryColumns(sqlite3 *h, const char *sql)
    {
        sqlite3_stmt *st = bench::prepareOrDie(h, sql);
        int k = -1, r = -1, a = -1, l = -1, u = -1;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const std::string n = sqlite3_column_name(st, i);
            if (n == "房源编号") k = i;
            if (n == "出租") r = i;
            if (n == "建筑面积") a = i;
            if (n == "户型结构") l = i;
            if (n == "基础设施") u = i;
        }
        const auto text = [st](int i) {
            const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            return std::string(t ? t : "", size_t(sqlite3_column_bytes(st, i)));
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            keys.push_back(text(k));
            rent.push_back(sqlite3_column_int64(st, r));
            area.push_back(sqlite3_column_double(st, a));
            layouts.push_back(text(l));
            utilities.push_back(text(u));
        }
        sqlite3_finalize(st);
    }
    // Rows passing rent, area >= from, the room count and gas; the first in *first.
    int search(double from, std::string_view rooms, std::string_view gas, int *first) const
    {
        int hits = 0;
        *first = -1;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (rent[i] != 0 && area[i] >= from && layouts[i].find(rooms) != std::string::npos
                && utilities[i].find(gas) != std::string::npos) {
                if (*first < 0)
                    *first = int(i);
                ++hits;
            }
        }
        return hits;
    }
};

int matchedRows() { return tolvanerDMForm->ADODS_tmpfypp->recordCount(); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Sizes n = bench::sizes(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.wkd"));
    benchdata::make(path, n.listings, n.customers);

    tolvanerDMForm = new TtolvanerDMForm;
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->mainADOC->open(path, QString::fromLatin1(benchdata::kKey));
    CurrentOperator = kSuperUser;
    sqlite3 *h = dm->mainADOC->handle();
    bench::SqlRefill refill(h);

    fyglForm = new TfyglForm;
    zsfcxForm = new TzsfcxForm;
    zsfcxForm->FormCreate();
    if (!fyglForm->PrepareForLaunch())
        return 1;
    fyglForm->show();
    QCoreApplication::processEvents();
    db::Dataset *list = dm->ADODS_fyxx;
    const QByteArray sql = dmsql::kListingList.toUtf8();
    int failures = 0;
    // The list opened again, unfiltered, as the window's launch opens it.
    const auto reopen = [&] {
        list->setFiltered(false);
        list->close();
        list->open();
    };

    // The quick search of listing management.
    {
        std::vector<std::string> cols8;
        for (const char *c : {"房源编号", "置业顾问", "物业名称", "具体地址", "业主姓名", "联系电话", "联系手机"})
            cols8.emplace_back(c);
        const bench::TextColumns copy(h, sql.constData(), cols8);
        auto *box = fyglForm->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *button = fyglForm->findChild<QToolButton *>(QStringLiteral("SpeedButton7"));
        std::vector<double> ours, base;
        for (const char *word : {"翠湖", "王芳", "1390", "文三路", "锦绣", "李"}) {
            box->setText(QString::fromUtf8(word));
            int hits = 0, first = -1, sqlRows = 0;
            bench::alternate(
                3, [&] { ours.push_back(bench::elapsedMs([&] { button->click(); })); },
                [&] {
                    base.push_back(bench::elapsedMs([&] {
                        hits = copy.search(std::string_view(word), &first);
                        sqlRows = first >= 0 ? refill.run(std::string(copy.cell(first, 0))) : 0;
                    }));
                });
            if (list->recordCount() != hits || matchedRows() != sqlRows) {
                std::fprintf(stderr, "search %s: %d rows, %d matches against %d, %d\n", word, list->recordCount(),
                             matchedRows(), hits, sqlRows);
                ++failures;
            }
        }
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("fygl_quick_search", p, 2.0);
        bench::perRow("fygl_quick_search", p, n.listings + n.customers);

        // The first search after the list is opened.
        std::vector<double> firstOurs, firstBase;
        for (const char *word : {"翠湖", "王芳", "1390", "文三路", "锦绣", "李"}) {
            box->setText(QString::fromUtf8(word));
            int hits = 0, first = -1, sqlRows = 0;
            const bench::Pair once = bench::pairedAfter(
                3, reopen, [&] { button->click(); },
                [&] {
                    hits = copy.search(std::string_view(word), &first);
                    sqlRows = first >= 0 ? refill.run(std::string(copy.cell(first, 0))) : 0;
                });
            firstOurs.push_back(once.ours);
            firstBase.push_back(once.base);
            if (list->recordCount() != hits || matchedRows() != sqlRows) {
                std::fprintf(stderr, "first search %s: %d rows, %d matches against %d, %d\n", word,
                             list->recordCount(), matchedRows(), hits, sqlRows);
                ++failures;
            }
        }
        box->clear();
        button->click();
        const bench::Pair pf{bench::median(firstOurs), bench::median(firstBase)};
        bench::ratio("fygl_quick_search_first", pf, 2.0);
        bench::perRow("fygl_quick_search_first", pf, n.listings + n.customers);
    }

    // The advanced rent/sale query on listing management.
    {
        const QueryColumns copy(h, sql.constData());
        zsfcxForm->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        for (const char *c : {"ComboBox2", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7", "ComboBox8"})
            zsfcxForm->findChild<QComboBox *>(QString::fromLatin1(c))->setCurrentIndex(-1);
        auto *rooms = zsfcxForm->findChild<QComboBox *>(QStringLiteral("ComboBox3"));
        rooms->setCurrentIndex(rooms->findText(QStringLiteral("2")));
        zsfcxForm->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("50"));
        zsfcxForm->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
        zsfcxForm->OpenMode = lqtListingManager;
        int hits = 0, first = -1, sqlRows = 0;
        const bench::Pair p = bench::paired(
            7, [&] { zsfcxForm->BitBtn1Click(); },
            [&] {
                hits = copy.search(50, "2室", "燃气", &first);
                sqlRows = first >= 0 ? refill.run(copy.keys[size_t(first)]) : 0;
            });
        std::printf("query: %d rows, %d matches; hand loop %d rows, %d matches\n", list->recordCount(), matchedRows(),
                    hits, sqlRows);
        if (list->recordCount() != hits || matchedRows() != sqlRows)
            ++failures;
        bench::ratio("zsfcx_query", p, 2.0);
        bench::perRow("zsfcx_query", p, n.listings + n.customers);

        // The first query after the list is opened.
        const bench::Pair pf = bench::pairedAfter(
            5, reopen, [&] { zsfcxForm->BitBtn1Click(); },
            [&] {
                hits = copy.search(50, "2室", "燃气", &first);
                sqlRows = first >= 0 ? refill.run(copy.keys[size_t(first)]) : 0;
            });
        if (list->recordCount() != hits || matchedRows() != sqlRows)
            ++failures;
        bench::ratio("zsfcx_query_first", pf, 2.0);
        bench::perRow("zsfcx_query_first", pf, n.listings + n.customers);
    }

    delete zsfcxForm;
    delete fyglForm;
    delete dm;
    tolvanerDMForm = nullptr;
    return failures ? 2 : 0;
}
