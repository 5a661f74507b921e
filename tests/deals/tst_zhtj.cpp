// The statistics window: every statistic of the tree as a table and as a
// bar chart over a fixture of two months, an empty period, the monthly
// income by signing day, 统计 after the dates changed, a date box that
// holds no date and a query that fails (the cursor restored after both),
// and the launcher's opening state.
#include "customers/queryfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "deals/barlabels.h"
#include "deals/zhtj.h"
#include "app/main.h"
#include "app/tolvanerDM.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }

template <typename T>
T *w(const char *name) { return control<T>(zhtjForm, name); }
ui::DBGrid *grid() { return w<ui::DBGrid>("DBGrid1"); }
QTreeWidget *tree() { return w<QTreeWidget>("TreeView1"); }
QChart *chart() { return w<QChartView>("DBChart1")->chart(); }
ui::TDateEdit *dateBox(const char *name) { return w<ui::TDateEdit>(name); }

void exec(const char *sql) { tolvanerDMForm->mainADOC->exec(QString::fromUtf8(sql)); }

// Today is 2025-03-07: the launcher's period runs from 2025-02-05 to
// 2025-03-07. Rows on both bounds, one day outside each end, over February
// and March (and one signing in January).
void insertRows()
{
    exec("insert into [房源信息] ([房源编号],[登记日期],[房产来源],[当前状态],[置业顾问],[物业用途],[物业类别],"
         "[所处区域],[登记月份],[租售状态]) values "
         "('FC1','2025-02-04','上门','正常状态','张三','住宅','多层','西湖区','2025-02','出租'),"
         "('FC2','2025-02-05','上门','正常状态','张三','住宅','多层','西湖区','2025-02','出租'),"
         "('FC3','2025-02-20','电话','已经成交','李四','商铺','高层','上城区','2025-02','出售'),"
         "('FC4','2025-03-07','上门','已经失效','张三','住宅','小高层','西湖区','2025-03','出售'),"
         "('FC5','2025-03-07',NULL,'正常状态','李四','住宅','多层','滨江区','2025-03','租售'),"
         "('FC6','2025-03-08','电话','正常状态','李四','商铺','高层','上城区','2025-03','出售')");
    exec("insert into [客户信息] ([客户编号],[登记日期],[客户来源],[当前状态],[置业顾问],[物业用途],[物业类别],"
         "[所处区域],[登记月份],[租购状态]) values "
         "('KH1','2025-02-04','网络','有效客户','李四','住宅','多层','西湖区','2025-02','求购'),"
         "('KH2','2025-02-10','电话','有效客户','张三','住宅','多层','西湖区','2025-02','求租'),"
         "('KH3','2025-03-01','网络','已签约','张三','住宅','高层','上城区','2025-03','求购'),"
         "('KH4','2025-03-01','电话','有效客户','李四','商铺','多层','西湖区','2025-03','求租'),"
         "('KH5','2025-03-08','电话','有效客户','李四','住宅','多层','西湖区','2025-03','租购')");
    exec("insert into [签约信息] ([合同编号],[租售],[房源编号],[置业顾问],[佣金总额],[签约日期],[签约月份]) values "
         "('HT1','出售','FC1','张三',1000,'2025-01-31','2025-01'),"
         "('HT2','出租','FC2','张三',500,'2025-02-05','2025-02'),"
         "('HT3','出售','FC3','李四',3000,'2025-02-28','2025-02'),"
         "('HT4','出售','FC4','张三',2000,'2025-03-07','2025-03'),"
         "('HT5','出租','FC5','张三',250.5,'2025-03-07','2025-03'),"
         "('HT6','出售','FC6','李四',9999,'2025-03-08','2025-03')");
}

QString cell(int r, int c) { return grid()->model()->index(r, c).data().toString(); }

