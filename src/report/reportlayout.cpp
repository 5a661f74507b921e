/*
 * Builds the tree that a report is made of and supplies the fonts it prints with. A report owns
 * its bands and a band owns its elements, both in the order they were added, while callers get
 * plain pointers through which they set further properties. The page geometry is derived from the
 * paper, orientation and margins on each call, so a change to the page setup shows at once. Font
 * names stay as the layout gives them until resolveFont maps them to an installed family;
 * installFontSubstitutions applies the same mapping to the whole program.
 */
#include "reportlayout.h"
#include "db/dataset.h"
#include <QFontDatabase>
#include <QHash>
#include <QPageSize>

namespace report {

Element::~Element() = default;

Band::Band(Report *report, BandType type, double h) : height(h), m_report(report), m_type(type) {}

// Band is a friend of Element, which is why the back pointer can be set here. The size stays 0 by
// 0 unless the caller sets it.
template <typename T> T *Band::add(const QString &name, double left, double top)
{
    auto e = std::make_unique<T>();
    e->name = name;
    e->left = left;
    e->top = top;
    e->m_band = this;
    // Taken before the move empties e. The element itself stays put on the heap, so the pointer
    // remains good when the vector grows.
    T *raw = e.get();
    m_elements.push_back(std::move(e));
    return raw;
}

Label *Band::addLabel(const QString &name, double left, double top, const QString &caption)
{
    auto *l = add<Label>(name, left, top);
    l->caption = caption;
    return l;
}

DBText *Band::addDBText(const QString &name, double left, double top, const QString &field)
{
    auto *t = add<DBText>(name, left, top);
    t->dataField = field;
    return t;
}

Expr *Band::addExpr(const QString &name, double left, double top, const QString &expression)
{
    auto *x = add<Expr>(name, left, top);
    x->expression = expression;
    return x;
}

Shape *Band::addShape(const QString &name, double left, double top, double width, double height,
                      Shape::Kind kind)
{
    auto *s = add<Shape>(name, left, top);
    s->width = width;
    s->height = height;
    s->shape = kind;
    return s;
}

Picture *Band::addPicture(const QString &name, double left, double top, double width,
                          double height, const QImage &picture)
{
    auto *p = add<Picture>(name, left, top);
    p->width = width;
    p->height = height;
    p->picture = picture;
    return p;
}

// The family is stored by name only; prepare() resolves it, so the layout does not depend on the
// fonts installed here.
Report::Report() : font(layoutFont(QStringLiteral("宋体"), 9)) {}
Report::~Report() = default;

Band *Report::addBand(BandType type, double height)
{
    m_bands.push_back(std::make_unique<Band>(this, type, height));
    return m_bands.back().get();
}

// A disabled band is found too. Further bands of the same type are reachable through bands().
Band *Report::band(BandType type) const
{
    for (const auto &b : m_bands)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

// Searches band by band in the order added, so of two elements with the same name the earlier one
// is returned.
Element *Report::findElement(const QString &name) const
{
    for (const auto &b : m_bands)
        for (const auto &e : b->elements())
            if (e->name == name)
                return e.get();
    return nullptr;
}

// A4 portrait is 210 x 297 mm, which gives about 793.7 x 1122.5 pixels; landscape swaps the two.
QSizeF Report::paperSize() const
{
    QSizeF mm = QPageSize(page.paper).size(QPageSize::Millimeter);
    if (page.orientation == QPageLayout::Landscape)
        mm.transpose();
    return QSizeF(mmToPx(mm.width()), mmToPx(mm.height()));
}

double Report::bandWidth() const
{
    return paperSize().width() - mmToPx(page.marginsMm.left()) - mmToPx(page.marginsMm.right());
}

// Page footers are still included here; prepare() takes their height off. A4 portrait with 10 mm
// margins leaves 277 mm, about 1046.9 pixels.
double Report::printableHeight() const
{
    return paperSize().height() - mmToPx(page.marginsMm.top()) - mmToPx(page.marginsMm.bottom());
}

void Report::preview()
{
    // Runs even when no handler is set, so the errors of prepare() reach the caller either way.
    PreparedReportPtr out = prepare();
    if (onPreview)
        onPreview(out);
}

// Fonts ------------------------------------------------------------------

namespace {

// The faces come in the order of preference. A PDF's text layer names each
// glyph by one character: the Noto CJK faces share a glyph between an
// ideograph and its Kangxi radical (月 and ⽉), which then reads back as the
// radical, so they come last; the AR PL and WenQuanYi faces keep them apart.
const QStringList &serifFaces()
{
    static const QStringList l{QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei"),
                               QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    return l;
}

// 宋体 and its kin: a face whose digits and Latin letters are half a
// Chinese character wide, as theirs are, so numbers fit the layouts' cells.
const QStringList &songFaces()
{
    static const QStringList l{QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei Mono"),
                               QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    return l;
}

const QStringList &sansFaces()
{
    static const QStringList l{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    return l;
}

// The Windows Chinese families the layouts and windows name.
const QHash<QString, const QStringList *> &familyMap()
{
    // Holds pointers to the function-local static lists, which outlive every lookup.
    static const QHash<QString, const QStringList *> m{
        {QStringLiteral("宋体"), &songFaces()},      {QStringLiteral("新宋体"), &songFaces()},
        {QStringLiteral("SimSun"), &songFaces()},    {QStringLiteral("NSimSun"), &songFaces()},
        {QStringLiteral("华文中宋"), &serifFaces()}, {QStringLiteral("STZhongsong"), &serifFaces()},
        {QStringLiteral("华文宋体"), &serifFaces()}, {QStringLiteral("STSong"), &serifFaces()},
        {QStringLiteral("仿宋"), &serifFaces()},     {QStringLiteral("仿宋_GB2312"), &serifFaces()},
        {QStringLiteral("楷体"), &serifFaces()},     {QStringLiteral("楷体_GB2312"), &serifFaces()},
        {QStringLiteral("黑体"), &sansFaces()},      {QStringLiteral("SimHei"), &sansFaces()},
        {QStringLiteral("微软雅黑"), &sansFaces()},  {QStringLiteral("Microsoft YaHei"), &sansFaces()},
    };
    return m;
}

QStringList installedOf(const QStringList &candidates)
{
    QStringList out;
    for (const QString &f : candidates)
        if (QFontDatabase::hasFamily(f))
            out << f;
    return out;
}

} // namespace

// An installed family is returned unchanged. A name missing from the map falls back to the sans
// faces, and if none of the candidates is installed the name comes back as given.
QString nearestFamily(const QString &family)
{
    // Answers last for the life of the process, so a font added after the first lookup of a family
    // does not change its result.
    static QHash<QString, QString> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    QString result = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QStringList *cands = familyMap().value(family, &sansFaces());
        const QStringList found = installedOf(*cands);
        if (!found.isEmpty())
            result = found.first();
    }
    cache.insert(family, result);
    return result;
}

void installFontSubstitutions()
{
    const auto &m = familyMap();
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (QFontDatabase::hasFamily(it.key()))
            continue;
        const QStringList found = installedOf(*it.value());
        // Comparing first makes a repeated call do nothing. The old list is removed because
        // insertSubstitutions appends to it, which would leave earlier entries ahead of the
        // preferred ones.
        if (!found.isEmpty() && QFont::substitutes(it.key()) != found) {
            QFont::removeSubstitutions(it.key());
            QFont::insertSubstitutions(it.key(), found);
        }
    }
}

QFont layoutFont(const QString &family, double pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont resolveFont(const QFont &f)
{
    QFont r(f);
    r.setFamily(nearestFamily(f.family()));
    // Hinting would fit glyph widths to the pixel grid of one resolution; without it, widths
    // measured at 96 per inch hold when the page is drawn at another scale.
    r.setHintingPreference(QFont::PreferNoHinting);
    r.setKerning(false);
    // Plain glyphs for Latin text, so that PDF text maps back to characters.
    r.setStyleStrategy(QFont::StyleStrategy(r.styleStrategy() | QFont::PreferNoShaping));
    return r;
}

} // namespace report
