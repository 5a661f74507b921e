#include "connection.h"
#include "dataset.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    close();
    for (Dataset *ds : m_datasets)
        ds->m_conn = nullptr;
}

void Connection::open(const QString &path, const QString &key)
{
    close();
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw Error(QStringLiteral("找不到数据库文件“%1”。").arg(QDir::toNativeSeparators(path)));
    sqlite3 *h = nullptr;
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(h ? sqlite3_errmsg(h) : "out of memory");
        sqlite3_close(h);
        throw Error(QStringLiteral("无法打开数据库文件：%1").arg(msg));
    }
    const QByteArray k = key.toUtf8();
    sqlite3_key(h, k.constData(), int(k.size()));
    sqlite3_busy_timeout(h, 2000);
    // A wrong key shows only when the first page is read.
    if (sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        throw Error(QStringLiteral("无法打开数据库文件：密码错误或文件不是有效的数据库。"));
    }
    m_db = h;
    m_path = path;
    m_depth = 0;
    loadColumnTypes();
    emit opened();
}

void Connection::close()
{
    if (!m_db)
        return;
    emit aboutToClose();
    const auto datasets = m_datasets;
    for (Dataset *ds : datasets)
        ds->connectionClosing();
    if (m_depth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_notices.dropAll();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_columnTypes.clear();
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw Error(QStringLiteral("数据库连接已关闭。"));
    return m_db;
}

void Connection::raise(const QString &context) const
{
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("connection closed");
    throw Error(context.isEmpty() ? msg : msg + QStringLiteral(" (") + context + QLatin1Char(')'));
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

void Connection::loadColumnTypes()
{
    m_columnTypes.clear();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, "select name from sqlite_master where type='table' order by rowid", -1, &st,
                           nullptr) != SQLITE_OK)
        return;
    QStringList tables;
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &t : tables) {
        const QByteArray q = "PRAGMA table_info(\"" + t.toUtf8().replace('"', "\"\"") + "\")";
        if (sqlite3_prepare_v2(m_db, q.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            const char *decl = reinterpret_cast<const char *>(sqlite3_column_text(st, 2));
            if (!m_columnTypes.contains(name))
                m_columnTypes.insert(name, columnTypeFromDecl(decl));
        }
        sqlite3_finalize(st);
    }
}

ColumnType Connection::columnTypeByName(const QString &column) const
{
    return m_columnTypes.value(column, ColumnType::Unknown);
}

QStringList Connection::tableColumns(const QString &table) const
{
    QStringList out;
    sqlite3_stmt *st = nullptr;
    const QByteArray q = "PRAGMA table_info(\"" + table.toUtf8().replace('"', "\"\"") + "\")";
    if (sqlite3_prepare_v2(handle(), q.constData(), -1, &st, nullptr) != SQLITE_OK)
        raise(table);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return out;
}

// Parameter -> type of the column it is compared with, from "[col] op :p"
// and ":p op [col]".
static QHash<QString, ColumnType> comparedColumnTypes(const Connection *conn, const QString &sql)
{
    QHash<QString, ColumnType> out;
    static const QRegularExpression a(QStringLiteral("\\[([^\\]]+)\\]\\s*(?:>=|<=|<>|=|<|>|like)\\s*:(\\w+)"),
                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression b(QStringLiteral(":(\\w+)\\s*(?:>=|<=|<>|=|<|>)\\s*\\[([^\\]]+)\\]"));
    for (auto it = a.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(2), conn->columnTypeByName(m.captured(1)));
    }
    for (auto it = b.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        if (!out.contains(m.captured(1)))
            out.insert(m.captured(1), conn->columnTypeByName(m.captured(2)));
    }
    return out;
}

