#pragma once
// The statistics of the statistics window: each leaf of its tree, the
// grouped query of the data module behind it, the grid's columns and widths
// and the result columns that give the chart's labels and bar heights.
#include "app/tolvanerDM.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace deals {

struct Statistic {
    QString group;                            // the tree's group node
    QString leaf;                             // the leaf text, the chart's title
    db::Dataset *TtolvanerDMForm::*query;     // the grouped query
    QStringList columns;                      // result columns (grid titles)
    QList<int> widths;                        // grid widths, by column
    QString labelColumn;                      // chart labels
    QString valueColumn;                      // chart values

    db::Dataset *dataset() const { return tolvanerDMForm->*query; }
};

// The 21 statistics in the tree's order.
const QList<Statistic> &Statistics();
// The group nodes in the tree's order.
QStringList StatisticGroups();
// The statistic of a leaf; nullptr for any other text.
const Statistic *FindStatistic(const QString &leaf);

// Reopens the statistic's query for the days from .. to, both included;
// the bounds go in as dates (the stored 'yyyy-mm-dd' form).
void OpenStatistic(const Statistic &s, const QDate &from, const QDate &to);
// Closes every statistics query.
void CloseStatistics();

// The bars of the open query's rows, in row order: label text and value.
struct StatisticBars {
    QStringList labels;
    QList<double> values;
    QStringList valueTexts;  // each value as the grid shows it
};
StatisticBars BarsOf(const Statistic &s);

} // namespace deals
