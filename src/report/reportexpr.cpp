/*
 * Parses the expressions of a report into trees of ExprNode and evaluates them against a
 * RenderContext. Parser is a recursive descent parser whose levels expr, term and factor give the
 * operators their precedence; call tells functions from column names. Most nodes only read the
 * context, but Aggregate keeps running totals between calls, so a tree has to be kept for the
 * whole run and not parsed anew for each band. Invalid text raises db::Error while parsing, an
 * unknown field or bad operand only while evaluating.
 */
#include "reportexpr.h"
#include "db/dataset.h"
#include "rendercontext.h"
#include <QTime>
#include <vector>

namespace report {

namespace {

using db::Value;

// Bool is not a number here, so Binary refuses it in a subtraction, multiplication or division.
bool isNumber(const Value &v) { return v.kind() == Value::Int || v.kind() == Value::Real; }

class Literal : public ExprNode {
public:
    explicit Literal(Value v) : m_v(std::move(v)) {}
    Value eval(const RenderContext &) override { return m_v; }

private:
    Value m_v;
};

class Column : public ExprNode {
public:
    explicit Column(QString name) : m_name(std::move(name)) {}
    Value eval(const RenderContext &ctx) override
    {
        // A band that shows no row yields null. This comes before the name lookup, so a wrong
        // field name is noticed only once a row is evaluated.
        if (!ctx.dataset || ctx.row < 0)
            return Value();
        const int col = ctx.dataset->fieldIndex(m_name);
        if (col < 0) {
            qWarning("report expression: no field %s", qUtf8Printable(m_name));
            throw db::Error(QStringLiteral("报表找不到所需的字段。"));
        }
        return ctx.dataset->value(ctx.row, col);
    }

private:
    QString m_name;
};

// Applies one of + - * / to two operands. Both sides are evaluated first, with no short cut.
class Binary : public ExprNode {
public:
    Binary(QChar op, std::shared_ptr<ExprNode> a, std::shared_ptr<ExprNode> b)
        : m_op(op), m_a(std::move(a)), m_b(std::move(b)) {}
    Value eval(const RenderContext &ctx) override
    {
        const Value a = m_a->eval(ctx);
        const Value b = m_b->eval(ctx);
        // One null beside a number still counts as arithmetic; two nulls do not, so their sum
        // takes the text branch below.
        const bool numeric = (isNumber(a) || a.isNull()) && (isNumber(b) || b.isNull())
                             && !(a.isNull() && b.isNull());
        // Plus joins display texts as soon as one side is neither number nor null: 'No. ' + 5
        // gives a text, 2 + 5 gives 7.
        if (m_op == QLatin1Char('+') && !numeric)
            return Value(a.displayText() + b.displayText());
        if (!numeric && !(a.isNull() && b.isNull()))
            throw db::Error(QStringLiteral("运算符'%1'的运算对象无效。").arg(m_op));
        // Integer arithmetic is kept unless a side is Real, so 7 - 2 stays an Int and 7 - 2.0
        // becomes a Real.
        const bool ints = a.kind() != Value::Real && b.kind() != Value::Real;
        switch (m_op.unicode()) {
        case '+': return ints ? Value(a.toInt() + b.toInt()) : Value(a.toDouble() + b.toDouble());
        case '-': return ints ? Value(a.toInt() - b.toInt()) : Value(a.toDouble() - b.toDouble());
        case '*': return ints ? Value(a.toInt() * b.toInt()) : Value(a.toDouble() * b.toDouble());
        // Division works in doubles even for two integers: 7 / 2 gives 3.5, not 3.
        default: {
            const double d = b.toDouble();
            if (d == 0)
                throw db::Error(QStringLiteral("除数为零。"));
            return Value(a.toDouble() / d);
        }
        }
    }

private:
    QChar m_op;
    std::shared_ptr<ExprNode> m_a, m_b;
};

class Negate : public ExprNode {
public:
    explicit Negate(std::shared_ptr<ExprNode> a) : m_a(std::move(a)) {}
    Value eval(const RenderContext &ctx) override
    {
        const Value a = m_a->eval(ctx);
        if (a.kind() == Value::Int)
            return Value(-a.toInt());
        return Value(-a.toDouble());
    }

private:
    std::shared_ptr<ExprNode> m_a;
};

// Yields a value of the run itself, independent of the current row. Date, Time and Now read the
// context's fixed moment, so they agree on every page.
class RunValue : public ExprNode {
public:
    enum Kind { PageNumber, PageCount, Date, Time, Now, Count };
    explicit RunValue(Kind k) : m_kind(k) {}
    Value eval(const RenderContext &ctx) override
    {
        switch (m_kind) {
        case PageNumber: return Value(ctx.pageNumber);
        case PageCount: return Value(ctx.pageCount);
        case Date: return Value(ctx.now.date());
        // The time is a text, so adding to it joins texts.
        case Time: return Value(ctx.now.time().toString(QStringLiteral("HH:mm:ss")));
        case Now: return Value(ctx.now);
        // The detail rows printed so far, not the dataset's total; the two agree only after the
        // last detail row.
        case Count: return Value(ctx.rowsPrinted);
        }
        return Value();
    }

private:
    Kind m_kind;
};

// Aggregates over the detail rows printed so far; the state advances with
// the run, so each row is read once.
class Aggregate : public ExprNode {
public:
    enum Kind { Sum, Average, Min, Max };
    Aggregate(Kind k, std::shared_ptr<ExprNode> arg) : m_kind(k), m_arg(std::move(arg)) {}
    Value eval(const RenderContext &ctx) override
    {
        // A smaller row count than the one already read means that a new run has begun, so the old
        // totals are dropped.
        if (ctx.rowsPrinted < m_counted)
            reset();
        if (m_counted < ctx.rowsPrinted) {
            // The argument is evaluated on a copy of the context whose row is set here, so an
            // aggregate also works in a band without a row. Rows are taken as printed in order
            // from 0: after 3 printed rows, a call at 5 reads only rows 3 and 4, and a repeated
            // call at 5 reads none.
            RenderContext c = ctx;
            for (; m_counted < ctx.rowsPrinted; ++m_counted) {
                c.row = m_counted;
                add(m_arg->eval(c));
            }
        }
        switch (m_kind) {
        case Sum:
            return m_allInt ? Value(m_intSum) : Value(m_sum);
        case Average:
            // Without any non-null value the average is 0.0 and the sum 0, whereas Min and Max
            // give null.
            return m_n ? Value(m_sum / m_n) : Value(0.0);
        case Min:
        case Max:
            if (!m_n)
                return Value();
            return m_allInt ? Value(qint64(m_extreme)) : Value(m_extreme);
        }
        return Value();
    }

private:
    void reset()
    {
        m_counted = 0;
        m_n = 0;
        m_sum = 0;
        m_intSum = 0;
        m_allInt = true;
        m_extreme = 0;
    }
    void add(const Value &v)
    {
        // Nulls do not count at all: 10, null and 20 average 15, not 10.
        if (v.isNull())
            return;
        // One value that is neither Int nor Bool turns the result to Real until the next reset.
        // m_intSum then stops growing, which does no harm because Sum switches to m_sum, kept up
        // for every value.
        if (v.kind() != Value::Int && v.kind() != Value::Bool)
            m_allInt = false;
        const double d = v.toDouble();
        if (m_allInt)
            m_intSum += v.toInt();
        m_sum += d;
        // The first value is taken whatever it is; starting from the initial 0 would give a wrong
        // Min for positive values and a wrong Max for negative ones.
        if (m_n == 0 || (m_kind == Min && d < m_extreme) || (m_kind == Max && d > m_extreme))
            m_extreme = d;
        ++m_n;
    }

