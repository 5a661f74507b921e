#pragma once
// The decoded rows of a dataset. Rows live in chunks (small ones first, then
// 1024 rows each), so a growing result is never copied, and a reset keeps
// the chunks for the next rows. A cell takes 9 bytes (a kind byte and eight
// bytes of value); a text is stored once, in its chunk's text buffer of its
// column. Within a chunk the cells are kept column by column, so that a test
// down one column (a filter) reads that column's memory alone.
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace db {

// One decoded cell; a text points into the store that holds it and stays
// valid until that store changes.
struct StoredCell {
    enum Kind : uint8_t { Null = 0, Int = 1, Real = 2, Text = 3 };
    uint8_t kind = Null;
    uint32_t len = 0;
    union {
        qint64 i;
        double d;
        const char *text;
    };
    StoredCell() : i(0) {}
    std::string_view view() const { return std::string_view(text, len); }
};

// One stored row, for reading its cells.
class RowRef {
public:
    // The row's first cell of each array; a column's next cell lies stride
    // cells further. texts: the chunk's text buffer of each column.
    RowRef(const uint64_t *values, const uint8_t *kinds, const char *const *texts, size_t stride)
        : m_values(values), m_kinds(kinds), m_texts(texts), m_stride(stride)
    {
    }
    StoredCell cell(int column) const
    {
        StoredCell c;
        const size_t at = size_t(column) * m_stride;
        c.kind = m_kinds[at];
        const uint64_t v = m_values[at];
        switch (c.kind) {
        case StoredCell::Int: c.i = qint64(v); break;
        case StoredCell::Real: std::memcpy(&c.d, &v, sizeof c.d); break;
        case StoredCell::Text:
            c.text = m_texts[column] + (v >> 32);
            c.len = uint32_t(v);
            break;
        default: break;
        }
        return c;
    }

private:
    const uint64_t *m_values;
    const uint8_t *m_kinds;
    const char *const *m_texts;
    size_t m_stride;
};

class RowStore {
    struct Chunk;

public:
    RowStore();
    ~RowStore();
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    // Empties the store for rows of this many columns; the chunks are kept
    // for the rows that follow.
    void reset(int columns);
    // Empties the store and frees its memory.
    void release();
    int columns() const { return m_columns; }
    size_t rows() const { return m_rows; }

    // Writes the cells of one row; the row's cells start null.
    class Writer {
    public:
        void setNull(int column) { m_kinds[size_t(column) * m_stride] = StoredCell::Null; }
        void setInt(int column, qint64 v)
        {
            m_kinds[size_t(column) * m_stride] = StoredCell::Int;
            m_values[size_t(column) * m_stride] = uint64_t(v);
        }
        void setReal(int column, double v)
        {
            m_kinds[size_t(column) * m_stride] = StoredCell::Real;
            std::memcpy(&m_values[size_t(column) * m_stride], &v, sizeof v);
        }
        void setText(int column, const char *s, size_t len);

    private:
        friend class RowStore;
        Writer(uint64_t *values, uint8_t *kinds, Chunk *chunk, size_t stride)
            : m_values(values), m_kinds(kinds), m_chunk(chunk), m_stride(stride)
        {
        }
        uint64_t *m_values;
        uint8_t *m_kinds;
        Chunk *m_chunk;
        size_t m_stride;
    };
    // A new row at the end (its index is rows() before the call).
    Writer appendRow();
    // Rewrites a stored row; the texts it held are not reused.
    Writer rewriteRow(size_t row);

    RowRef row(size_t row) const;
    // One column's cells in the chunk that holds a row: rows first to
    // first + count - 1 of the store, cell i of the span being row first + i;
    // texts is the column's text buffer of that chunk (textBytes long).
    struct ColumnSpan {
        size_t first = 0, count = 0;
        const uint64_t *values = nullptr;
        const uint8_t *kinds = nullptr;
        const char *texts = nullptr;
        size_t textBytes = 0;
        bool holds(size_t row) const { return row - first < count; }
        std::string_view text(size_t i) const
        {
            return std::string_view(texts + (values[i] >> 32), uint32_t(values[i]));
        }
    };
    ColumnSpan columnSpan(size_t row, int column) const;
    StoredCell cell(size_t row, int column) const { return this->row(row).cell(column); }

    // Bytes held, chunks kept for later rows included.
    size_t bytes() const;
    // Changes with every reset, release, new row and rewrite.
    uint64_t generation() const { return m_generation; }

private:
    static void locate(size_t row, size_t *chunk, size_t *index);
    static size_t chunkRows(size_t chunk);

    int m_columns = 0;
    size_t m_rows = 0;
    uint64_t m_generation = 1;
    std::vector<std::unique_ptr<Chunk>> m_chunks;
};

} // namespace db
