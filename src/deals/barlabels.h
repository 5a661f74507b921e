#pragma once
// The texts of a bar chart, drawn by hand: each bar's category under the
// plot area and its value above the bar. The chart's own axis and series
// labels lay out a text item per label, which for a year of days costs
// more than the whole statistic.
#include <QGraphicsItem>
#include <QStringList>

class QAbstractSeries;
class QChart;

class BarLabels : public QGraphicsItem {
public:
    explicit BarLabels(QChart *chart);

    // One category and one value text per bar, in bar order, the values
    // as high as given; the series maps them onto the plot area.
    void setBars(QAbstractSeries *series, const QStringList &categories, const QStringList &valueTexts,
                 const QList<double> &values);
    void clear();

    // The texts the last paint drew.
    QStringList drawnCategories() const { return m_drawnCategories; }
    QStringList drawnValues() const { return m_drawnValues; }

    // Room the category texts take under the plot area.
    int categoryHeight() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QChart *m_chart;
    QAbstractSeries *m_series = nullptr;
    QStringList m_categories, m_valueTexts;
    QList<double> m_values;
    QStringList m_drawnCategories, m_drawnValues;
};
