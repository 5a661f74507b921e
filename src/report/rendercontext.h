#pragma once
// What an element sees while a band is rendered (internal to the engine).
#include "preparedreport.h"
#include "reportlayout.h"
#include <QDateTime>
#include <QHash>
#include <memory>

namespace db { class Dataset; }

namespace report {

class ExprNode;

struct RenderContext {
    const Report *report = nullptr;
    const db::Dataset *dataset = nullptr;  // the report's dataset, may be null
    int rowCount = 0;      // visible rows of the dataset
    int row = -1;          // the row the band shows (-1: none)
    int rowsPrinted = 0;   // detail rows printed so far, the current one included
    int pageNumber = 0;    // 1-based
    int pageCount = 0;
    QDateTime now;         // fixed for the whole run
    PreparedPage *page = nullptr;
    QPointF origin;        // the band's top-left on the page
    double bandWidth = 0;
    double bandHeight = 0;
    QFont reportFont;      // resolved
    // Parsed expressions of the run, with their aggregate state.
    QHash<const Expr *, std::shared_ptr<ExprNode>> *expressions = nullptr;

    QRectF bandRect() const { return QRectF(origin, QSizeF(bandWidth, bandHeight)); }
};

} // namespace report
