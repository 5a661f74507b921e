/*
 * Paints a prepared report into a PDF file, with no page margins.
 */
#include "pdfexport.h"
#include <QPainter>
#include <QPdfWriter>

namespace report {

bool exportPdf(const PreparedReport &output, const QString &path, int resolution)
{
    QPdfWriter w(path);
    w.setResolution(resolution);
    QPageLayout layout = output.pageLayout;
    // The minimum goes first, since a layout can refuse margins below it.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    w.setPageLayout(layout);
    QPainter p;
    if (!p.begin(&w))
        return false;
    output.paintPages(&p, &w);
    return p.end();
}

} // namespace report
