/*
 * Shows one page of a prepared report on a green ground, scaled by a percentage and moved by the
 * scroll bars. The setters change the output, page or zoom, then ask for a repaint and emit a
 * signal; painting works out the page's place afresh from that state. A new output, zoom or
 * viewport size also changes how far one can scroll, so those paths go through updateScrollBars().
 */
#include "previewcontrol.h"
#include "reportlayout.h"
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace report {

PreviewControl::PreviewControl(QWidget *parent) : QAbstractScrollArea(parent)
{
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PreviewControl::setOutput(PreparedReportPtr output)
{
    m_output = std::move(output);
    m_page = pageCount() > 0 ? 1 : 0;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    // Emitted even if the number is unchanged, because the page count may differ with the new
    // output.
    emit pageChanged(m_page);
}

void PreviewControl::setZoom(int percent)
{
    if (percent < kMinZoom || percent > kMaxZoom)
        return;
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(m_zoom);
}

QSizeF PreviewControl::pageSize() const
{
    if (m_output && !m_output->pageSize.isEmpty())
        return m_output->pageSize;
    return QSizeF(mmToPx(210), mmToPx(297));
}

QSize PreviewControl::scaledPageSize() const
{
    const QSizeF s = pageSize() * (m_zoom / 100.0);
    return QSize(qRound(s.width()), qRound(s.height()));
}

void PreviewControl::zoomToFit()
{
    const double h = viewport()->height() - 2 * kGap;
    // Rounds down so the page never exceeds the space: 623 px for an A4 page of 1122.5 px gives
    // 55.5, so 55 percent. A viewport too small for kMinZoom leaves the zoom as it was.
    setZoom(int(std::floor(h * 100.0 / pageSize().height())));
}

void PreviewControl::zoomToWidth()
{
    const double w = viewport()->width() - 2 * kGap;
    setZoom(int(std::floor(w * 100.0 / pageSize().width())));
}

void PreviewControl::setPageNumber(int page)
{
    if (page < 1 || page > pageCount() || page == m_page)
        return;
    m_page = page;
    // A new page starts at its top; the horizontal position is kept.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page);
}

void PreviewControl::updateScrollBars()
{
    const QSize s = scaledPageSize() + QSize(2 * kGap, 2 * kGap);
    const QSize v = viewport()->size();
    // An A4 page at 100 percent is 794 px wide, 814 with both gaps; a 600 px viewport then scrolls
    // from 0 to 214.
    horizontalScrollBar()->setRange(0, std::max(0, s.width() - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    verticalScrollBar()->setRange(0, std::max(0, s.height() - v.height()));
    verticalScrollBar()->setPageStep(v.height());
}

void PreviewControl::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void PreviewControl::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PreviewControl::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0, 128, 0));
    const QSize s = scaledPageSize();
    const int vw = viewport()->width();
    int x = kGap - horizontalScrollBar()->value();
    // Here the horizontal range is 0, so centring cannot clash with a scroll offset.
    if (s.width() + 2 * kGap < vw)
        x = (vw - s.width()) / 2;
    const int y = kGap - verticalScrollBar()->value();
    const QRect page(x, y, s.width(), s.height());
    p.fillRect(page.translated(3, 3), QColor(0, 64, 0));
    p.fillRect(page, Qt::white);
    if (m_output && m_page > 0)
        m_output->paintPage(m_page - 1, &p, QRectF(page));
}

} // namespace report
