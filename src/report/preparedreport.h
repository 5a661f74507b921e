#pragma once
// Prepared report pages: a display list per page in pixels at 96 per inch,
// painted on any QPainter (screen, printer, PDF). Immutable once prepared;
// shared between the report and its previews.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QPagedPaintDevice;

namespace report {

// One drawing operation of a page.
struct PageItem {
    enum Kind { Text, Rectangle, Line, Ellipse, RoundRect, Picture };
    Kind kind = Text;
    QRectF rect;          // text box, shape bounds, picture target
    QRectF clip;          // the band the item belongs to; empty: no clip
    QLineF line;          // Line
    QString text;         // one line of text, drawn without wrapping
    QFont font;           // pixel-sized
    int alignment = 0;    // Qt::Alignment inside rect
    QColor color = Qt::black;
    double penWidth = 1;
    QColor fillColor;     // invalid: no fill
    QImage picture;
};

class PreparedPage {
public:
    std::vector<PageItem> items;
    // The texts of the page, top to bottom, left to right.
    QStringList texts() const;
    void paint(QPainter *painter) const;  // in page pixels
};

class PreparedReport {
public:
    QPageLayout pageLayout;   // paper and orientation (margins belong to the layout)
    QSizeF pageSize;          // paper in pixels at 96 per inch
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Paints page `index` (0-based) scaled into `target` (device coordinates).
    void paintPage(int index, QPainter *painter, const QRectF &target) const;
    // Paints pages `from`..`to` (1-based, inclusive; 0 = all) on a paged
    // device whose painter is already begun, one device page each.
    void paintPages(QPainter *painter, QPagedPaintDevice *device, int from = 0, int to = 0) const;
    // Prints on a printer (full page, paper of the report unless the printer
    // was set otherwise); false when the printer cannot be started.
    bool print(QPrinter *printer) const;
};

using PreparedReportPtr = std::shared_ptr<const PreparedReport>;

} // namespace report
