#include "filter.h"
#include <QByteArray>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace db {

// ---- syntax tree ---------------------------------------------------------

struct FilterNode {
    enum Kind { And, Or, Not, Cmp } kind = Cmp;
    std::vector<std::unique_ptr<FilterNode>> kids;  // And, Or: two or more; Not: one
    QString column;
    enum CmpOp { Eq, Ne, Lt, Gt, Le, Ge, Like } op = Eq;
    QString literal;
    // Tells the string 'null' from the bare word null: binding gives true, false and null their
    // special meaning only when this is false.
    bool quoted = false;
};

FilterExpr::FilterExpr(std::unique_ptr<FilterNode> root) : m_root(std::move(root)) {}
// Defined here because unique_ptr needs the complete FilterNode to delete it, and the header only
// forward-declares that type.
FilterExpr::~FilterExpr() = default;

// Walks the tree depth first, so names come out in the order they first appear in the text. The
// duplicate test is case-sensitive: [Qty] and [qty] give two entries.
static void collect(const FilterNode *n, QStringList &out)
{
    if (!n)
        return;
    if (n->kind == FilterNode::Cmp) {
        if (!out.contains(n->column))
            out << n->column;
        return;
    }
    for (const auto &k : n->kids)
        collect(k.get(), out);
}

QStringList FilterExpr::columns() const
{
    QStringList out;
    collect(m_root.get(), out);
    return out;
}

// ---- parser --------------------------------------------------------------

namespace {

// Deepest nesting of brackets and "not" a filter may have.
constexpr int kMaxFilterDepth = 200;

// The text is the bare content: no brackets or enclosing quotes, and doubled quotes already
// merged. pos is the 0-based offset of the token's first character.
struct Token {
    enum Type { End, Column, Word, String, Number, Op, LParen, RParen } type = End;
    QString text;
    int pos = 0;
};

// Works with one token of lookahead: tok is the token under examination and i the offset just
// behind it. Every parse method expects tok on its first token and leaves it on the first token
// after its construct. The text is held by reference, so it must outlive the parser.
class Parser {
public:
    explicit Parser(const QString &t) : s(t) { advance(); }

