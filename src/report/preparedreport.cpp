/*
 * Paints prepared pages on a device. print() and other callers with a begun painter use
 * paintPages, which picks the range and the device scale; paintPage maps one page onto its target,
 * and PreparedPage::paint draws the items in page pixels. Each level saves and restores the
 * painter, so transforms and clips don't leak into the next page or item.
 */
#include "preparedreport.h"
#include "reportlayout.h"
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace report {

QStringList PreparedPage::texts() const
{
    std::vector<const PageItem *> t;
    for (const PageItem &i : items)
        if (i.kind == PageItem::Text)
            t.push_back(&i);
    // Tops that differ by at most 2 pixels count as one line: 100 and 101 are ordered by left
    // edge, 100 and 103 by height. Stability keeps items at the same place in their stored order.
    std::stable_sort(t.begin(), t.end(), [](const PageItem *a, const PageItem *b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 2)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem *i : t)
        out << i->text;
    return out;
}

void PreparedPage::paint(QPainter *p) const
{
    // Fonts keep their point size at 96 per inch whatever the device.
    const int deviceDpi = p->device() ? p->device()->logicalDpiY() : int(kDpi);
    // The painter is already scaled to the device, so the point size must shrink to match. At 600
    // dpi, 12 points become 12 * 96 / 600 = 1.92, and the page scale of 6.25 brings them back to
    // 12 on paper.
    const double fontScale = deviceDpi > 0 ? kDpi / deviceDpi : 1.0;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem &i : items) {
        p->save();
        if (!i.clip.isEmpty())
            p->setClipRect(i.clip, Qt::IntersectClip);
        switch (i.kind) {
        case PageItem::Text: {
            QFont f = i.font;
            // A font sized in pixels reports -1 here and needs no correction, as the painter's
            // scale alone applies to it.
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * fontScale);
            p->setFont(f);
            p->setPen(i.color);
            p->drawText(i.rect, i.alignment | Qt::TextSingleLine | Qt::TextDontClip, i.text);
            break;
        }
        case PageItem::Rectangle:
        case PageItem::Ellipse:
        case PageItem::RoundRect:
        case PageItem::Line: {
            QPen pen(i.color);
            pen.setWidthF(i.penWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            // Qt draws a pen of width 0 as a thin line, so having no outline takes an explicit
            // NoPen.
            p->setPen(i.penWidth > 0 ? pen : QPen(Qt::NoPen));
            p->setBrush(i.fillColor.isValid() ? QBrush(i.fillColor) : QBrush(Qt::NoBrush));
            if (i.kind == PageItem::Rectangle)
                p->drawRect(i.rect);
            else if (i.kind == PageItem::Ellipse)
                p->drawEllipse(i.rect);
            else if (i.kind == PageItem::RoundRect)
                p->drawRoundedRect(i.rect, 25, 25, Qt::RelativeSize);
            else
                p->drawLine(i.line);
            break;
        }
        case PageItem::Picture:
            p->drawImage(i.rect, i.picture);
            break;
        }
        p->restore();
    }
    p->restore();
}

void PreparedReport::paintPage(int index, QPainter *painter, const QRectF &target) const
{
    // An empty page size would also divide by zero in the scaling below.
    if (index < 0 || index >= pageCount() || pageSize.isEmpty())
        return;
    painter->save();
    // Translation comes before scaling so that the target's corner is taken in device units. The
    // clip after them is then in page pixels and keeps items from drawing beyond the paper.
    painter->translate(target.topLeft());
    painter->scale(target.width() / pageSize.width(), target.height() / pageSize.height());
    painter->setClipRect(QRectF(QPointF(0, 0), pageSize), Qt::IntersectClip);
    pages[size_t(index)].paint(painter);
    painter->restore();
}

void PreparedReport::paintPages(QPainter *painter, QPagedPaintDevice *device, int from, int to) const
{
    // Out-of-range limits fall back to the first and last page. With 3 pages, 2 to 9 paints pages
    // 2 and 3, while a start at 5 paints none.
    if (from <= 0)
        from = 1;
    if (to <= 0 || to > pageCount())
        to = pageCount();
    // The page is drawn at its natural size from the paper's top-left corner.
    const double sx = device->logicalDpiX() / kDpi;
    const double sy = device->logicalDpiY() / kDpi;
    const QRectF target(0, 0, pageSize.width() * sx, pageSize.height() * sy);
    for (int n = from; n <= to; ++n) {
        // The device begins on its first page, so a new one is started only between pages; doing
        // it after each would add a blank sheet at the end.
        if (n > from)
            device->newPage();
        paintPage(n - 1, painter, target);
    }
}

bool PreparedReport::print(QPrinter *printer) const
{
    // Set before painting begins, so that the origin is the paper's corner and not that of the
    // printable area.
    printer->setFullPage(true);
    QPainter p;
    if (!p.begin(printer))
        return false;
    // Zeros stand for the whole report and are kept unless the person chose a page range.
    int from = 0, to = 0;
    if (printer->printRange() == QPrinter::PageRange) {
        from = printer->fromPage();
        to = printer->toPage();
    }
    // Printing with a device offset when the paper origin is not (0,0).
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF pageR = printer->pageRect(QPrinter::DevicePixel);
    p.translate(paper.topLeft() - pageR.topLeft());
    paintPages(&p, printer, from, to);
    return p.end();
}

} // namespace report
