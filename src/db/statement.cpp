/*
 * Takes one SQLite statement from its text to its results: a constructor obtains the handle,
 * bind() sets the parameters by name, step() or run() executes it, and column() reads the current
 * row. SQLite refuses to bind on a statement that has been stepped and not reset, so bind() comes
 * before step(). One object owns the handle at a time, and release() gives it to the connection
 * object or, without one, finalizes it. Errors end in fail(), which throws.
 */
#include "statement.h"
#include "connection.h"
#include "engineerror.h"
#include <sqlite3.h>

namespace db {

Statement::Statement(const Connection *conn, const QString &sql)
    : m_db(conn->handle()), m_conn(conn), m_sql(sql.toUtf8())
{
    m_st = conn->takeStatement(m_sql);
    if (!m_st)
        prepare(m_sql);
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    if (!m_db)
        throw Error(QStringLiteral("数据库连接已关闭。"));
    prepare(sql.toUtf8());
}

void Statement::prepare(const QByteArray &q)
{
    if (sqlite3_prepare_v2(m_db, q.constData(), int(q.size()), &m_st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_st);
        m_st = nullptr;
        fail();
    }
    // SQLite reports success but gives no statement for a text that is empty or holds only
    // comments.
    if (!m_st)
        throw Error(QStringLiteral("没有可执行的语句。"));
}

void Statement::release()
{
    if (m_st && m_conn)
        m_conn->keepStatement(m_db, m_sql, m_st);
    else
        sqlite3_finalize(m_st);
    m_st = nullptr;
}

Statement::~Statement()
{
    release();
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_st(other.m_st), m_conn(other.m_conn), m_sql(std::move(other.m_sql))
{
    other.m_st = nullptr;
    other.m_conn = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // Must run before the members are overwritten: it needs the old m_db, m_sql and m_conn to
        // give up the old handle.
        release();
        m_db = other.m_db;
        m_st = other.m_st;
        m_conn = other.m_conn;
        m_sql = std::move(other.m_sql);
        other.m_st = nullptr;
        other.m_conn = nullptr;
    }
    return *this;
}

void Statement::fail() const
{
    // Every page is checked when it is read: a damaged one ends here.
    if (!m_db)
        throw Error(QStringLiteral("数据库连接已关闭。"));
    throw engineError(m_db);
}

namespace {

// The text a date or date text takes against a column of type ct.
QString dateBound(const Value &v, ColumnType ct)
{
    // A text that is no date raises the conversion error here.
    const QDateTime dt = v.toDateTime();
    if (ct == ColumnType::DateTime)
        return dateTimeText(dt);
    // SQLite compares texts as texts, so the form matters: a value at midnight is bound as a bare
    // date, one at 09:30 keeps its time.
    if (ct == ColumnType::Date)
        return dt.time() == QTime(0, 0) ? dateText(dt.date()) : dateTimeText(dt);
    return v.kind() == Value::Date ? dateText(dt.date()) : dateTimeText(dt);
}

} // namespace

void Statement::bindAt(int index, const Value &v)
{
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case Value::Null: rc = sqlite3_bind_null(m_st, index); break;
    case Value::Int:
    case Value::Bool: rc = sqlite3_bind_int64(m_st, index, v.toInt()); break;
    case Value::Real: rc = sqlite3_bind_double(m_st, index, v.toDouble()); break;
    case Value::Text:
    case Value::Date:
    case Value::DateTime: {
        const QByteArray b = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since b is gone at the end of this
        // block.
        rc = sqlite3_bind_text(m_st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail();
}

void Statement::bind(const QHash<QString, Value> &params, const QHash<QString, ColumnType> &types)
{
    const int n = sqlite3_bind_parameter_count(m_st);
    for (int i = 1; i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(m_st, i);
        if (!raw)
            continue;
        // SQLite's name includes the prefix character, so :id is looked up as id.
        const QString name = QString::fromUtf8(raw + 1);
        const auto it = params.constFind(name);
        if (it == params.constEnd()) {
            // Bound explicitly because SQLite keeps bindings across a reset, and an earlier value
            // could otherwise remain.
            bindAt(i, Value());
            continue;
        }
        const Value &v = *it;
        const ColumnType ct = types.value(name, ColumnType::Unknown);
        const bool dateColumn = ct == ColumnType::Date || ct == ColumnType::DateTime;
        // A text is converted only against a date column, where one that is no date raises an
        // error; elsewhere it is bound as it stands.
        if (v.kind() == Value::Date || v.kind() == Value::DateTime || (v.kind() == Value::Text && dateColumn))
            bindAt(i, Value(dateBound(v, ct)));
        else
            bindAt(i, v);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

int Statement::run()
{
    while (step()) {
    }
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE on the connection, so the
    // result has meaning after such a statement.
    return sqlite3_changes(m_db);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_st);
}

// Columns count from 0, unlike parameters, which count from 1. Call it only after step() has
// returned true.
Value Statement::column(int c) const
{
    switch (sqlite3_column_type(m_st, c)) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(m_st, c)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(m_st, c));
    case SQLITE_NULL: return Value();
    // Blobs come here too and are read as UTF-8 text.
    default:
        return Value(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_st, c)),
                                       sqlite3_column_bytes(m_st, c)));
    }
}

} // namespace db
