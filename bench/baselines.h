#pragma once
// The baselines: the best a hand-written C loop over the same SQLCipher file
// does, on a handle opened with the program's own connection settings.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline sqlite3_stmt *prepareOrDie(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    return st;
}

inline void execOrDie(sqlite3 *h, const char *sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
}

// Steps a query to its end reading every column of every row, its
// parameters bound in order to the texts given. Returns the rows; raw
// receives the bytes of the values (texts their length, numbers 8).
inline long bareStepLoop(sqlite3 *h, const char *sql, size_t *raw = nullptr,
                         const std::vector<std::string> &texts = {})
{
    sqlite3_stmt *st = prepareOrDie(h, sql);
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, texts[i].data(), int(texts[i].size()), SQLITE_STATIC);
    const int n = sqlite3_column_count(st);
    long rows = 0;
    size_t bytes = 0, sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sink += size_t(sqlite3_column_int64(st, c));
                bytes += 8;
                break;
            case SQLITE_FLOAT:
                sink += size_t(sqlite3_column_double(st, c));
                bytes += 8;
                break;
            case SQLITE_NULL: break;
            default: {
                const unsigned char *t = sqlite3_column_text(st, c);
                const int len = sqlite3_column_bytes(st, c);
                sink += size_t(len) + (len ? t[0] : 0);
                bytes += size_t(len);
            }
            }
        }
    }
    sqlite3_finalize(st);
    if (raw)
        *raw = bytes;
    if (sink == 42)
        std::printf(" ");
    return rows;
}

// A hand-held copy of some text columns of a query, in its row order, and
// the substring test a quick search makes over them.
class TextColumns {
public:
    TextColumns(sqlite3 *h, const char *sql, const std::vector<std::string> &columns)
    {
        sqlite3_stmt *st = prepareOrDie(h, sql);
        std::vector<int> idx;
        for (const std::string &c : columns)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                if (c == sqlite3_column_name(st, i))
                    idx.push_back(i);
        if (idx.size() != columns.size()) {
            std::fprintf(stderr, "baseline: unknown column\n");
            std::exit(1);
        }
        m_cols = int(idx.size());
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i : idx) {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                const int len = sqlite3_column_bytes(st, i);
                m_cells.push_back({uint32_t(m_arena.size()), uint32_t(len)});
                m_arena.append(t ? t : "", size_t(len));
            }
        }
        sqlite3_finalize(st);
    }
    int rows() const { return m_cols ? int(m_cells.size() / size_t(m_cols)) : 0; }
    std::string_view cell(int row, int col) const
    {
        const Cell &c = m_cells[size_t(row) * size_t(m_cols) + size_t(col)];
        return std::string_view(m_arena.data() + c.off, c.len);
    }
    // Rows where any column holds the text; the first one in *first (-1).
    int search(std::string_view text, int *first) const
    {
        int hits = 0;
        *first = -1;
        const int n = rows();
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < m_cols; ++c) {
                if (cell(r, c).find(text) != std::string_view::npos) {
                    if (*first < 0)
                        *first = r;
                    ++hits;
                    break;
                }
            }
        }
        return hits;
    }

private:
    struct Cell {
        uint32_t off, len;
    };
    int m_cols = 0;
    std::vector<Cell> m_cells;
    std::string m_arena;
};

// The refill of [临时房源匹配] for one listing in SQL: one transaction that
// empties the table and inserts the valid customers the listing fits, by
// the same rule, in customer-number order.
class SqlRefill {
public:
    explicit SqlRefill(sqlite3 *h) : m_h(h)
    {
        m_delete = prepareOrDie(h, "delete from [临时房源匹配]");
        m_insert = prepareOrDie(
            h,
            "insert into [临时房源匹配] select c.[客户编号],c.[客户姓名],c.[登记日期],c.[当前状态],c.[置业顾问],"
            "c.[物业名称],c.[需求面积],c.[所处区域],c.[物业用途],c.[物业类别],c.[房间数量],c.[装修程度],c.[建成年份],"
            "c.[具体地址] from [房源信息] l, [客户信息] c where l.[房源编号]=?1 and c.[当前状态]='有效客户' "
            "and c.[房间数量1]<=l.[房间数量] and c.[房间数量2]>=l.[房间数量] "
            "and c.[建筑面积1]<=l.[建筑面积] and c.[建筑面积2]>=l.[建筑面积] "
            "and c.[建成年份1]<=l.[建成年份] and c.[建成年份2]>=l.[建成年份] "
            "and (c.[物业用途]='不限' or c.[物业用途]=l.[物业用途]) "
            "and (c.[物业类别]='不限' or c.[物业类别]=l.[物业类别]) "
            "and (c.[装修程度]='不限' or c.[装修程度]=l.[装修程度]) "
            "and (c.[所处区域]='不限' or c.[所处区域]=l.[所处区域]) "
            "and (c.[房屋类型]='不限' or c.[房屋类型]=l.[房型]) "
            "and (c.[物业名称]='' or instr(l.[物业名称],c.[物业名称])>0) "
            "and (c.[具体地址]='' or instr(l.[具体地址],c.[具体地址])>0) "
            "and ((c.[求租]<>0 and c.[求购]<>0 and ((c.[求租价格1]<=l.[出租价格] and c.[求租价格2]>=l.[出租价格]) "
            "or (c.[求购价格1]<=l.[出售价格(万元)] and c.[求购价格2]>=l.[出售价格(万元)]))) "
            "or (c.[求租]<>0 and c.[求购]=0 and l.[出租]<>0 and c.[求租价格1]<=l.[出租价格] "
            "and c.[求租价格2]>=l.[出租价格]) "
            "or (c.[求租]=0 and c.[求购]<>0 and l.[出售]<>0 and c.[求购价格1]<=l.[出售价格(万元)] "
            "and c.[求购价格2]>=l.[出售价格(万元)])) "
            "order by c.[客户编号]");
    }
    ~SqlRefill()
    {
        sqlite3_finalize(m_delete);
        sqlite3_finalize(m_insert);
    }
    SqlRefill(const SqlRefill &) = delete;
    SqlRefill &operator=(const SqlRefill &) = delete;

    // Rows written.
    int run(const std::string &listingKey)
    {
        execOrDie(m_h, "BEGIN IMMEDIATE");
        step(m_delete);
        sqlite3_bind_text(m_insert, 1, listingKey.data(), int(listingKey.size()), SQLITE_TRANSIENT);
        step(m_insert);
        const int rows = sqlite3_changes(m_h);
        execOrDie(m_h, "COMMIT");
        return rows;
    }

private:
    void step(sqlite3_stmt *st)
    {
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(m_h));
            std::exit(1);
        }
        sqlite3_reset(st);
    }
    sqlite3 *m_h;
    sqlite3_stmt *m_delete = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

} // namespace bench
