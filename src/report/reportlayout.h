#pragma once
// Report layouts: a page, bands and the elements placed on them, positions
// in pixels at 96 per inch inside their band. A layout is plain data that a
// report window builds once; prepare() walks the bound dataset and makes
// the pages.
#include "preparedreport.h"
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db { class Dataset; }

namespace report {

constexpr double kDpi = 96.0;
inline double mmToPx(double mm) { return mm * kDpi / 25.4; }

enum class BandType {
    PageHeader,    // top of every page
    Title,         // first page only, below the page header
    ColumnHeader,  // every page, below the title
    Detail,        // one per row of the dataset
    Summary,       // once, after the last row
    PageFooter     // bottom of every page
};

enum class Alignment { Left, Center, Right };

class Band;
class Report;
struct RenderContext;

class Element {
public:
    virtual ~Element();
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    std::optional<QFont> font;  // empty: the report's font
    QColor color = Qt::black;
    bool enabled = true;

    Band *band() const { return m_band; }

protected:
    Element() = default;

private:
    friend class Band;
    friend class Report;
    virtual void render(RenderContext &ctx) const = 0;
    Band *m_band = nullptr;
};

// Common to every element that prints a text.
class TextElement : public Element {
public:
    Alignment alignment = Alignment::Left;
    bool alignToBand = false;  // align across the whole band width
    bool autoSize = true;      // width follows the text (up to the band's edge)
    bool wordWrap = false;     // break lines at the width
    // > 0: an autosized text may take no more than this width; a wider one
    // is broken into up to fitLines lines and set in a smaller size of its
    // font until it fits, never below minFitPointSize (there it takes the
    // lines it needs).
    double fitWidth = 0;
    int fitLines = 1;
    double minFitPointSize = 6;
    // The text printed for the current row.
    virtual QString text(const RenderContext &ctx) const = 0;

private:
    void render(RenderContext &ctx) const override;
};

class Label : public TextElement {
public:
    QString caption;
    QString text(const RenderContext &) const override { return caption; }
};

// The value of one column of the current row in its default display form.
class DBText : public TextElement {
public:
    db::Dataset *dataset = nullptr;  // empty: the report's dataset
    QString dataField;
    QString text(const RenderContext &ctx) const override;
};

// An expression: literals ('text', numbers), [column], + (adds numbers,
// joins texts), and the functions COUNT, SUM(x), AVERAGE(x), MIN(x), MAX(x)
// over the rows printed so far, PAGENUMBER, PAGECOUNT, DATE, TIME, NOW.
// A malformed expression raises db::Error when the report is prepared.
class Expr : public TextElement {
public:
    QString expression;
    QString text(const RenderContext &ctx) const override;
};

class Shape : public Element {
public:
    enum Kind { Rectangle, HorizontalLine, VerticalLine, Circle, RoundRect, TopAndBottom, LeftAndRight };
    Kind shape = Rectangle;
    double penWidth = 1;
    QColor fillColor;  // invalid: not filled

private:
    void render(RenderContext &ctx) const override;
};

class Picture : public Element {
public:
    QImage picture;
    bool stretch = false;  // fill the box; otherwise natural size at 96 dpi
    bool center = false;

private:
    void render(RenderContext &ctx) const override;
};

class Band {
public:
    explicit Band(Report *report, BandType type, double height);
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandType type() const { return m_type; }
    Report *report() const { return m_report; }
    double height = 0;
    bool enabled = true;

    Label *addLabel(const QString &name, double left, double top, const QString &caption);
    DBText *addDBText(const QString &name, double left, double top, const QString &field);
    Expr *addExpr(const QString &name, double left, double top, const QString &expression);
    Shape *addShape(const QString &name, double left, double top, double width, double height,
                    Shape::Kind kind = Shape::Rectangle);
    Picture *addPicture(const QString &name, double left, double top, double width, double height,
                        const QImage &picture = {});

    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }

private:
    template <typename T> T *add(const QString &name, double left, double top);
    Report *m_report;
    BandType m_type;
    std::vector<std::unique_ptr<Element>> m_elements;
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};  // left, top, right, bottom
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSetup page;
    QFont font;                      // the report's font (as named by the layout)
    db::Dataset *dataset = nullptr;  // walked first to last through its filter
    bool printIfEmpty = true;        // an empty dataset still prints its bands

    Band *addBand(BandType type, double height);
    Band *band(BandType type) const;  // first band of the type, or nullptr
    const std::vector<std::unique_ptr<Band>> &bands() const { return m_bands; }
    Element *findElement(const QString &name) const;

    // Paper and printable area in pixels at 96 per inch.
    QSizeF paperSize() const;
    double bandWidth() const;  // paper width less the left and right margins
    double printableHeight() const;

    // Walks the dataset and makes the pages. A closed dataset raises db::Error.
    PreparedReportPtr prepare() const;

    // The preview event: receives the prepared output of preview().
    std::function<void(PreparedReportPtr)> onPreview;
    // Prepares the pages and hands them to onPreview.
    void preview();

private:
    std::vector<std::unique_ptr<Band>> m_bands;
};

// Pixel-sized font for a font of the layout: the family mapped to the
// nearest installed face, the point size converted at 96 per inch.
QFont resolveFont(const QFont &layoutFont);
// The nearest installed family for a family a layout names (宋体, 华文中宋...).
QString nearestFamily(const QString &family);
// Maps the Windows Chinese families to the installed ones for every QFont
// of the program (windows as well as reports). Safe to call more than once.
void installFontSubstitutions();
// A report font: family, point size, bold.
QFont layoutFont(const QString &family, double pointSize, bool bold = false);

} // namespace report