// The grid's rows as shown, each "a|b|c".
QStringList gridRows()
{
    QStringList out;
    const int cols = grid()->model()->columnCount();
    for (int r = 0; r < grid()->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << cell(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// A click on a tree node, as the person makes it.
void clickNode(const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(found.size() == 1, qPrintable(text));
    tree()->scrollToItem(found[0]);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(found[0]).center());
}

QString stripEnd(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

void press(const char *button) { w<QPushButton>(button)->click(); }

// The chart holds exactly one series with one set: a bar per grid row,
// labelled by the first column and as high as the last, in row order, the
// chart titled with the leaf.
void checkChart(const QString &leaf)
{
    QCOMPARE(chart()->title(), leaf);
    const QList<QAbstractSeries *> series = chart()->series();
    QCOMPARE(series.size(), 1);
    auto *bars = qobject_cast<QBarSeries *>(series[0]);
    QVERIFY(bars);
    QCOMPARE(bars, zhtjForm->StatSeries);
    QCOMPARE(bars->count(), 1);
    const QBarSet *set = bars->barSets()[0];
    const int rows = grid()->model()->rowCount();
    const int last = grid()->model()->columnCount() - 1;
    QCOMPARE(set->count(), rows);
    const QList<QAbstractAxis *> axes = chart()->axes(Qt::Horizontal, bars);
    QCOMPARE(axes.size(), 1);
    auto *x = qobject_cast<QBarCategoryAxis *>(axes[0]);
    QVERIFY(x);
    QCOMPARE(x->count(), rows);
    QStringList labels, gridLabels;
    QList<double> values, gridValues;
    for (int r = 0; r < rows; ++r) {
        // A repeated name is told apart on the axis by trailing spaces.
        labels << stripEnd(x->at(r));
        values << set->at(r);
        gridLabels << stripEnd(cell(r, 0));
        gridValues << cell(r, last).toDouble();
    }
    QCOMPARE(labels, gridLabels);
    QCOMPARE(values, gridValues);
}

// Runs body while the window is shown by its launcher.
void whileOpen(querytest::Session &session, const std::function<void()> &body)
{
    session.whileShown(s("zhtjForm"), [] { mainForm->N20Click(); }, body);
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertRows); }
    void cleanup() { session.end(); }

    void statistics_data();
    void statistics();
    void emptyPeriod_data();
    void emptyPeriod();
    void monthlyIncomeAndRerun();
    void barTextsReadAsTheGrid();
    void dateBoxWithoutADate_data();
    void dateBoxWithoutADate();
    void failedQueryRestoresTheCursor();
    void launcherStartsAgain();

private:
    querytest::Session session;
    ScriptedSeam &seam = session.seam;
};

void TestStatistics::statistics_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("rows");  // in any order
    const auto row = [](const char *leaf, std::initializer_list<const char *> titles,
                        std::initializer_list<const char *> rows) {
        QStringList t, r;
        for (const char *x : titles)
            t << s(x);
        for (const char *x : rows)
            r << s(x);
        const QList<int> widths = t.size() == 3 ? QList<int>{172, 172, 172} : QList<int>{260, 260};
        QTest::newRow(leaf) << s(leaf) << t << widths << r;
    };
    // Listings FC2 to FC5; FC5 has no source, counted 0 in a row of its own.
    row("房屋来源", {"房屋来源", "数量"}, {"|0", "上门|2", "电话|1"});
    row("房源状态", {"房源状态", "数量"}, {"正常状态|2", "已经成交|1", "已经失效|1"});
    row("物业用途", {"物业用途", "数量"}, {"住宅|3", "商铺|1"});
    row("物业类别", {"物业类别", "数量"}, {"多层|2", "高层|1", "小高层|1"});
    row("所处区域", {"所处区域", "数量"}, {"西湖区|2", "上城区|1", "滨江区|1"});
    row("出租出售", {"出租出售", "数量"}, {"出租|1", "出售|2", "租售|1"});
    // Customers KH2 to KH4.
    row("客户来源", {"客户来源", "数量"}, {"电话|2", "网络|1"});
    row("客户状态", {"客户状态", "数量"}, {"有效客户|2", "已签约|1"});
    row("需求用途", {"需求用途", "数量"}, {"住宅|2", "商铺|1"});
    row("需求类别", {"需求类别", "数量"}, {"多层|2", "高层|1"});
    row("需求区域", {"需求区域", "数量"}, {"西湖区|2", "上城区|1"});
    row("求租求购", {"求租求购", "数量"}, {"求租|2", "求购|1"});
    // Per employee and kind: one row (and one bar) per pair.
    row("房源数量", {"员工编号", "租售状态", "数量"}, {"张三|出租|1", "张三|出售|1", "李四|出售|1", "李四|租售|1"});
    row("客源数量", {"员工编号", "租购状态", "数量"}, {"张三|求租|1", "张三|求购|1", "李四|求租|1"});
    row("成交数量", {"员工编号", "租售状态", "成交数量"}, {"张三|出租|2", "张三|出售|1", "李四|出售|1"});
    // Only the days and months that have rows.
    row("日增房源", {"登记日期", "数量"}, {"2025-02-05|1", "2025-02-20|1", "2025-03-07|2"});
    row("月增房源", {"登记月份", "数量"}, {"2025-02|2", "2025-03|2"});
    row("日增客源", {"登记日期", "数量"}, {"2025-02-10|1", "2025-03-01|2"});
    row("月增客源", {"登记月份", "数量"}, {"2025-02|1", "2025-03|2"});
    // Signings HT2 to HT5.
    row("日营业额", {"日期", "金额(元)"}, {"2025-02-05|500", "2025-02-28|3000", "2025-03-07|2250.5"});
    row("月营业额", {"月份", "金额(元)"}, {"2025-02|3500", "2025-03|2250.5"});
}