void bindParamsTyped(sqlite3_stmt *stmt, const QHash<QString, Value> &params,
                     const QHash<QString, ColumnType> &types)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(stmt, i);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw + 1);
        const auto it = params.constFind(name);
        if (it == params.constEnd()) {
            sqlite3_bind_null(stmt, i);
            continue;
        }
        const Value &v = *it;
        const ColumnType ct = types.value(name, ColumnType::Unknown);
        switch (v.kind()) {
        case Value::Null: sqlite3_bind_null(stmt, i); break;
        case Value::Int:
        case Value::Bool: sqlite3_bind_int64(stmt, i, v.toInt()); break;
        case Value::Real: sqlite3_bind_double(stmt, i, v.toDouble()); break;
        case Value::Text: {
            QString s = v.toString();
            // A date text against a date column compares as a date: it takes
            // the column's stored form ('2025-3-5' -> '2025-03-05').
            if (ct == ColumnType::Date || ct == ColumnType::DateTime) {
                const QDateTime dt = parseDateTime(s);
                if (dt.isValid())
                    s = ct == ColumnType::Date && dt.time() == QTime(0, 0) ? dateText(dt.date())
                                                                         : dateTimeText(dt);
            }
            const QByteArray b = s.toUtf8();
            sqlite3_bind_text(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Date:
        case Value::DateTime: {
            const QDateTime dt = v.toDateTime();
            QString s;
            if (ct == ColumnType::DateTime)
                s = dateTimeText(dt);
            else if (ct == ColumnType::Date)
                s = dt.time() == QTime(0, 0) ? dateText(dt.date()) : dateTimeText(dt);
            else
                s = v.kind() == Value::Date ? dateText(dt.date()) : dateTimeText(dt);
            const QByteArray b = s.toUtf8();
            sqlite3_bind_text(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
}

void bindParams(Connection *conn, sqlite3_stmt *stmt, const QString &sql, const QHash<QString, Value> &params)
{
    bindParamsTyped(stmt, params, comparedColumnTypes(conn, sql));
}

QHash<QString, ColumnType> paramColumnTypes(const Connection *conn, const QString &sql)
{
    return comparedColumnTypes(conn, sql);
}

sqlite3_stmt *Connection::prepare(const QString &sql) const
{
    sqlite3_stmt *st = nullptr;
    const QByteArray q = sql.toUtf8();
    if (sqlite3_prepare_v2(handle(), q.constData(), int(q.size()), &st, nullptr) != SQLITE_OK)
        raise(QString());
    return st;
}

void Connection::runToEnd(sqlite3_stmt *st) const
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        throw Error(msg);
    }
    sqlite3_finalize(st);
}

int Connection::exec(const QString &sql, const QHash<QString, Value> &params)
{
    sqlite3_stmt *st = prepare(sql);
    bindParams(this, st, sql, params);
    runToEnd(st);
    return sqlite3_changes(m_db);
}

Value Connection::scalar(const QString &sql, const QHash<QString, Value> &params)
{
    sqlite3 *h = handle();
    sqlite3_stmt *st = prepare(sql);
    bindParams(this, st, sql, params);
    Value out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER: out = Value(qint64(sqlite3_column_int64(st, 0))); break;
        case SQLITE_FLOAT: out = Value(sqlite3_column_double(st, 0)); break;
        case SQLITE_NULL: break;
        default:
            out = Value(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                          sqlite3_column_bytes(st, 0)));
        }
    } else if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        throw Error(msg);
    }
    sqlite3_finalize(st);
    return out;
}

void Connection::begin()
{
    const QByteArray sql = m_depth == 0 ? QByteArray("BEGIN IMMEDIATE")
                                        : "SAVEPOINT sp" + QByteArray::number(m_depth);
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
    ++m_depth;
    m_notices.beginScope();
}

void Connection::commit()
{
    if (m_depth <= 0)
        return;
    const QByteArray sql = m_depth == 1 ? QByteArray("COMMIT") : "RELEASE sp" + QByteArray::number(m_depth - 1);
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
    --m_depth;
    m_notices.commitScope();
}

void Connection::rollback()
{
    if (m_depth <= 0 || !m_db)
        return;
    if (m_depth == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = "sp" + QByteArray::number(m_depth - 1);
        sqlite3_exec(m_db, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
    --m_depth;
    m_notices.rollbackScope();
}

void Connection::registerDataset(Dataset *ds)
{
    if (!m_datasets.contains(ds))
        m_datasets.append(ds);
}

void Connection::unregisterDataset(Dataset *ds)
{
    m_datasets.removeAll(ds);
}

} // namespace db