    Kind m_kind;
    std::shared_ptr<ExprNode> m_arg;
    int m_counted = 0;
    int m_n = 0;
    double m_sum = 0;
    qint64 m_intSum = 0;
    bool m_allInt = true;
    double m_extreme = 0;
};

// Reads the text once from left to right, with m_i as the index of the next unread character.
class Parser {
public:
    explicit Parser(const QString &text) : m_s(text) {}

    std::shared_ptr<ExprNode> parse()
    {
        auto e = expr();
        skip();
        // Text left after a complete expression is an error, so "1 2" is refused and not read as
        // 1.
        if (m_i < m_s.size())
            fail();
        return e;
    }

private:
    [[noreturn]] void fail() const
    {
        qWarning("report expression %s is not valid", qUtf8Printable(m_s));
        throw db::Error(QStringLiteral("报表中的表达式无效。"));
    }
    void skip()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    // Skips blanks and consumes c if it comes next. On false only blanks have been passed, so
    // callers can try one character after another.
    bool accept(QChar c)
    {
        skip();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    // Lowest precedence: sums of terms. The loop makes the left side grow, so 10 - 4 - 3 is (10 -
    // 4) - 3 = 3.
    std::shared_ptr<ExprNode> expr()
    {
        auto a = term();
        for (;;) {
            if (accept(QLatin1Char('+')))
                a = std::make_shared<Binary>(QLatin1Char('+'), a, term());
            else if (accept(QLatin1Char('-')))
                a = std::make_shared<Binary>(QLatin1Char('-'), a, term());
            else
                return a;
        }
    }
    // Products bind tighter because their operands are factors: 2 + 3 * 4 gives 14.
    std::shared_ptr<ExprNode> term()
    {
        auto a = factor();
        for (;;) {
            if (accept(QLatin1Char('*')))
                a = std::make_shared<Binary>(QLatin1Char('*'), a, factor());
            else if (accept(QLatin1Char('/')))
                a = std::make_shared<Binary>(QLatin1Char('/'), a, factor());
            else
                return a;
        }
    }
    // Reads one operand: a parenthesised expression, a negation, a quoted text, a bracketed
    // column, a number or a name. Empty input ends in fail(), so an empty expression is invalid.
    std::shared_ptr<ExprNode> factor()
    {
        skip();
        if (m_i >= m_s.size())
            fail();
        const QChar c = m_s[m_i];
        if (accept(QLatin1Char('('))) {
            auto e = expr();
            if (!accept(QLatin1Char(')')))
                fail();
            return e;
        }
        // The minus takes a single factor, so -2 * 3 is (-2) * 3 and a repeated minus is allowed.
        if (accept(QLatin1Char('-')))
            return std::make_shared<Negate>(factor());
        if (c == QLatin1Char('\'')) {
            ++m_i;
            QString lit;
            for (;;) {
                if (m_i >= m_s.size())
                    fail();
                if (m_s[m_i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'it''s' reads as it's.
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == QLatin1Char('\'')) {
                        lit += QLatin1Char('\'');
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                lit += m_s[m_i++];
            }
            return std::make_shared<Literal>(Value(lit));
        }
        // The name is taken as written up to the first closing bracket, so it may hold blanks,
        // operators or a function's name. Dots are not split: [a.b] looks for the field a.b, while
        // a bare a.b looks for b.
        if (c == QLatin1Char('[')) {
            const int end = m_s.indexOf(QLatin1Char(']'), m_i);
            if (end < 0)
                fail();
            const QString name = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return std::make_shared<Column>(name);
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int start = m_i;
            // Takes digits and dots greedily and leaves the judgement to the conversion, so 1.2.3
            // is refused as a whole.
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.')))
                ++m_i;
            const QString num = m_s.mid(start, m_i - start);
            bool ok = false;
            if (!num.contains(QLatin1Char('.'))) {
                const qint64 v = num.toLongLong(&ok);
                if (ok)
                    return std::make_shared<Literal>(Value(v));
            }
            // Also reached by a whole number too large for 64 bits, which then becomes a Real.
            const double d = num.toDouble(&ok);
            if (!ok)
                fail();
            return std::make_shared<Literal>(Value(d));
        }
        // isLetter accepts letters of any script, so Chinese field names need no brackets.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_')
                                        || m_s[m_i] == QLatin1Char('.')))
                ++m_i;
            const QString ident = m_s.mid(start, m_i - start);
            return call(ident);
        }
        fail();
    }
    std::shared_ptr<ExprNode> call(const QString &ident)
    {
        // Function names ignore case, and the parentheses are optional where there are no
        // arguments: Date and Date() are the same. A column with such a name must be written in
        // brackets.
        const QString up = ident.toUpper();
        std::vector<std::shared_ptr<ExprNode>> args;
        if (accept(QLatin1Char('('))) {
            if (!accept(QLatin1Char(')'))) {
                do
                    args.push_back(expr());
                while (accept(QLatin1Char(',')));
                if (!accept(QLatin1Char(')')))
                    fail();
            }
        }
        auto noArgs = [&](RunValue::Kind k) -> std::shared_ptr<ExprNode> {
            if (!args.empty())
                fail();
            return std::make_shared<RunValue>(k);
        };
        // The argument may be a whole expression, as in Sum(a * b); a bare Sum without an argument
        // is refused.
        auto oneArg = [&](Aggregate::Kind k) -> std::shared_ptr<ExprNode> {
            if (args.size() != 1)
                fail();
            return std::make_shared<Aggregate>(k, args[0]);
        };
        if (up == QLatin1String("COUNT"))
            return noArgs(RunValue::Count);
        if (up == QLatin1String("PAGENUMBER"))
            return noArgs(RunValue::PageNumber);
        if (up == QLatin1String("PAGECOUNT"))
            return noArgs(RunValue::PageCount);
        if (up == QLatin1String("DATE"))
            return noArgs(RunValue::Date);
        if (up == QLatin1String("TIME"))
            return noArgs(RunValue::Time);
        if (up == QLatin1String("NOW"))
            return noArgs(RunValue::Now);
        if (up == QLatin1String("SUM"))
            return oneArg(Aggregate::Sum);
        if (up == QLatin1String("AVERAGE") || up == QLatin1String("AVG"))
            return oneArg(Aggregate::Average);
        if (up == QLatin1String("MIN"))
            return oneArg(Aggregate::Min);
        if (up == QLatin1String("MAX"))
            return oneArg(Aggregate::Max);
        // An unknown name with arguments cannot be a column, so it is refused here and not looked
        // up later.
        if (!args.empty())
            fail();
        // A bare name is a column; "table.column" names the column.
        const int dot = ident.lastIndexOf(QLatin1Char('.'));
        return std::make_shared<Column>(dot >= 0 ? ident.mid(dot + 1) : ident);
    }

    QString m_s;
    int m_i = 0;
};

} // namespace

// Returns a tree or raises db::Error, never nullptr. Field names are not checked here, since no
// dataset is known yet.
std::shared_ptr<ExprNode> parseExpression(const QString &text)
{
    return Parser(text).parse();
}

} // namespace report
