/*
 * Draws all texts of a bar chart in one graphics item that is a child of the chart. setBars()
 * stores the texts and asks for a repaint; paint() then works out every position from the chart's
 * current plot area and font, so no layout is kept between paints.
 */
#include "barlabels.h"
#include <QAbstractSeries>
#include <QChart>
#include <QFontMetrics>
#include <QPainter>

BarLabels::BarLabels(QChart *chart) : QGraphicsItem(chart), m_chart(chart)
{
    setZValue(10);
}

void BarLabels::setBars(QAbstractSeries *series, const QStringList &categories, const QStringList &valueTexts,
                        const QList<double> &values)
{
    // The series is borrowed: call clear() before deleting it, or the next paint uses a dangling
    // pointer.
    m_series = series;
    m_categories = categories;
    m_valueTexts = valueTexts;
    m_values = values;
    update();
}

void BarLabels::clear()
{
    setBars(nullptr, {}, {}, {});
}

int BarLabels::categoryHeight() const
{
    // The 4 pixels cover the gap of 2 that paint() leaves above the text, and 2 below it.
    return QFontMetrics(m_chart->font()).height() + 4;
}

QRectF BarLabels::boundingRect() const
{
    return m_chart->rect();
}

void BarLabels::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    m_drawnCategories.clear();
    m_drawnValues.clear();
    const qsizetype n = m_categories.size();
    if (!m_series || n == 0)
        return;
    const QRectF plot = m_chart->plotArea();
    const QFontMetrics fm(m_chart->font());
    painter->setFont(m_chart->font());
    painter->setPen(Qt::black);
    const double slot = plot.width() / double(n);
    // A category is drawn where it does not run into the one drawn before.
    double lastRight = -1e9;
    for (qsizetype i = 0; i < n; ++i) {
        // Each bar has an equal slot and its text is centred in it: with 4 bars on 400 pixels the
        // centres lie at 50, 150, 250 and 350 from the left edge.
        const double centre = plot.left() + (double(i) + 0.5) * slot;
        const QString &category = m_categories[i];
        const int w = fm.horizontalAdvance(category);
        const double left = centre - w / 2.0;
        // After a text ending at 100, one starting at 102 or before is skipped; its value is still
        // drawn.
        if (left > lastRight + 2) {
            painter->drawText(QPointF(left, plot.bottom() + 2 + fm.ascent()), category);
            m_drawnCategories << category;
            lastRight = left + w;
        }
        // A bar's x is its index. A missing value counts as 0, but m_valueTexts needs an entry for
        // every category.
        const QPointF top = m_chart->mapToPosition(QPointF(double(i), m_values.value(i)), m_series);
        const QString &value = m_valueTexts[i];
        painter->drawText(QPointF(centre - fm.horizontalAdvance(value) / 2.0, top.y() - fm.descent() - 1), value);
        m_drawnValues << value;
    }
}
