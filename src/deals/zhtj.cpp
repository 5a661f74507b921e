/*
 * Runs one statistic at a time and shows its rows in the grid and as bars in the chart. The tree
 * is built from the table of statistics in deals, and a leaf's text is the key by which
 * FindStatistic gets back to its entry. The launch, a tree click and the 统计 button all end in
 * RunStatistic, which opens the dataset, derives the bars from it and replaces the old series.
 * StatItem remembers the leaf for the next run and names the export. The axes live as long as the
 * chart, while series, categories and labels are renewed together.
 */
#include "zhtj.h"
#include "ui_zhtj.h"
#include "statistics.h"
#include "barlabels.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/busycursor.h"
#include "ui/dbgrid.h"
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>
#include <QValueAxis>
#include <algorithm>

ui::Instance<TzhtjForm> zhtjForm;

namespace {


ui::GridLayout statisticLayout(const deals::Statistic &s)
{
    ui::GridLayout layout;
    // A column without an entry in widths gets 0, since value(i) returns the default instead of
    // reading past the end.
    for (int i = 0; i < s.columns.size(); ++i)
        layout.columns.emplace_back(s.columns[i], s.widths.value(i));
    return layout;
}

// The category axis holds each text once; a repeated label (an employee
// with rows of two kinds) gets trailing spaces, so that every row keeps a
// bar of its own under the same visible name.
QStringList categoryKeys(const QStringList &labels)
{
    // For the labels A, A, A the keys become "A", "A" plus one space and "A" plus two spaces. A
    // null label also gets at least one space, so no key is null. The order is kept, because the
    // position of a key decides which bar it belongs to.
    QStringList keys;
    QSet<QString> used;
    for (const QString &label : labels) {
        QString key = label;
        while (key.isNull() || used.contains(key))
            key += QLatin1Char(' ');
        used.insert(key);
        keys << key;
    }
    return keys;
}

} // namespace

TzhtjForm::TzhtjForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TzhtjForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildTree();
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->Splitter1->setSizes({size().height() - 360, 300});

    QChart *chart = ui->DBChart1->chart();
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->hide();
    // The axes stay; each run replaces the series and the categories.
    m_categories = new QBarCategoryAxis(chart);
    m_values = new QValueAxis(chart);
    m_values->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(m_categories, Qt::AlignBottom);
    chart->addAxis(m_values, Qt::AlignLeft);
    // The categories and the bars' values are drawn by m_labels, below the
    // plot area in the room of the bottom margin.
    m_categories->setLabelsVisible(false);
    m_labels = new BarLabels(chart);
    QMargins margins = chart->margins();
    margins.setBottom(margins.bottom() + m_labels->categoryHeight());
    chart->setMargins(margins);
    ui->DBChart1->setRenderHint(QPainter::Antialiasing);

    ui->TreeView1->viewport()->installEventFilter(this);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TzhtjForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TzhtjForm::BitBtn2Click);
}

TzhtjForm::~TzhtjForm()
{
    delete ui;
}

// A statistic gets a leaf when its group text equals one of StatisticGroups(); one with an
// unlisted group would not appear in the tree. The icon carries a closed folder for the normal
// state and an open one for the selected state, so Qt swaps them without code here.
void TzhtjForm::buildTree()
{
    QIcon icon;
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    QTreeWidget *tree = ui->TreeView1;
    for (const QString &group : deals::StatisticGroups()) {
        auto *node = new QTreeWidgetItem(tree, {group});
        node->setIcon(0, icon);
        for (const deals::Statistic &s : deals::Statistics())
            if (s.group == group)
                new QTreeWidgetItem(node, {s.leaf});
        for (int i = 0; i < node->childCount(); ++i)
            node->child(i)->setIcon(0, icon);
    }
}

void TzhtjForm::FormCreate()
{
    StatItem.clear();
}

bool TzhtjForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    ui->DateEdit1->setDate(today.addDays(-30));
    ui->DateEdit2->setDate(today);
    QTreeWidget *tree = ui->TreeView1;
    tree->expandAll();
    // The leaf selected in the tree and the statistic run are fetched separately, so the first
    // entry of Statistics() has to belong to the first group. Otherwise the tree would mark one
    // statistic while the chart shows another.
    const deals::Statistic &first = deals::Statistics().constFirst();
    QTreeWidgetItem *leaf = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(leaf);
    StatItem = first.leaf;
    RunStatistic(StatItem);
    return true;
}

void TzhtjForm::RunStatistic(const QString &leaf)
{
    const deals::Statistic *s = deals::FindStatistic(leaf);
    if (!s)
        return;
    ui::BusyCursor busy;
    // Both bounds as dates, whatever form the boxes hold them in.
    const QDate from = ui->DateEdit1->Date();
    const QDate to = ui->DateEdit2->Date();

    ui->DBChart1->chart()->setTitle(s->leaf);
    db::Dataset *ds = s->dataset();
    ui->DBGrid1->setDataset(ds);
    ui->DBGrid1->setColumnLayout(statisticLayout(*s));
    deals::OpenStatistic(*s, from, to);

    // The bars are taken from the rows just opened, so this has to follow OpenStatistic.
    const deals::StatisticBars bars = deals::BarsOf(*s);
    auto *set = new QBarSet(s->valueColumn);
    set->append(bars.values);
    auto *series = new QBarSeries;
    // The series takes ownership of the set here, and the chart that of the series in addSeries.
    series->append(set);

    clearChart();
    m_categories->append(categoryKeys(bars.labels));
    const double top = bars.values.isEmpty() ? 0 : *std::max_element(bars.values.begin(), bars.values.end());
    // A tenth of headroom above the tallest bar: a top of 40 gives 0 to 44, which applyNiceNumbers
    // then rounds to even ticks. With no rows, or nothing above zero, the axis runs to 1 so that
    // its range never collapses to nothing.
    m_values->setRange(0, top > 0 ? top * 1.1 : 1);
    m_values->applyNiceNumbers();
    QChart *chart = ui->DBChart1->chart();
    chart->addSeries(series);
    // An axis can be attached just to a series that is already in the chart, hence after
    // addSeries.
    series->attachAxis(m_categories);
    series->attachAxis(m_values);
    m_labels->setBars(series, bars.labels, bars.valueTexts, bars.values);
    StatSeries = series;
}

void TzhtjForm::clearChart()
{
    // The labels were given the series pointer in setBars, so they are cleared before
    // removeAllSeries deletes that series. StatSeries is reset for the same reason.
    m_labels->clear();
    ui->DBChart1->chart()->removeAllSeries();
    StatSeries = nullptr;
    m_categories->clear();
}

bool TzhtjForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click on an item, on an expand button or on empty space: the node
    // selected after the click runs.
    if (watched == ui->TreeView1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ui::guarded([this] { TreeView1Click(); });
    // The event is passed on in any case, so the tree still does its own work with the click.
    return ui::Form::eventFilter(watched, event);
}

void TzhtjForm::TreeView1Click()
{
    const QList<QTreeWidgetItem *> selected = ui->TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString text = selected.constFirst()->text(0);
    // A click on a group heading ends here with StatItem unchanged, so 统计 and 导出 keep working on
    // the last leaf chosen.
    if (!deals::FindStatistic(text))
        return;
    StatItem = text;
    RunStatistic(text);
}

void TzhtjForm::BitBtn1Click()
{
    RunStatistic(StatItem);
}

void TzhtjForm::BitBtn2Click()
{
    report::exportGrid(this, ui->DBGrid1, StatItem);
}

void TzhtjForm::FormClose()
{
    deals::CloseStatistics();
    clearChart();
}