void TestStatistics::statistics()
{
    QFETCH(QString, leaf);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, rows);
    whileOpen(session, [&] {
        clickNode(leaf);
        QCOMPARE(zhtjForm->StatItem, leaf);
        QCOMPARE(grid()->model()->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(grid()->columnTitle(c), titles[c]);
            QCOMPARE(grid()->columnWidth(c), widths[c]);
        }
        QCOMPARE(sorted(gridRows()), sorted(rows));
        checkChart(leaf);
    });
    // Closing releases the series and closes the queries.
    QCOMPARE(zhtjForm->StatSeries, nullptr);
    QVERIFY(chart()->series().isEmpty());
    QVERIFY(!grid()->dataset()->active());
}

void TestStatistics::emptyPeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("no rows") << s("2024-01-01") << s("2024-01-31");
    QTest::newRow("start after end") << s("2025-03-07") << s("2025-02-05");
}

void TestStatistics::emptyPeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    whileOpen(session, [&] {
        clickNode(s("成交数量"));
        QCOMPARE(grid()->model()->rowCount(), 3);
        dateBox("DateEdit1")->setText(from);
        dateBox("DateEdit2")->setText(to);
        press("BitBtn1");
        QCOMPARE(gridRows(), QStringList());
        QCOMPARE(grid()->model()->columnCount(), 3);
        checkChart(s("成交数量"));
        QCOMPARE(zhtjForm->StatSeries->barSets()[0]->count(), 0);
    });
}

void TestStatistics::monthlyIncomeAndRerun()
{
    whileOpen(session, [&] {
        clickNode(s("月营业额"));
        // A group node changes nothing.
        clickNode(s("按时间统计"));
        QCOMPARE(zhtjForm->StatItem, s("月营业额"));
        QCOMPARE(chart()->title(), s("月营业额"));
        // 统计 reruns 月营业额 for the new dates, typed short: by signing day,
        // summed per month; February only from the 10th (not HT2 of the 5th).
        dateBox("DateEdit1")->setText(s("2025-2-10"));
        dateBox("DateEdit2")->setText(s("2025-3-7"));
        press("BitBtn1");
        QCOMPARE(sorted(gridRows()), (QStringList{s("2025-02|3000"), s("2025-03|2250.5")}));
        checkChart(s("月营业额"));
        // A month only partly inside at its end: March up to the 6th has no deal.
        dateBox("DateEdit2")->setText(s("2025-03-06"));
        press("BitBtn1");
        QCOMPARE(gridRows(), QStringList{s("2025-02|3000")});
        checkChart(s("月营业额"));
    });
}

