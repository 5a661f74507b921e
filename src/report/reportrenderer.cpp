// The report engine: paginates the bands of a layout over its dataset and
// renders every band into the pages' display lists.
#include "db/dataset.h"
#include "rendercontext.h"
#include "reportexpr.h"
#include "reportlayout.h"
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace report {

namespace {

// Texts are measured on a 96-per-inch device, the unit of the layouts.
QPaintDevice *measureDevice()
{
    // One shared pixel is enough, since only its resolution matters. QImage stores whole dots per
    // metre: 96 / 0.0254 rounds to 3780, which reads back as 96 per inch, so a 9 point font
    // measures as 12 pixels.
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kDpi / 0.0254));
        i.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return i;
    }();
    return &img;
}

// Splits a text at its own line breaks and, with wrap, also at the width. Without wrap the width
// is ignored, and an empty text gives one empty line.
QStringList breakLines(const QString &text, const QFont &font, double width, bool wrap)
{
    QString t = text;
    // Must come before the lone \r is replaced, or each \r\n would count as two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    if (!wrap)
        return paragraphs;
    QStringList lines;
    for (const QString &para : paragraphs) {
        if (para.isEmpty()) {
            // A blank line keeps its entry so that the lines after it are placed one line lower.
            lines << QString();
            continue;
        }
        QTextLayout layout(para, font, measureDevice());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width can be zero or negative when an element starts at or beyond the band's
            // right edge. A line still takes at least one character, so the loop ends.
            line.setLineWidth(std::max(1.0, width));
            // Drops the space left at a break, which would shift centred and right-aligned lines.
            lines << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

int qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// The font, made smaller when needed, in which the text fits the width: on
// one line down to minPt points, else broken into up to maxLines lines (between
// words or characters) in the largest size that fits, never below minPt
// (there the text takes the lines it needs); and its lines.
std::pair<QFont, QStringList> fittedFont(const QFont &full, const QString &text, double width, int maxLines,
                                         double minPt)
{
    // Leaves the broken lines in the caller's list, so on success they belong to the size just
    // tried. Without wrap maxLines is not checked: the text's own line breaks are accepted as they
    // are.
    const auto fits = [&](const QFont &f, bool wrap, QStringList &lines) {
        lines = breakLines(text, f, width, wrap);
        if (wrap && lines.size() > maxLines)
            return false;
        // Needed after wrapping as well, because a single character can be wider than the width.
        const QFontMetricsF fm(f, measureDevice());
        for (const QString &l : std::as_const(lines))
            if (fm.horizontalAdvance(l) > width)
                return false;
        return true;
    };
    // Half a point at a time (a pixel for a font sized in pixels).
    const auto smaller = [minPt](QFont &f) {
        // With 9 points and a minimum of 6 the sizes tried are 9, 8.5 and so on down to 6, as 5.5
        // would fall below the limit. A font sized in pixels reports a negative point size and
        // takes the branch below, where 6 points become 8 pixels.
        if (f.pointSizeF() > 0) {
            if (f.pointSizeF() - 0.5 < std::max(minPt, 1.0))
                return false;
            f.setPointSizeF(f.pointSizeF() - 0.5);
            return true;
        }
        if (f.pixelSize() <= std::max(1, qRound(minPt * kDpi / 72)))
            return false;
        f.setPixelSize(f.pixelSize() - 1);
        return true;
    };
    QStringList lines;
    // The second round starts again from the full size, so one line at the smallest size is
    // preferred to two lines at a larger one.
    for (bool wrap : {false, true}) {
        if (wrap && maxLines < 2)
            break;
        QFont f = full;
        do {
            if (fits(f, wrap, lines))
                return {f, lines};
        } while (smaller(f));
    }
    QFont f = full;
    while (smaller(f)) {
    }
    return {f, breakLines(text, f, width, true)};  // the smallest size: the lines it needs
}

QFont elementFont(const Element &e, const RenderContext &ctx)
{
    // The report's font was already resolved by prepare(); only an element's own font needs it
    // here.
    return e.font ? resolveFont(*e.font) : ctx.reportFont;
}

} // namespace

// Elements -----------------------------------------------------------------

void TextElement::render(RenderContext &ctx) const
{
    QFont f = elementFont(*this, ctx);
    const QString s = text(ctx);
    if (s.isEmpty())
        return;
    double boxLeft = alignToBand ? 0 : left;
    // alignToBand wins over autoSize. An autosized text at left 100 in a band 718 wide may use
    // 618.
    double avail = alignToBand ? ctx.bandWidth : (autoSize ? ctx.bandWidth - left : width);
    double textTop = top;
    QStringList lines;
    if (fitWidth > 0 && autoSize && !alignToBand) {
        avail = std::min(avail, fitWidth);
        // With wordWrap, fitWidth only narrows the wrapping width and the font keeps its size.
        if (!wordWrap) {
            const QFont full = f;
            std::tie(f, lines) = fittedFont(f, s, avail, fitLines, minFitPointSize);
            // A smaller size keeps the first line's baseline.
            textTop += QFontMetricsF(full, measureDevice()).ascent() - QFontMetricsF(f, measureDevice()).ascent();
        }
    }
    const QFontMetricsF fm(f, measureDevice());
    const double lineH = fm.height();
    if (lines.isEmpty())
        lines = breakLines(s, f, avail, wordWrap);
    double boxW = width;
    if (alignToBand) {
        boxW = ctx.bandWidth;
    } else if (autoSize) {
        // The box starts at left and is as wide as the widest line, so centre and right alignment
        // act among the lines of the text, not within the element's width.
        boxW = 0;
        for (const QString &l : lines)
            boxW = std::max(boxW, fm.horizontalAdvance(l));
        if (wordWrap)
            boxW = std::min(boxW, std::max(1.0, avail));
    }
    const QRectF band = ctx.bandRect();
    QRectF clip = band;
    // Only a fixed-size text is cut at its own box; the others may run past their height down to
    // the band's edge.
    if (!autoSize && !alignToBand)
        clip = band.intersected(QRectF(ctx.origin + QPointF(left, top), QSizeF(width, height)));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        PageItem item;
        item.kind = PageItem::Text;
        item.rect = QRectF(ctx.origin + QPointF(boxLeft, textTop + i * lineH), QSizeF(boxW, lineH));
        // Lines wholly outside the clip are left out of the page; a partly visible line is kept
        // and cut when drawn.
        if (!item.rect.intersects(clip))
            continue;
        item.clip = clip;
        item.text = lines[i];
        item.font = f;
        item.alignment = qtAlignment(alignment);
        item.color = color;
        ctx.page->items.push_back(std::move(item));
    }
}