    std::unique_ptr<FilterNode> parse()
    {
        auto n = parseOr();
        // parseOr stops at the first token that cannot continue the expression, so anything but
        // End is leftover input, such as the second closing bracket in "(a = 1))".
        if (tok.type != Token::End)
            fail(QStringLiteral("意外的“%1”").arg(tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw Error(QStringLiteral("过滤条件“%1”有误：%2（位置 %3）").arg(s, why).arg(tok.pos + 1));
    }

    // Only bare words count as keywords, in any letter case; [and] stays a column name and 'or' a
    // string.
    bool isWord(const char *w) const
    {
        return tok.type == Token::Word && tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    void advance()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
        // Resetting to End first makes the end of the text need no further work. pos is set before
        // the token is read, so an error inside a half-read token, such as an open quote, points
        // at its start.
        tok = Token();
        tok.pos = int(i);
        if (i >= s.size())
            return;
        const QChar c = s[i];
        if (c == QLatin1Char('[')) {
            // The name runs to the nearest "]" with no escape for it, so a bracketed name may hold
            // spaces or keywords but not a "]" itself.
            const qsizetype end = s.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                fail(QStringLiteral("缺少“]”"));
            tok.type = Token::Column;
            tok.text = s.mid(i + 1, end - i - 1);
            i = end + 1;
            return;
        }
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i;
            for (;;) {
                if (i >= s.size())
                    fail(QStringLiteral("引号未闭合"));
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the string: 'it''s' yields it's.
                    // A single one ends the string.
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            tok.type = Token::String;
            tok.text = v;
            return;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            tok.type = c == QLatin1Char('(') ? Token::LParen : Token::RParen;
            tok.text = c;
            ++i;
            return;
        }
        if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
            QString op(c);
            ++i;
            // Takes the longer operator when the second character fits, so "<=" is not read as "<"
            // and a stray "=". This also forms "==", which parseComparison then rejects as
            // unknown.
            if (i < s.size() && (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>')))) {
                op += s[i];
                ++i;
            }
            if (op == QLatin1String("!"))
                fail(QStringLiteral("意外的“!”"));
            tok.type = Token::Op;
            tok.text = op;
            return;
        }
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) && i + 1 < s.size()
                            && (s[i + 1].isDigit() || s[i + 1] == QLatin1Char('.')))) {
            const qsizetype start = i;
            ++i;
            while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('.') || s[i] == QLatin1Char('e')
                                    || s[i] == QLatin1Char('E')))
                ++i;
            tok.type = Token::Number;
            tok.text = s.mid(start, i - start);
            double d;
            bool ok = false;
            d = tok.text.toDouble(&ok);
            (void)d;
            if (!ok)
                fail(QStringLiteral("数字“%1”有误").arg(tok.text));
            return;
        }
        // isLetter covers Unicode letters, so a column name in Chinese, for instance, needs no
        // brackets. A name that starts with a digit does.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_')))
                ++i;
            tok.type = Token::Word;
            tok.text = s.mid(start, i - start);
            return;
        }
        fail(QStringLiteral("意外的“%1”").arg(c));
    }

    // A chain of "or" (or "and") is one node with a list, so that only
    // brackets and "not" make the tree deeper.
    template <typename Next>
    std::unique_ptr<FilterNode> parseChain(const char *word, FilterNode::Kind kind, Next next)
    {
        auto first = (this->*next)();
        // A single operand is returned unwrapped, which keeps the rule that And and Or nodes have
        // at least two children. "a=1 and b=2 and c=3" becomes one And with three.
        if (!isWord(word))
            return first;
        auto n = std::make_unique<FilterNode>();
        n->kind = kind;
        n->kids.push_back(std::move(first));
        while (isWord(word)) {
            advance();
            n->kids.push_back((this->*next)());
        }
        return n;
    }

    // The call order sets the precedence: parseOr takes whole "and" chains as operands, so "a=1 or
    // b=2 and c=3" groups as a=1 or (b=2 and c=3).
    std::unique_ptr<FilterNode> parseOr() { return parseChain("or", FilterNode::Or, &Parser::parseAnd); }
    std::unique_ptr<FilterNode> parseAnd() { return parseChain("and", FilterNode::And, &Parser::parseUnary); }

    std::unique_ptr<FilterNode> parseUnary()
    {
        if (!isWord("not") && tok.type != Token::LParen)
            return parseComparison();
        // Counts the levels currently open, not the total, because the matching decrement runs on
        // the way out. Limiting it here also bounds the recursion of collect, binding and
        // evaluation, and of the tree's destructor.
        if (++depth > kMaxFilterDepth)
            fail(QStringLiteral("嵌套过深"));
        std::unique_ptr<FilterNode> n;
        if (isWord("not")) {
            advance();
            n = std::make_unique<FilterNode>();
            n->kind = FilterNode::Not;
            // The operand is one unary item rather than a chain, so "not a=1 and b=2" means (not
            // a=1) and b=2.
            n->kids.push_back(parseUnary());
        } else {
            advance();
            n = parseOr();
            if (tok.type != Token::RParen)
                fail(QStringLiteral("缺少“)”"));
            advance();
        }
        --depth;
        return n;
    }

    std::unique_ptr<FilterNode> parseComparison()
    {
        auto n = std::make_unique<FilterNode>();
        n->kind = FilterNode::Cmp;
        // The operator words cannot name a column unless bracketed, which turns a missing operand,
        // as in "and b=2", into an error at the right place. The words true, false and null are
        // still accepted as names here.
        if (tok.type == Token::Column || (tok.type == Token::Word && !isWord("and") && !isWord("or")
                                          && !isWord("like") && !isWord("not"))) {
            n->column = tok.text;
        } else {
            fail(QStringLiteral("应为字段名"));
        }
        if (n->column.trimmed().isEmpty())
            fail(QStringLiteral("字段名为空"));
        advance();
        if (isWord("like")) {
            n->op = FilterNode::Like;
        } else if (tok.type == Token::Op) {
            const QString &o = tok.text;
            if (o == QLatin1String("="))
                n->op = FilterNode::Eq;
            else if (o == QLatin1String("<>") || o == QLatin1String("!="))
                n->op = FilterNode::Ne;
            else if (o == QLatin1String("<"))
                n->op = FilterNode::Lt;
            else if (o == QLatin1String(">"))
                n->op = FilterNode::Gt;
            else if (o == QLatin1String("<="))
                n->op = FilterNode::Le;
            else if (o == QLatin1String(">="))
                n->op = FilterNode::Ge;
            else
                fail(QStringLiteral("未知的运算符“%1”").arg(o));
        } else {
            fail(QStringLiteral("应为运算符"));
        }
        advance();
        if (tok.type == Token::String) {
            n->quoted = true;
        } else if (tok.type == Token::Number) {
            n->quoted = false;
        } else if (tok.type == Token::Word && (isWord("true") || isWord("false") || isWord("null"))) {
            n->quoted = false;
        } else {
            fail(QStringLiteral("应为值"));
        }
        // Binding looks for wildcards in the literal, so a number or a bare word is refused here
        // instead of being taken as a pattern.
        if (n->op == FilterNode::Like && !n->quoted)
            fail(QStringLiteral("like 需要带引号的模式"));
        // Must be copied before advance, which replaces tok.
        n->literal = tok.text;
        advance();
        return n;
    }

    const QString &s;
    qsizetype i = 0;
    int depth = 0;
    Token tok;
};

