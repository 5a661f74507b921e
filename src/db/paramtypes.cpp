// Which column each named parameter of a statement is compared with.
#include "connection.h"
#include <QSet>
#include <vector>

namespace db {

namespace {

// Word is a keyword known to isKeyword(), Ident is another name or a quoted one, and Param holds
// its name without the colon. scope is set later by paramColumnTypes(), as an index into its
// scopes.
struct Tok {
    enum Type { Ident, Word, Str, Param, Op, Dot, Comma, LParen, RParen, Other } type = Other;
    QString text;
    int scope = 0;
};

bool isWord(const Tok &t, const char *w)
{
    return t.type == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Words that end a table list or cannot name a table or an alias.
bool isKeyword(const QString &w)
{
    // A word listed here becomes Tok::Word, which tableRef() takes neither as a table nor as an
    // alias: in "update t set" the "set" must not become an alias of t.
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"),    QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("order"),  QStringLiteral("having"),  QStringLiteral("limit"), QStringLiteral("union"),
        QStringLiteral("join"),   QStringLiteral("inner"),   QStringLiteral("left"),  QStringLiteral("right"),
        QStringLiteral("outer"),  QStringLiteral("cross"),   QStringLiteral("natural"), QStringLiteral("on"),
        QStringLiteral("using"),  QStringLiteral("set"),     QStringLiteral("values"), QStringLiteral("and"),
        QStringLiteral("or"),     QStringLiteral("not"),     QStringLiteral("like"),  QStringLiteral("as"),
        QStringLiteral("by"),     QStringLiteral("into"),    QStringLiteral("update"), QStringLiteral("delete"),
        QStringLiteral("insert"), QStringLiteral("except"),  QStringLiteral("intersect"), QStringLiteral("default"),
    };
    return words.contains(w.toLower());
}

std::vector<Tok> tokenize(const QString &s)
{
    std::vector<Tok> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Reads a quoted run from its opening character at s[i]. A doubled closing quote stands for
    // one, so 'it''s' gives the text it's, while a ']' ends the name at once. If the quote is
    // never closed, the token runs to the end of the text and is still added.
    auto closing = [&](QChar close, Tok::Type type) {
        Tok t;
        t.type = type;
        ++i;
        while (i < n) {
            if (s[i] == close) {
                if (i + 1 < n && s[i + 1] == close && close != QLatin1Char(']')) {
                    t.text += close;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            t.text += s[i++];
        }
        out.push_back(t);
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'')) {
            closing(QLatin1Char('\''), Tok::Str);
        } else if (c == QLatin1Char('[')) {
            // Quoted names become Ident without asking isKeyword(), so [order] can name a table or
            // a column.
            closing(QLatin1Char(']'), Tok::Ident);
        } else if (c == QLatin1Char('"')) {
            closing(QLatin1Char('"'), Tok::Ident);
        } else if (c == QLatin1Char('`')) {
            closing(QLatin1Char('`'), Tok::Ident);
        } else if (c == QLatin1Char(':') && i + 1 < n && (s[i + 1].isLetter() || s[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            out.push_back({Tok::Param, s.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            const QString w = s.mid(i, j - i);
            out.push_back({isKeyword(w) ? Tok::Word : Tok::Ident, w});
            i = j;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')
                   || c == QLatin1Char('!')) {
            QString op(c);
            ++i;
            // Makes one token of <=, >=, ==, != and <>, because paramColumnTypes() expects a
            // single token between column and parameter.
            if (i < n && (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>')))) {
                op += s[i];
                ++i;
            }
            out.push_back({Tok::Op, op});
        } else if (c == QLatin1Char('.') && !(i + 1 < n && s[i + 1].isDigit())) {
            out.push_back({Tok::Dot, QStringLiteral(".")});
            ++i;
        } else if (c == QLatin1Char(',')) {
            out.push_back({Tok::Comma, QStringLiteral(",")});
            ++i;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Tok::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Tok::RParen, QStringLiteral(")")});
            ++i;
        } else {
            // Numbers such as 1.5 and .5 arrive here whole, so their dot is not taken for a
            // qualifier. At least one character is consumed, which keeps the outer loop moving.
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Tok::Other, s.mid(i, j - i)});
            i = j;
        }
    }
    return out;
}

// The tables named directly by one select or by the statement itself. parent is an index into the
// scopes vector; -1 marks the statement and ends the outward walk in resolve().
struct Scope {
    int parent = -1;
    QStringList tables;              // in the order the statement names them
    QHash<QString, QString> aliases; // folded alias -> table
};

// Reads "[T] [as] [a]" at k; returns the index after it.
size_t tableRef(const std::vector<Tok> &t, size_t k, Scope &scope)
{
    // An unchanged k tells the caller that no table stands here, as with a bracketed select after
    // "from".
    if (k >= t.size() || t[k].type != Tok::Ident)
        return k;
    QString table = t[k].text;
    ++k;
    if (k + 1 < t.size() && t[k].type == Tok::Dot && t[k + 1].type == Tok::Ident) {
        table = t[k + 1].text;  // schema.table
        k += 2;
    }
    scope.tables << table;
    if (k < t.size() && isWord(t[k], "as"))
        ++k;
    // Only an Ident can be an alias, so a "where" or "on" after the table stays unread. For
    // "main.orders as o" the table is orders, and o maps to it.
    if (k < t.size() && t[k].type == Tok::Ident) {
        scope.aliases.insert(t[k].text.toCaseFolded(), table);
        ++k;
    }
    return k;
}

} // namespace

// Passes over the tokens three times: to give each one its scope, to collect the tables of each
// scope, and to look at the neighbours of each parameter. The tables must be complete before the
// last pass, since a parameter in a select list comes before the "from" that names its table. A
// parameter with no column beside it gets no entry, which Statement::bind() treats as Unknown.
QHash<QString, ColumnType> paramColumnTypes(const Connection *conn, const QString &sql)
{
    QHash<QString, ColumnType> out;
    if (!sql.contains(QLatin1Char(':')))
        return out;
    std::vector<Tok> t = tokenize(sql);

    // Scopes: the statement, and each bracketed select inside it.
    std::vector<Scope> scopes(1);
    // Plain brackets raise depth too, so a closing bracket ends a sub-select only at the depth
    // where it opened. In "(select max(a) from b)" the bracket after a closes depth 2 and pops
    // nothing; the last one closes depth 1 and pops the scope.
    std::vector<std::pair<int, int>> open;  // (paren depth, scope) of open sub-selects
    int depth = 0;
    int cur = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].type == Tok::LParen) {
            ++depth;
            if (k + 1 < t.size() && isWord(t[k + 1], "select")) {
                Scope s;
                s.parent = cur;
                scopes.push_back(s);
                cur = int(scopes.size()) - 1;
                open.emplace_back(depth, cur);
            }
        } else if (t[k].type == Tok::RParen) {
            if (!open.empty() && open.back().first == depth) {
                open.pop_back();
                t[k].scope = cur;
                cur = scopes[size_t(cur)].parent;
                --depth;
                continue;
            }
            --depth;
        }
        t[k].scope = cur;
    }
    for (size_t k = 0; k < t.size(); ++k) {
        Scope &scope = scopes[size_t(t[k].scope)];
        if (isWord(t[k], "from")) {
            size_t j = k + 1;
            for (;;) {
                // Takes a list such as "from a x, b y" one table at a time, and stops when nothing
                // was read or no comma follows.
                const size_t next = tableRef(t, j, scope);
                if (next == j || next >= t.size() || t[next].type != Tok::Comma)
                    break;
                j = next + 1;
            }
        } else if (isWord(t[k], "join") || isWord(t[k], "update") || isWord(t[k], "into")) {
            tableRef(t, k + 1, scope);
        }
    }

    auto resolve = [&](int scopeId, const QString &qualifier, const QString &column) {
        // Searches from the parameter's own scope outward, so an inner table hides an outer one
        // and a sub-select can still compare with a column of the query around it.
        for (int s = scopeId; s >= 0; s = scopes[size_t(s)].parent) {
            const Scope &sc = scopes[size_t(s)];
            if (!qualifier.isEmpty()) {
                // An alias wins over a table name in the same scope. A qualifier unknown in this
                // scope is looked up in the parent.
                const QString table = sc.aliases.value(qualifier.toCaseFolded(), QString());
                if (!table.isEmpty())
                    return conn->columnType(table, column);
                for (const QString &tb : sc.tables)
                    if (tb.compare(qualifier, Qt::CaseInsensitive) == 0)
                        return conn->columnType(tb, column);
                continue;
            }
            for (const QString &tb : sc.tables)
                if (conn->hasColumn(tb, column))
                    return conn->columnType(tb, column);
        }
        return ColumnType::Unknown;
    };
    auto isCompare = [&](size_t k) {
        return k < t.size() && (t[k].type == Tok::Op || isWord(t[k], "like"));
    };

    for (size_t k = 0; k < t.size(); ++k) {
        // The first use beside a column settles the type. In "(:p is null or d = :p)" the first :p
        // has no column and adds nothing, so the second still gets the type of d.
        if (t[k].type != Tok::Param || out.contains(t[k].text))
            continue;
        QString qualifier, column;
        // [T].[col] op :p  or  [col] op :p  (also "not like")
        if (k >= 2 && isCompare(k - 1)) {
            size_t c = k - 2;
            if (isWord(t[k - 1], "like") && isWord(t[c], "not") && c >= 1)
                --c;
            if (t[c].type == Tok::Ident) {
                column = t[c].text;
                if (c >= 2 && t[c - 1].type == Tok::Dot && t[c - 2].type == Tok::Ident)
                    qualifier = t[c - 2].text;
            }
        }
        // :p op [col]  or  :p op [T].[col]
        if (column.isEmpty() && k + 2 < t.size() && t[k + 1].type == Tok::Op && t[k + 2].type == Tok::Ident) {
            if (k + 4 < t.size() && t[k + 3].type == Tok::Dot && t[k + 4].type == Tok::Ident) {
                qualifier = t[k + 2].text;
                column = t[k + 4].text;
            } else {
                column = t[k + 2].text;
            }
        }
        if (!column.isEmpty())
            out.insert(t[k].text, resolve(t[k].scope, qualifier, column));
    }
    return out;
}

} // namespace db
