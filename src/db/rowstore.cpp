#include "rowstore.h"
#include <bit>
#include <cstring>

namespace db {

namespace {

constexpr size_t kFirstRows = 16;
constexpr size_t kFullRows = 1024;
constexpr size_t kFirstFull = 7;  // chunks 0..6 hold 16, 16, 32, ..., 512 rows

} // namespace

struct RowStore::Chunk {
    size_t rows = 0;     // capacity in rows
    int columns = 0;
    std::unique_ptr<uint64_t[]> values;
    std::unique_ptr<uint8_t[]> kinds;
    std::vector<char> texts;
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

size_t RowStore::chunkRows(size_t chunk)
{
    if (chunk == 0)
        return kFirstRows;
    return chunk < kFirstFull ? (size_t(8) << chunk) : kFullRows;
}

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
    if (columns != m_columns)
        m_chunks.clear();
    m_columns = columns;
    m_rows = 0;
    for (auto &c : m_chunks)
        c->texts.clear();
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
    std::vector<char> &t = m_chunk->texts;
    const size_t off = t.size();
    if (off + len > t.capacity())
        t.reserve(std::max(off + len, t.capacity() + t.capacity() / 2 + 4096));
    t.insert(t.end(), s, s + len);
    m_kinds[column] = StoredCell::Text;
    m_values[column] = (uint64_t(off) << 32) | uint64_t(uint32_t(len));
}

RowStore::Writer RowStore::appendRow()
{
    ++m_generation;
    size_t chunk = 0, index = 0;
    locate(m_rows, &chunk, &index);
    if (chunk == m_chunks.size()) {
        auto c = std::make_unique<Chunk>();
        c->rows = chunkRows(chunk);
        c->columns = m_columns;
        const size_t cells = c->rows * size_t(m_columns);
        c->values.reset(new uint64_t[cells]);
        c->kinds.reset(new uint8_t[cells]);
        // Texts of a chunk: about what the one before held per row.
        if (chunk > 0) {
            const Chunk &prev = *m_chunks[chunk - 1];
            c->texts.reserve(prev.texts.size() / prev.rows * c->rows + prev.texts.size() / prev.rows * c->rows / 8);
        }
        m_chunks.push_back(std::move(c));
    }
    Chunk *c = m_chunks[chunk].get();
    if (index == 0 && chunk > 0) {
        // The chunk before is full: give back what its texts did not use.
        std::vector<char> &t = m_chunks[chunk - 1]->texts;
        if (t.capacity() > t.size() + t.size() / 8 + 4096)
            t.shrink_to_fit();
    }
    ++m_rows;
    uint8_t *kinds = &c->kinds[index * size_t(m_columns)];
    std::memset(kinds, StoredCell::Null, size_t(m_columns));
    return Writer(&c->values[index * size_t(m_columns)], kinds, c);
}

RowStore::Writer RowStore::rewriteRow(size_t row)
{
    ++m_generation;
    size_t chunk = 0, index = 0;
    locate(row, &chunk, &index);
    Chunk *c = m_chunks[chunk].get();
    uint8_t *kinds = &c->kinds[index * size_t(m_columns)];
    std::memset(kinds, StoredCell::Null, size_t(m_columns));
    return Writer(&c->values[index * size_t(m_columns)], kinds, c);
}

RowRef RowStore::row(size_t row) const
{
    size_t chunk = 0, index = 0;
    locate(row, &chunk, &index);
    const Chunk *c = m_chunks[chunk].get();
    return RowRef(&c->values[index * size_t(m_columns)], &c->kinds[index * size_t(m_columns)], c->texts.data());
}

size_t RowStore::bytes() const
{
    size_t n = m_chunks.capacity() * sizeof(void *);
    for (const auto &c : m_chunks)
        n += sizeof(Chunk) + c->rows * size_t(c->columns) * (sizeof(uint64_t) + 1) + c->texts.capacity();
    return n;
}

} // namespace db