// The chart draws under each bar its label and above it its value, both as
// the grid shows them, every digit of an amount included.
void TestStatistics::barTextsReadAsTheGrid()
{
    exec("insert into [签约信息] ([合同编号],[租售],[房源编号],[置业顾问],[佣金总额],[签约日期],[签约月份]) values "
         "('HT7','出售','FC2','张三',30000.09,'2025-02-06','2025-02'),"
         "('HT8','出售','FC3','李四',10000.01,'2025-02-07','2025-02')");
    whileOpen(session, [&] {
        clickNode(s("日营业额"));
        w<QChartView>("DBChart1")->grab();
        const BarLabels *labels = zhtjForm->ChartLabels();
        QStringList days, amounts;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            days << cell(r, 0);
            amounts << cell(r, 1);
        }
        QVERIFY(amounts.contains(s("30000.09")));
        QVERIFY(amounts.contains(s("10000.01")));
        QCOMPARE(labels->drawnValues(), amounts);
        QCOMPARE(labels->drawnCategories(), days);
    });
}

void TestStatistics::dateBoxWithoutADate_data()
{
    QTest::addColumn<bool>("byTree");  // else by 统计
    QTest::newRow("统计") << false;
    QTest::newRow("tree click") << true;
}

void TestStatistics::dateBoxWithoutADate()
{
    QFETCH(bool, byTree);
    whileOpen(session, [&] {
        const QStringList before = gridRows();
        dateBox("DateEdit2")->setText(s("2025-02-30"));
        seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
        if (byTree)
            clickNode(s("日营业额"));
        else
            press("BitBtn1");
        VERIFY_SEAM(seam);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The statistic shown stays as it was.
        QCOMPARE(gridRows(), before);
        checkChart(s("房屋来源"));
        // The box mended: 统计 runs the leaf last chosen.
        dateBox("DateEdit2")->setText(s("2025-03-07"));
        press("BitBtn1");
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        checkChart(byTree ? s("日营业额") : s("房屋来源"));
    });
}

void TestStatistics::failedQueryRestoresTheCursor()
{
    whileOpen(session, [&] {
        exec("alter table [签约信息] rename to [签约信息旧]");
        seam.expectErrorBox(s("数据库无法执行此操作。"));
        clickNode(s("日营业额"));
        VERIFY_SEAM(seam);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(!tolvanerDMForm->ADOQ_ryyetj->active());
        exec("alter table [签约信息旧] rename to [签约信息]");
    });
}

void TestStatistics::launcherStartsAgain()
{
    const auto opening = [] {
        QCOMPARE(dateBox("DateEdit1")->Text(), s("2025-02-05"));
        QCOMPARE(dateBox("DateEdit2")->Text(), s("2025-03-07"));
        QCOMPARE(zhtjForm->StatItem, s("房屋来源"));
        QCOMPARE(tree()->currentItem()->text(0), s("房屋来源"));
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            QVERIFY(tree()->topLevelItem(i)->isExpanded());
        QCOMPARE(sorted(gridRows()), sorted({s("|0"), s("上门|2"), s("电话|1")}));
        checkChart(s("房屋来源"));
    };
    whileOpen(session, [&] {
        opening();
        dateBox("DateEdit1")->setText(s("2025-03-01"));
        clickNode(s("日增客源"));
        QCOMPARE(gridRows(), QStringList{s("2025-03-01|2")});
        // 导出 writes the statistic shown.
        const QString book = session.program->path() + s("statistics.xlsx");
        session.seam.answerSaveFile(book);
        press(zhtjForm, "BitBtn2");
        QVERIFY(querytest::workbookText(book).contains(s("2025-03-01")));
        tree()->collapseAll();
    });
    whileOpen(session, opening);
}

QTEST_MAIN(TestStatistics)
#include "tst_zhtj.moc"