// Bytes from 0x80 up pass through unchanged, so multi-byte UTF-8 sequences stay intact and letters
// outside ASCII remain case-sensitive.
inline unsigned char fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

QByteArray foldAscii(const QByteArray &in)
{
    QByteArray out = in;
    for (char &c : out)
        c = char(fold(uchar(c)));
    return out;
}

bool hasAsciiLetter(const QByteArray &b)
{
    for (char c : b)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

// Folds both sides, so neither needs preparing. The order is by unsigned byte, with a prefix
// before the longer text: "ab" comes before "ABC", and the text "10" before "9".
int compareFolded(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t k = 0; k < n; ++k) {
        const unsigned char x = fold(uchar(a[k])), y = fold(uchar(b[k]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Folds only the first argument; the second must already have gone through foldAscii, or a capital
// in it could never match. Both must have at least n bytes.
bool equalFolded(const char *a, const char *b, size_t n)
{
    for (size_t k = 0; k < n; ++k)
        if (fold(uchar(a[k])) != uchar(b[k]))
            return false;
    return true;
}

// Finds a folded pattern in a text.
bool containsFolded(std::string_view hay, std::string_view pat, bool anyCase)
{
    if (pat.empty())
        return true;
    if (hay.size() < pat.size())
        return false;
    // Without ASCII letters in the pattern, folding cannot change the outcome, so a plain byte
    // search is enough.
    if (!anyCase)
        return hay.find(pat) != std::string_view::npos;
    const unsigned char first = uchar(pat[0]);
    const unsigned char firstUpper = (first >= 'a' && first <= 'z') ? first - 32 : first;
    // Last start position where the whole pattern still fits; the size check above keeps this
    // subtraction from wrapping. Testing the first byte in both cases skips most positions before
    // the full comparison.
    const size_t last = hay.size() - pat.size();
    for (size_t k = 0; k <= last; ++k) {
        const unsigned char c = uchar(hay[k]);
        if ((c == first || c == firstUpper) && equalFolded(hay.data() + k + 1, pat.data() + 1, pat.size() - 1))
            return true;
    }
    return false;
}

// Turns a three-way result (negative, zero, positive) into the operator's answer. Like never gets
// its answer here, since likeMatch handles it.
bool cmpResult(int c, FilterNode::CmpOp op)
{
    switch (op) {
    case FilterNode::Eq: return c == 0;
    case FilterNode::Ne: return c != 0;
    case FilterNode::Lt: return c < 0;
    case FilterNode::Gt: return c > 0;
    case FilterNode::Le: return c <= 0;
    case FilterNode::Ge: return c >= 0;
    default: return false;
    }
}

QByteArray numberText(const StoredCell &c)
{
    if (c.kind == StoredCell::Int)
        return QByteArray::number(c.i);
    return Value(c.d).toString().toUtf8();
}

} // namespace

// A blank text gives a null pointer, meaning no filter rather than an error, so callers must test
// the result before binding it.
std::shared_ptr<const FilterExpr> parseFilter(const QString &text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    Parser p(text);
    return std::make_shared<FilterExpr>(p.parse());
}

// ---- bound program -------------------------------------------------------

struct BoundFilter::Op {
    enum Type { And, Or, Not, Num, Txt, Dat, Like, Dyn, Never } type = Never;
    int firstKid = 0, kidCount = 0;  // And, Or, Not: children in m_kids
    int col = -1;
    FilterNode::CmpOp cmp = FilterNode::Eq;
    double num = 0;
    bool numOk = false;
    QByteArray text;  // folded literal / pattern; Dat: canonical 19 chars
    bool anyCase = false;  // Like, Txt: the literal holds an ASCII letter, which folds
    enum LikeKind { Exact, Prefix, Suffix, Contains, All } like = Exact;
};

namespace {

int compareNum(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Relies on binding having folded the pattern and removed its outer wildcards; only the cell's
// text is folded here. The size tests come first because equalFolded does no bounds checks.
bool likeMatch(const BoundFilter::Op &op, std::string_view v)
{
    const std::string_view p(op.text.constData(), size_t(op.text.size()));
    switch (op.like) {
    case BoundFilter::Op::All: return true;
    case BoundFilter::Op::Contains: return containsFolded(v, p, op.anyCase);
    case BoundFilter::Op::Prefix:
        return v.size() >= p.size() && equalFolded(v.data(), p.data(), p.size());
    case BoundFilter::Op::Suffix:
        return v.size() >= p.size() && equalFolded(v.data() + v.size() - p.size(), p.data(), p.size());
    case BoundFilter::Op::Exact: return v.size() == p.size() && equalFolded(v.data(), p.data(), p.size());
    }
    return false;
}

// Date texts compared in their canonical 'yyyy-mm-dd hh:nn:ss' form.
bool canonicalDate(std::string_view v, char out[19])
{
    // Nine characters after a ten-character date give the full 19; the array's closing zero is not
    // copied, so out is not a terminated string.
    static const char midnight[] = " 00:00:00";
    // The two usual stored forms are recognised by length and separators and copied without
    // parsing, as this runs per row. A stored 2024-03-05 becomes 2024-03-05 00:00:00 and so sorts
    // before 2024-03-05 08:30:00. Other forms take the slower parse below.
    if (v.size() == 10 && v[4] == '-' && v[7] == '-') {
        std::memcpy(out, v.data(), 10);
        std::memcpy(out + 10, midnight, 9);
        return true;
    }
    if (v.size() == 19 && v[4] == '-' && v[7] == '-' && v[10] == ' ') {
        std::memcpy(out, v.data(), 19);
        return true;
    }
    const QDateTime dt = parseDateTime(QString::fromUtf8(v.data(), qsizetype(v.size())));
    if (!dt.isValid())
        return false;
    const QByteArray b = dateTimeText(dt).toUtf8();
    std::memcpy(out, b.constData(), 19);
    return true;
}

} // namespace

BoundFilter::BoundFilter(const FilterExpr &expr, const std::function<int(const QString &)> &columnIndex,
                         const std::function<ColumnType(int)> &columnType)
{
    std::function<int(const FilterNode *)> build = [&](const FilterNode *n) -> int {
        Op op;
        if (n->kind != FilterNode::Cmp) {
            op.type = n->kind == FilterNode::And ? Op::And : (n->kind == FilterNode::Or ? Op::Or : Op::Not);
            std::vector<int> kids;
            for (const auto &k : n->kids)
                kids.push_back(build(k.get()));
            op.firstKid = int(m_kids.size());
            op.kidCount = int(kids.size());
            m_kids.insert(m_kids.end(), kids.begin(), kids.end());
            m_ops.push_back(op);
            return int(m_ops.size() - 1);
        }
        op.col = columnIndex(n->column);
        if (op.col < 0)
            throw Error(QStringLiteral("过滤条件有误：未知字段[%1]").arg(n->column));
        op.cmp = n->op;
        const ColumnType t = columnType(op.col);
        QString lit = n->literal;
        if (!n->quoted && lit.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            lit = QStringLiteral("1");
        else if (!n->quoted && lit.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            lit = QStringLiteral("0");
        const bool isNullLit = !n->quoted && lit.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
        bool ok = false;
        const double num = lit.trimmed().toDouble(&ok);
        op.num = num;
        op.numOk = ok && !isNullLit;
        if (isNullLit) {
            op.type = Op::Never;
        } else if (n->op == FilterNode::Like) {
            op.type = Op::Like;
            QString p = lit;
            const bool lead = p.startsWith(QLatin1Char('*')) || p.startsWith(QLatin1Char('%'));
            if (lead)
                p.remove(0, 1);
            const bool trail = !p.isEmpty() && (p.endsWith(QLatin1Char('*')) || p.endsWith(QLatin1Char('%')));
            if (trail)
                p.chop(1);
            op.text = foldAscii(p.toUtf8());
            op.anyCase = hasAsciiLetter(op.text);
            if (lead && trail)
                op.like = op.text.isEmpty() ? Op::All : Op::Contains;
            else if (lead)
                op.like = op.text.isEmpty() ? Op::All : Op::Suffix;
            else if (trail)
                op.like = op.text.isEmpty() ? Op::All : Op::Prefix;
            else
                op.like = Op::Exact;
        } else if (t == ColumnType::Integer || t == ColumnType::Real || t == ColumnType::Boolean) {
            if (!op.numOk)
                throw Error(QStringLiteral("过滤条件有误：'%1'不是字段[%2]的有效数值").arg(lit, n->column));
            op.type = Op::Num;
        } else if (t == ColumnType::Date || t == ColumnType::DateTime) {
            const QDateTime dt = parseDateTime(lit);
            if (!dt.isValid())
                throw Error(QStringLiteral("过滤条件有误：'%1'不是字段[%2]的有效日期").arg(lit, n->column));
            op.type = Op::Dat;
            op.text = dateTimeText(dt).toUtf8();
        } else if (t == ColumnType::Text || t == ColumnType::Memo) {
            op.type = Op::Txt;
            op.text = lit.toUtf8();
            op.anyCase = hasAsciiLetter(op.text);
        } else {
            op.type = Op::Dyn;
            op.text = lit.toUtf8();
        }
        m_ops.push_back(op);
        return int(m_ops.size() - 1);
    };
    build(expr.root());
}

BoundFilter::~BoundFilter() = default;

namespace {

constexpr size_t kNotAll = size_t(-1);

// A comparison other than Num of a text cell.
inline bool textMatches(const BoundFilter::Op &op, std::string_view txt)
{
    using Op = BoundFilter::Op;
    switch (op.type) {
    case Op::Txt:
        // Without a letter to fold, equal means the same bytes.
        if (!op.anyCase && (op.cmp == FilterNode::Eq || op.cmp == FilterNode::Ne))
            return (txt == std::string_view(op.text.constData(), size_t(op.text.size()))) == (op.cmp == FilterNode::Eq);
        [[fallthrough]];
    case Op::Dyn:
        return cmpResult(compareFolded(txt, std::string_view(op.text.constData(), size_t(op.text.size()))), op.cmp);
    case Op::Dat: {
        char buf[19];
        if (!canonicalDate(txt, buf))
            return false;
        return cmpResult(std::memcmp(buf, op.text.constData(), 19), op.cmp);
    }
    case Op::Like: return likeMatch(op, txt);
    default: return false;
    }
}

// A Num comparison of a value read as a number.
inline bool numberMatches(const BoundFilter::Op &op, double v)
{
    return cmpResult(compareNum(v, op.num), op.cmp);
}

// One comparison of a row's cell.
inline bool leafMatches(const BoundFilter::Op &op, const RowRef &row)
{
    using Op = BoundFilter::Op;
    if (op.type == Op::Never)
        return false;
    const StoredCell c = row.cell(op.col);
    if (c.kind == StoredCell::Null)
        return false;
    if (op.type == Op::Num) {
        double v;
        if (c.kind == StoredCell::Int)
            v = double(c.i);
        else if (c.kind == StoredCell::Real)
            v = c.d;
        else {
            bool ok = false;
            v = QByteArray(c.text, qsizetype(c.len)).toDouble(&ok);
            if (!ok)
                return false;
        }
        return numberMatches(op, v);
    }
    if (c.kind == StoredCell::Text)
        return textMatches(op, c.view());
    switch (op.type) {
    case Op::Txt:
    case Op::Dyn: {
        if (op.numOk)
            return numberMatches(op, c.kind == StoredCell::Int ? double(c.i) : c.d);
        const QByteArray nt = numberText(c);
        return cmpResult(compareFolded(std::string_view(nt.constData(), size_t(nt.size())),
                                       std::string_view(op.text.constData(), size_t(op.text.size()))),
                         op.cmp);
    }
    case Op::Like: {
        const QByteArray nt = numberText(c);
        return likeMatch(op, std::string_view(nt.constData(), size_t(nt.size())));
    }
    default: return false;
    }
}

// Keeps the rows whose number passes, without a branch per row. inOrder:
// row r is store row r (start is 0, 1, 2, ...). all: rows holds nothing
// yet and stands for every one of the all rows.
template <typename Test>
void keepNumbers(std::vector<int> &rows, const double *v, const uint32_t *start, bool inOrder, size_t all,
                 const Test &test)
{
    size_t w = 0;
    if (all != kNotAll) {
        rows.resize(all);
        int *out = rows.data();
        if (inOrder) {
            for (size_t r = 0; r < all; ++r) {
                out[w] = int(r);
                w += test(v[r]) ? 1 : 0;
            }
        } else {
            for (size_t r = 0; r < all; ++r) {
                out[w] = int(r);
                w += test(v[start[r]]) ? 1 : 0;
            }
        }
    } else if (inOrder) {
        for (const int r : rows) {
            rows[w] = r;
            w += test(v[r]) ? 1 : 0;
        }
    } else {
        for (const int r : rows) {
            rows[w] = r;
            w += test(v[start[r]]) ? 1 : 0;
        }
    }
    rows.resize(w);
}

// The rows of all that are not in some (both in the same order).
void removeSubsequence(std::vector<int> &all, const std::vector<int> &some)
{
    size_t w = 0, j = 0;
    for (const int r : all) {
        if (j < some.size() && some[j] == r)
            ++j;
        else
            all[w++] = r;
    }
    all.resize(w);
}

} // namespace

size_t FilterColumns::bytes() const
{
    size_t n = m_columns.capacity() * sizeof(Column);
    for (const Column &c : m_columns)
        n += c.numbers.capacity() * sizeof(double);
    return n;
}

double FilterColumns::number(const StoredCell &cell)
{
    if (cell.kind == StoredCell::Int)
        return double(cell.i);
    if (cell.kind == StoredCell::Real)
        return cell.d;
    if (cell.kind == StoredCell::Text) {
        bool ok = false;
        const double d = QByteArray(cell.text, qsizetype(cell.len)).toDouble(&ok);
        if (ok)
            return d;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

const std::vector<double> &FilterColumns::numbers(const RowStore &store, int column)
{
    if (m_columns.size() != size_t(store.columns()))
        m_columns.assign(size_t(store.columns()), Column());
    Column &c = m_columns[size_t(column)];
    if (c.made != store.generation()) {
        const size_t n = store.rows();
        c.numbers.resize(n);
        for (size_t r = 0; r < n; ++r)
            c.numbers[r] = number(store.cell(r, column));
        c.made = store.generation();
    }
    return c.numbers;
}

std::vector<std::vector<double> *> FilterColumns::load(const std::vector<bool> &numberColumns, size_t expectedRows)
{
    if (m_columns.size() != numberColumns.size())
        m_columns.assign(numberColumns.size(), Column());
    std::vector<std::vector<double> *> out(numberColumns.size(), nullptr);
    for (size_t i = 0; i < numberColumns.size(); ++i) {
        Column &c = m_columns[i];
        c.made = 0;
        c.loading = numberColumns[i];
        if (c.loading) {
            c.numbers.clear();
            c.numbers.reserve(expectedRows);
            out[i] = &c.numbers;
        }
    }
    return out;
}

void FilterColumns::loaded(const RowStore &store)
{
    for (Column &c : m_columns) {
        if (c.loading && c.numbers.size() == store.rows())
            c.made = store.generation();
        c.loading = false;
    }
}

bool BoundFilter::matches(const RowRef &row) const
{
    // Recursion is bounded by the parser's nesting limit.
    struct Eval {
        const std::vector<Op> &ops;
        const std::vector<int> &kids;
        const RowRef &row;
        bool run(int k) const
        {
            const Op &op = ops[size_t(k)];
            switch (op.type) {
            case Op::And:
                for (int j = 0; j < op.kidCount; ++j)
                    if (!run(kids[size_t(op.firstKid + j)]))
                        return false;
                return true;
            case Op::Or:
                for (int j = 0; j < op.kidCount; ++j)
                    if (run(kids[size_t(op.firstKid + j)]))
                        return true;
                return false;
            case Op::Not: return !run(kids[size_t(op.firstKid)]);
            default: return leafMatches(op, row);
            }
        }
    };
    if (m_ops.empty())
        return true;
    return Eval{m_ops, m_kids, row}.run(int(m_ops.size() - 1));
}

void BoundFilter::select(const RowStore &store, const std::vector<uint32_t> &rowStart, FilterColumns &columns,
                         std::vector<int> &rows) const
{
    if (m_ops.empty()) {
        rows.resize(rowStart.size());
        for (size_t r = 0; r < rows.size(); ++r)
            rows[r] = int(r);
        return;
    }
    // One test at a time down its column over the rows still in question;
    // the result is that of matches() row by row. Recursion is bounded by
    // the parser's nesting limit.
    struct Narrow {
        const std::vector<Op> &ops;
        const std::vector<int> &kids;
        const RowStore &store;
        const uint32_t *start;
        bool inOrder;
        FilterColumns &columns;
        // Until the first test, rows holds nothing and stands for all of
        // them: that test goes down its column without a list to read.
        mutable size_t all;
        size_t takeAll() const { return std::exchange(all, kNotAll); }
        void needRows(std::vector<int> &rows) const
        {
            const size_t n = takeAll();
            if (n == kNotAll)
                return;
            rows.resize(n);
            for (size_t r = 0; r < n; ++r)
                rows[r] = int(r);
        }
        bool none(const std::vector<int> &rows) const { return all == kNotAll && rows.empty(); }
        // A test other than Num, made on the cells where the store holds
        // them, chunk by chunk down the column: no copy is made.
        void keepTexts(const Op &op, std::vector<int> &rows) const
        {
            needRows(rows);
            RowStore::ColumnSpan span;
            // Where most rows are still in question, the span's texts are
            // searched as one; where few are, each cell is searched alone.
            const bool plain = op.type == Op::Like && op.like == Op::Contains && !op.anyCase;
            const bool contains = plain && rows.size() * 4 >= store.rows();
            const std::string_view p(op.text.constData(), size_t(op.text.size()));
            // Contains: the first hit in the span's texts at or after from.
            size_t from = 0, hit = 0;
            size_t w = 0;
            for (const int r : rows) {
                const size_t s = start[r];
                if (!span.holds(s)) {
                    span = store.columnSpan(s, op.col);
                    from = 0;
                    hit = std::string_view::npos - 1;
                }
                const size_t i = s - span.first;
                bool pass;
                if (span.kinds[i] != StoredCell::Text) {
                    pass = leafMatches(op, store.row(s));
                } else if (contains) {
                    // The span's texts searched as one: a hit counts for the
                    // cell it lies in; one that runs past its end does not.
                    const size_t begin = size_t(span.values[i] >> 32), end = begin + uint32_t(span.values[i]);
                    if (from > begin || hit < begin || hit == std::string_view::npos - 1) {
                        from = begin;
                        hit = std::string_view(span.texts, span.textBytes).find(p, begin);
                    }
                    pass = hit != std::string_view::npos && hit + p.size() <= end;
                } else if (plain) {
                    pass = span.text(i).find(p) != std::string_view::npos;
                } else {
                    pass = textMatches(op, span.text(i));
                }
                rows[w] = r;
                w += pass ? 1 : 0;
            }
            rows.resize(w);
        }

        // Keeps the rows within low >= and high <= of one number column;
        // false (nothing done) when the two are not such a pair.
        bool range(const Op &low, const Op &high, std::vector<int> &rows) const
        {
            if (low.type != Op::Num || high.type != Op::Num || low.col != high.col || low.cmp != FilterNode::Ge
                || high.cmp != FilterNode::Le)
                return false;
            const double *v = columns.numbers(store, low.col).data();
            const double a = low.num, b = high.num;
            keepNumbers(rows, v, start, inOrder, takeAll(), [a, b](double x) { return (x >= a) & (x <= b); });
            return true;
        }

        void run(int k, std::vector<int> &rows) const
        {
            const Op &op = ops[size_t(k)];
            switch (op.type) {
            case Op::And:
                for (int j = 0; j < op.kidCount && !none(rows); ++j) {
                    // A range (>= and <= of one column) in one pass.
                    if (j + 1 < op.kidCount && range(ops[size_t(kids[size_t(op.firstKid + j)])],
                                                     ops[size_t(kids[size_t(op.firstKid + j + 1)])], rows)) {
                        ++j;
                        continue;
                    }
                    run(kids[size_t(op.firstKid + j)], rows);
                }
                return;
            case Op::Or: {
                needRows(rows);
                // Rows not passed yet are tried on the next branch.
                std::vector<int> pending = rows;
                for (int j = 0; j < op.kidCount && !pending.empty(); ++j) {
                    std::vector<int> sub = pending;
                    run(kids[size_t(op.firstKid + j)], sub);
                    removeSubsequence(pending, sub);
                }
                // What no branch passed leaves; the rest keep their order.
                removeSubsequence(rows, pending);
                return;
            }
            case Op::Not: {
                needRows(rows);
                std::vector<int> sub = rows;
                run(kids[size_t(op.firstKid)], sub);
                removeSubsequence(rows, sub);
                return;
            }
            case Op::Never:
                takeAll();
                rows.clear();
                return;
            case Op::Num: {
                // NaN (no number) fails every comparison but <>.
                const double *v = columns.numbers(store, op.col).data();
                const double n = op.num;
                switch (op.cmp) {
                case FilterNode::Eq: keepNumbers(rows, v, start, inOrder, takeAll(), [n](double x) { return x == n; }); return;
                case FilterNode::Ne: keepNumbers(rows, v, start, inOrder, takeAll(), [n](double x) { return x == x && x != n; }); return;
                case FilterNode::Lt: keepNumbers(rows, v, start, inOrder, takeAll(), [n](double x) { return x < n; }); return;
                case FilterNode::Gt: keepNumbers(rows, v, start, inOrder, takeAll(), [n](double x) { return x > n; }); return;
                case FilterNode::Le: keepNumbers(rows, v, start, inOrder, takeAll(), [n](double x) { return x <= n; }); return;
                case FilterNode::Ge: keepNumbers(rows, v, start, inOrder, takeAll(), [n](double x) { return x >= n; }); return;
                default:
                    takeAll();
                    rows.clear();
                    return;
                }
            }
            default: keepTexts(op, rows); return;
            }
        }
    };
    // Rows are only added at the end of the store and of rowStart, and only
    // removed from rowStart: as long as no row was removed, row r is store
    // row r.
    const bool inOrder = rowStart.size() == store.rows();
    const Narrow narrow{m_ops, m_kids, store, rowStart.data(), inOrder, columns, rowStart.size()};
    narrow.run(int(m_ops.size() - 1), rows);
    narrow.needRows(rows);  // an And without a test
}

} // namespace db