// Rows of the report's own dataset are read by the row number in the context, since rendering
// starts only after all pages are planned. With no rows that number is -1 and the text is empty.
QString DBText::text(const RenderContext &ctx) const
{
    const db::Dataset *ds = dataset ? dataset : ctx.dataset;
    if (!ds || dataField.isEmpty())
        return QString();
    const int col = ds->fieldIndex(dataField);
    if (col < 0) {
        qWarning("report text %s: no field %s", qUtf8Printable(name), qUtf8Printable(dataField));
        throw db::Error(QStringLiteral("报表找不到所需的字段。"));
    }
    if (ds == ctx.dataset)
        return ctx.row >= 0 && ctx.row < ctx.rowCount ? ds->value(ctx.row, col).displayText() : QString();
    // Another dataset prints its current row.
    if (!ds->active() || ds->isEmpty())
        return QString();
    return ds->currentValue(col).displayText();
}

QString Expr::text(const RenderContext &ctx) const
{
    if (!ctx.expressions)
        return QString();
    // Nodes are keyed by the element's address, as prepare() filled the table from the same
    // elements.
    const auto node = ctx.expressions->value(this);
    return node ? node->eval(ctx).displayText() : QString();
}

void Shape::render(RenderContext &ctx) const
{
    const QRectF r(ctx.origin + QPointF(left, top), QSizeF(width, height));
    auto push = [&](PageItem::Kind kind, const QLineF &line = {}) {
        PageItem item;
        item.kind = kind;
        item.rect = r;
        item.line = line;
        item.clip = ctx.bandRect();
        item.color = color;
        item.penWidth = penWidth;
        item.fillColor = fillColor;
        ctx.page->items.push_back(std::move(item));
    };
    // The single lines run through the middle of the box: a horizontal line with top 10 and height
    // 20 is drawn at 20 below the band's top.
    const double cx = r.center().x(), cy = r.center().y();
    switch (shape) {
    case Rectangle: push(PageItem::Rectangle); break;
    case RoundRect: push(PageItem::RoundRect); break;
    case Circle: push(PageItem::Ellipse); break;
    case HorizontalLine: push(PageItem::Line, QLineF(r.left(), cy, r.right(), cy)); break;
    case VerticalLine: push(PageItem::Line, QLineF(cx, r.top(), cx, r.bottom())); break;
    case TopAndBottom:
        push(PageItem::Line, QLineF(r.topLeft(), r.topRight()));
        push(PageItem::Line, QLineF(r.bottomLeft(), r.bottomRight()));
        break;
    case LeftAndRight:
        push(PageItem::Line, QLineF(r.topLeft(), r.bottomLeft()));
        push(PageItem::Line, QLineF(r.topRight(), r.bottomRight()));
        break;
    }
}

