#pragma once
// Client-side filter strings: [col] op literal with =, <>, <, >, <=, >=,
// like; and, or, not, parentheses. Parsed once, evaluated over stored rows.
#include "rowstore.h"
#include "value.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {

struct FilterNode;

class FilterExpr {
public:
    explicit FilterExpr(std::unique_ptr<FilterNode> root);
    ~FilterExpr();
    QStringList columns() const;
    const FilterNode *root() const { return m_root.get(); }

private:
    std::unique_ptr<FilterNode> m_root;
};

// Parses a filter text; raises db::Error on a malformed one, also on one
// nested deeper than 200 brackets or "not".
std::shared_ptr<const FilterExpr> parseFilter(const QString &text);

// A filter bound to one dataset's columns: literals converted to each
// column's type once.
class BoundFilter {
public:
    // columnIndex maps a name to its position (-1: unknown, raises db::Error).
    BoundFilter(const FilterExpr &expr, const std::function<int(const QString &)> &columnIndex,
                const std::function<ColumnType(int)> &columnType);
    ~BoundFilter();
    bool matches(const RowRef &row) const;

    struct Op;

private:
    std::vector<Op> m_ops;  // postfix program
    std::vector<int> m_kids;  // children of And, Or and Not
};

} // namespace db
