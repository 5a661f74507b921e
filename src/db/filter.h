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
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct FilterNode;

// The number columns of a row store as a filter reads them, in arrays by
// store row, so that a comparison runs down one column. The columns of a
// number type are copied while the rows are read (load); any other is made
// in one pass when a filter first reads it; each is made again once the
// store has changed. Texts are tested where the store holds them: no copy
// is made.
class FilterColumns {
public:
    // The cell as a number; NaN for a null or a text that is no number.
    const std::vector<double> &numbers(const RowStore &store, int column);
    static double number(const StoredCell &cell);

    // Starts the copies made while the store is filled: the vector of each
    // column marked in numberColumns, emptied and room made for the rows
    // expected, to receive one number per row in store order (nullptr for
    // the others); then loaded().
    std::vector<std::vector<double> *> load(const std::vector<bool> &numberColumns, size_t expectedRows);
    void loaded(const RowStore &store);

    // Gives the memory back.
    void clear() { m_columns.clear(); }
    size_t bytes() const;

private:
    struct Column {
        uint64_t made = 0;  // store generation
        bool loading = false;
        std::vector<double> numbers;
    };
    std::vector<Column> m_columns;
};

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
    // The positions in rowStart (each a row of store, ascending) of the rows
    // that match, in their order, into rows; columns holds store's columns.
    void select(const RowStore &store, const std::vector<uint32_t> &rowStart, FilterColumns &columns,
                std::vector<int> &rows) const;

    struct Op;

private:
    std::vector<Op> m_ops;  // postfix program
    std::vector<int> m_kids;  // children of And, Or and Not
};

} // namespace db