void Picture::render(RenderContext &ctx) const
{
    if (picture.isNull())
        return;
    const QRectF box(ctx.origin + QPointF(left, top), QSizeF(width, height));
    QRectF target = box;
    if (!stretch) {
        // One image pixel takes one layout pixel. A picture larger than its box is cut by the clip
        // below, not shrunk.
        target.setSize(QSizeF(picture.size()));
        if (center)
            target.moveCenter(box.center());
    }
    PageItem item;
    item.kind = PageItem::Picture;
    item.rect = target;
    item.clip = box.intersected(ctx.bandRect());
    item.picture = picture;
    ctx.page->items.push_back(std::move(item));
}

// Pagination and rendering -----------------------------------------------

PreparedReportPtr Report::prepare() const
{
    // Works in two passes: the first assigns bands to pages, the second renders them. The page
    // count must be known before the first page is rendered, because expressions can print it.
    auto out = std::make_shared<PreparedReport>();
    out->pageLayout = QPageLayout(QPageSize(page.paper), page.orientation, page.marginsMm,
                                  QPageLayout::Millimeter);
    out->pageSize = paperSize();

    int rows = 0;
    if (dataset) {
        if (!dataset->active()) {
            qWarning("report: dataset %s is not open", qUtf8Printable(dataset->name()));
            throw db::Error(QStringLiteral("数据集未打开。"));
        }
        rows = dataset->recordCount();
    }

    // Every expression is parsed before anything is rendered.
    QHash<const Expr *, std::shared_ptr<ExprNode>> expressions;
    // Covers disabled bands and elements and runs before the check for an empty dataset, so a
    // malformed expression raises an error in those cases too.
    for (const auto &b : m_bands)
        for (const auto &e : b->elements())
            if (const auto *x = dynamic_cast<const Expr *>(e.get()))
                expressions.insert(x, parseExpression(x->expression));

    // The result then has its page size and layout but no pages.
    if (rows == 0 && !printIfEmpty)
        return out;

    auto bandsOf = [&](BandType t) {
        std::vector<const Band *> v;
        for (const auto &b : m_bands)
            if (b->type() == t && b->enabled)
                v.push_back(b.get());
        return v;
    };
    const auto pageHeaders = bandsOf(BandType::PageHeader);
    const auto titles = bandsOf(BandType::Title);
    const auto columnHeaders = bandsOf(BandType::ColumnHeader);
    const auto details = bandsOf(BandType::Detail);
    const auto summaries = bandsOf(BandType::Summary);
    const auto footers = bandsOf(BandType::PageFooter);

    double footerHeight = 0;
    for (const Band *b : footers)
        footerHeight += b->height;
    // The lowest point the body may reach, measured from the top margin. Footers reserve their
    // height on every page.
    const double bottom = printableHeight() - footerHeight;

    struct Placed {
        const Band *band;
        int row;
        int rowsPrinted;
        double y;
    };
    struct PagePlan {
        std::vector<Placed> bands;
        int rowsPrinted = 0;  // at the end of the page
    };
    std::vector<PagePlan> plan;
    double y = 0;
    bool hasBody = false;
    int printed = 0;
    // The row shown by a band that is not a detail: the last one printed, or the first before any
    // is printed, or -1 without rows. After 5 rows it is row 4.
    auto rowFor = [&](int p) { return p > 0 ? p - 1 : (rows > 0 ? 0 : -1); };
    auto place = [&](const Band *b, int row, int p) {
        plan.back().bands.push_back({b, row, p, y});
        plan.back().rowsPrinted = p;
        y += b->height;
    };
    // The counter printed moves on only after all detail bands of a row, so headers of a page
    // begun in the middle of a row still count the rows before it.
    auto startPage = [&](bool first) {
        plan.emplace_back();
        plan.back().rowsPrinted = printed;
        y = 0;
        hasBody = false;
        for (const Band *b : pageHeaders)
            place(b, rowFor(printed), printed);
        if (first)
            for (const Band *b : titles)
                place(b, rowFor(printed), printed);
        for (const Band *b : columnHeaders)
            place(b, rowFor(printed), printed);
    };
    // A band that does not fit goes to a new page, unless the page holds
    // nothing but its headers (a band taller than the page prints clipped).
    auto fit = [&](const Band *b) {
        // The small tolerance keeps rounding in the summed heights from pushing out a band that
        // fits exactly. startPage clears hasBody, so it has to be set after this call.
        if (hasBody && y + b->height > bottom + 1e-6)
            startPage(false);
        hasBody = true;
    };

    startPage(true);
    for (int r = 0; r < rows; ++r) {
        for (const Band *b : details) {
            fit(b);
            // The count already includes the row being printed.
            place(b, r, r + 1);
        }
        printed = r + 1;
    }
    for (const Band *b : summaries) {
        fit(b);
        place(b, rowFor(printed), printed);
    }

    RenderContext ctx;
    ctx.report = this;
    ctx.dataset = dataset;
    ctx.rowCount = rows;
    ctx.pageCount = int(plan.size());
    // Read once, so that all pages carry the same date and time.
    ctx.now = QDateTime::currentDateTime();
    ctx.reportFont = resolveFont(font);
    ctx.bandWidth = bandWidth();
    ctx.expressions = &expressions;
    const double mx = mmToPx(page.marginsMm.left());
    const double my = mmToPx(page.marginsMm.top());

    // Sets the part of the shared context that changes from band to band; the page and its number
    // must be set before the call.
    auto renderBand = [&](const Band *b, double top, int row, int p) {
        ctx.origin = QPointF(mx, my + top);
        ctx.bandHeight = b->height;
        ctx.row = row;
        ctx.rowsPrinted = p;
        for (const auto &e : b->elements())
            if (e->enabled)
                e->render(ctx);
    };

    // Sized in full before pointers into it are taken, as growing it later would invalidate
    // ctx.page.
    out->pages.resize(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        ctx.page = &out->pages[i];
        ctx.pageNumber = int(i) + 1;
        for (const Placed &pl : plan[i].bands)
            renderBand(pl.band, pl.y, pl.row, pl.rowsPrinted);
        // Footers sit at the foot of the page however short the body is, and use the row count
        // reached at the end of that page.
        double fy = bottom;
        for (const Band *b : footers) {
            renderBand(b, fy, rowFor(plan[i].rowsPrinted), plan[i].rowsPrinted);
            fy += b->height;
        }
    }
    return out;
}

} // namespace report
