/*
 * Keeps decoded rows in chunks of fixed sizes, so that locate() finds a row's chunk and index by
 * arithmetic alone. appendRow() and rewriteRow() hand out a Writer over one row's cells; row() and
 * columnSpan() give read access without copying. All of these point into chunk memory, so they
 * must not be used once that memory is freed or a text buffer has moved. Appending, rewriting,
 * resetting and releasing each raise m_generation, by which a reader can tell that a copy it made
 * is stale.
 */
#include "rowstore.h"
#include <algorithm>
#include <bit>
#include <cstring>

namespace db {

namespace {

constexpr size_t kFirstRows = 16;
// Also the number of rows in the small chunks together (16 + 16 + 32 + ... + 512 = 1024), which
// locate() uses as the first row of chunk 7. The three constants must therefore change together.
constexpr size_t kFullRows = 1024;
constexpr size_t kFirstFull = 7;  // chunks 0..6 hold 16, 16, 32, ..., 512 rows

} // namespace

struct RowStore::Chunk {
    size_t rows = 0;     // capacity in rows
    int columns = 0;
    // Column c's cells are at c * rows + index.
    std::unique_ptr<uint64_t[]> values;
    std::unique_ptr<uint8_t[]> kinds;
    std::vector<std::vector<char>> texts;  // by column
    // RowRef reads texts through these pointers, so an entry must be renewed whenever its vector
    // reallocates.
    std::vector<const char *> textData;    // texts[c].data()
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

size_t RowStore::chunkRows(size_t chunk)
{
    if (chunk == 0)
        return kFirstRows;
    return chunk < kFirstFull ? (size_t(8) << chunk) : kFullRows;
}

// Row 100 has bit width 7, so it is in chunk 3 at index 100 - 64 = 36; row 3000 is in chunk 7 +
// 1976 / 1024 = 8 at index 952.
void RowStore::locate(size_t row, size_t *chunk, size_t *index)
{
    if (row < kFirstRows) {
        *chunk = 0;
        *index = row;
    } else if (row < kFullRows) {
        // Chunk k >= 1 holds rows [8 << k, 16 << k).
        const int b = std::bit_width(row);
        *chunk = size_t(b - 4);
        *index = row - (size_t(1) << (b - 1));
    } else {
        *chunk = kFirstFull + (row - kFullRows) / kFullRows;
        *index = (row - kFullRows) % kFullRows;
    }
}

void RowStore::reset(int columns)
{
    ++m_generation;
    // The arrays of a chunk are sized for its column count, so they cannot serve another one.
    if (columns != m_columns)
        m_chunks.clear();
    m_columns = columns;
    m_rows = 0;
    // Every cell starts null.
    for (auto &c : m_chunks) {
        // Covers the full capacity because appendRow() does not null the cells of a chunk it
        // reuses. Clearing the texts keeps their buffers, so textData stays valid.
        std::memset(c->kinds.get(), StoredCell::Null, c->rows * size_t(c->columns));
        for (std::vector<char> &t : c->texts)
            t.clear();
    }
}

void RowStore::release()
{
    ++m_generation;
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_rows = 0;
}

void RowStore::Writer::setText(int column, const char *s, size_t len)
{
    std::vector<char> &t = m_chunk->texts[size_t(column)];
    const size_t off = t.size();
    if (off + len > t.capacity()) {
        // Grows by half plus 256 bytes (1000 becomes 1756), or more if the text needs it. Only
        // this step can move the buffer; the insert below then fits.
        t.reserve(std::max(off + len, t.capacity() + t.capacity() / 2 + 256));
        m_chunk->textData[size_t(column)] = t.data();
    }
    t.insert(t.end(), s, s + len);
    const size_t at = size_t(column) * m_stride;
    m_kinds[at] = StoredCell::Text;
    // Offset in the upper half, length in the lower: 5 bytes at offset 12 give (12 << 32) | 5. An
    // offset stays right when the buffer moves.
    m_values[at] = (uint64_t(off) << 32) | uint64_t(uint32_t(len));
}

RowStore::Writer RowStore::appendRow()
{
    ++m_generation;
    size_t chunk = 0, index = 0;
    locate(m_rows, &chunk, &index);
    const size_t columns = size_t(m_columns);
    if (chunk == m_chunks.size()) {
        auto c = std::make_unique<Chunk>();
        c->rows = chunkRows(chunk);
        c->columns = m_columns;
        const size_t cells = c->rows * columns;
        c->values.reset(new uint64_t[cells]);
        c->kinds.reset(new uint8_t[cells]);
        std::memset(c->kinds.get(), StoredCell::Null, cells);
        c->texts.resize(columns);
        // Texts of a column: about what the chunk before held per row.
        if (chunk > 0) {
            const Chunk &prev = *m_chunks[chunk - 1];
            for (size_t k = 0; k < columns; ++k) {
                // 1300 bytes in 64 rows give 20 per row, so the next 128 rows reserve 2560 + 320
                // bytes.
                const size_t perRow = prev.texts[k].size() / prev.rows;
                c->texts[k].reserve(perRow * c->rows + perRow * c->rows / 8);
            }
        }
        c->textData.resize(columns);
        for (size_t k = 0; k < columns; ++k)
            c->textData[k] = c->texts[k].data();
        m_chunks.push_back(std::move(c));
    }
    Chunk *c = m_chunks[chunk].get();
    if (index == 0 && chunk > 0) {
        // The chunk before is full: give back what its texts did not use.
        Chunk &prev = *m_chunks[chunk - 1];
        for (size_t k = 0; k < columns; ++k) {
            std::vector<char> &t = prev.texts[k];
            // Spare room of up to an eighth plus 64 bytes is left alone, as shrinking may copy the
            // whole buffer.
            if (t.capacity() > t.size() + t.size() / 8 + 64) {
                t.shrink_to_fit();
                prev.textData[k] = t.data();
            }
        }
    }
    ++m_rows;
    return Writer(&c->values[index], &c->kinds[index], c, c->rows);
}

RowStore::Writer RowStore::rewriteRow(size_t row)
{
    ++m_generation;
    size_t chunk = 0, index = 0;
    locate(row, &chunk, &index);
    Chunk *c = m_chunks[chunk].get();
    for (size_t k = 0; k < size_t(m_columns); ++k)
        c->kinds[k * c->rows + index] = StoredCell::Null;
    return Writer(&c->values[index], &c->kinds[index], c, c->rows);
}

RowRef RowStore::row(size_t row) const
{
    size_t chunk = 0, index = 0;
    locate(row, &chunk, &index);
    const Chunk *c = m_chunks[chunk].get();
    return RowRef(&c->values[index], &c->kinds[index], c->textData.data(), c->rows);
}

RowStore::ColumnSpan RowStore::columnSpan(size_t row, int column) const
{
    size_t chunk = 0, index = 0;
    locate(row, &chunk, &index);
    const Chunk *c = m_chunks[chunk].get();
    ColumnSpan s;
    s.first = row - index;
    // The last chunk may be partly filled: with 110 rows stored, row 100 gives first 64 and count
    // min(64, 46) = 46. The row must be a stored one.
    s.count = std::min(c->rows, m_rows - s.first);
    s.values = &c->values[size_t(column) * c->rows];
    s.kinds = &c->kinds[size_t(column) * c->rows];
    s.texts = c->texts[size_t(column)].data();
    s.textBytes = c->texts[size_t(column)].size();
    return s;
}

size_t RowStore::bytes() const
{
    size_t n = m_chunks.capacity() * sizeof(void *);
    for (const auto &c : m_chunks) {
        n += sizeof(Chunk) + c->rows * size_t(c->columns) * (sizeof(uint64_t) + 1)
             + c->texts.capacity() * (sizeof(std::vector<char>) + sizeof(const char *));
        for (const std::vector<char> &t : c->texts)
            n += t.capacity();
    }
    return n;
}

} // namespace db
