/*
 * Runs a command text through SQLite, copies the whole result into a row store and serves it
 * through a cursor, a client-side filter and an edit buffer. Three levels of index lead to a cell:
 * the cursor m_cur points into m_visible, m_visible holds row numbers into m_rowStart, and
 * m_rowStart gives the row's place in m_store. open() settles the columns and whether writes are
 * possible, so the cursor and write methods raise while the dataset is inactive. Edits collect in
 * a separate buffer; post() writes them to the table, reads the row back and only then changes the
 * store. Moving the cursor or refiltering drops an unposted edit.
 */
#include "dataset.h"
#include "transaction.h"
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// A failure of a dataset: the box gets the sentence, the log the dataset's
// name and what it was asked for.
Error datasetError(const QString &name, const QString &sentence, const QString &detail = QString())
{
    qWarning("dataset %s: %s%s", qUtf8Printable(name), qUtf8Printable(sentence),
             detail.isEmpty() ? "" : qUtf8Printable(QStringLiteral(" (") + detail + QLatin1Char(')')));
    return Error(sentence);
}

} // namespace

// ---- Field ---------------------------------------------------------------

QString Field::name() const { return m_ds->fieldName(m_col); }
ColumnType Field::type() const { return m_ds->fieldType(m_col); }
// Read anew on each call, so a Field that is kept follows the cursor, and shows the edit buffer
// while a row is being edited or inserted. The other accessors go through here and raise on a
// closed dataset.
Value Field::value() const { return m_ds->currentValue(m_col); }
bool Field::isNull() const { return value().isNull(); }
QString Field::asString() const { return value().toString(); }
qint64 Field::asInteger() const { return value().toInt(); }
double Field::asFloat() const { return value().toDouble(); }
bool Field::asBoolean() const { return value().toBool(); }
QDate Field::asDate() const { return value().toDate(); }
QDateTime Field::asDateTime() const { return value().toDateTime(); }
QString Field::displayText() const { return value().displayText(); }

// ---- Dataset -------------------------------------------------------------

Dataset::Dataset(Connection *conn, const QString &name, QObject *parent) : QObject(parent), m_conn(conn)
{
    setObjectName(name);
    if (m_conn)
        m_conn->registerDataset(this);
}

Dataset::~Dataset()
{
    if (m_conn)
        m_conn->unregisterDataset(this);
}

void Dataset::setCommandText(const QString &sql)
{
    // Rows and columns in memory belong to the old text, so they go before it is replaced.
    close();
    // The parameters are exactly the markers of the new text, unbound.
    if (sql != m_sql)
        m_params.clear();
    m_sql = sql;
    // Cleared even when the text is the same, so the next open() or execSql() works the types out
    // again.
    m_paramTypes.clear();
    parseParamNames();
}

void Dataset::setWriteTarget(const QString &table, const QString &keyColumn)
{
    // m_hasRowId, m_keyIndex and m_writable are worked out by open() from these two names, so an
    // open dataset has to be closed before they change.
    close();
    m_table = table;
    m_keyColumn = keyColumn;
}

void Dataset::parseParamNames()
{
    m_paramNames.clear();
    // Markers outside quotes and brackets.
    const QString &s = m_sql;
    // One pass over the text, in which each branch leaves i on the last character it consumed. For
    // "select ':a', [x:b] from t where c=:d or e=:d" the result is the single name "d".
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A doubled quote needs no case of its own: 'it''s' is skipped as two literals standing
        // side by side.
        if (c == QLatin1Char('\'')) {
            const qsizetype e = s.indexOf(QLatin1Char('\''), i + 1);
            // With no closing quote the rest of the text counts as quoted, so the scan ends with
            // the names found so far.
            if (e < 0)
                break;
            i = e;
        } else if (c == QLatin1Char('[')) {
            const qsizetype e = s.indexOf(QLatin1Char(']'), i + 1);
            if (e < 0)
                break;
            i = e;
        } else if (c == QLatin1Char(':') && i + 1 < s.size() && (s[i + 1].isLetter() || s[i + 1] == QLatin1Char('_'))) {
            // j stops one past the name. For ":id)" with the colon at i = 0, j is 3 and mid(1, 2)
            // gives "id".
            qsizetype j = i + 1;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            const QString n = s.mid(i + 1, j - i - 1);
            if (!m_paramNames.contains(n))
                m_paramNames << n;
            // The loop's own ++i then lands on the first character after the name.
            i = j - 1;
        }
    }
}

void Dataset::setParam(const QString &name, const Value &v)
{
    // Takes effect at the next open() or execSql(); rows already read stay as they are. The name
    // is not compared with m_paramNames.
    m_params.insert(name, v);
}

void Dataset::requireActive() const
{
    if (m_state == Inactive)
        throw datasetError(objectName(), QStringLiteral("数据集未打开。"));
}

void Dataset::open()
{
    // An open dataset keeps its rows; reading them again takes reopen().
    if (m_state != Inactive)
        return;
    if (!m_conn)
        throw datasetError(objectName(), QStringLiteral("没有数据库连接。"));
    if (m_sql.trimmed().isEmpty())
        throw datasetError(objectName(), QStringLiteral("没有命令文本。"));
    // Worked out once per command text and kept across opens, since only setCommandText() clears
    // the types.
    if (m_paramTypes.isEmpty() && !m_paramNames.isEmpty())
        m_paramTypes = paramColumnTypes(m_conn, m_sql);

    // A table without a declared key is written by rowid, read as a hidden
    // first column.
    QString sql = m_sql;
    m_hasRowId = false;
    if (!m_table.isEmpty() && m_keyColumn.isEmpty()) {
        // Only a text that starts with the word select and white space can take the extra column;
        // for others m_hasRowId stays false, and without a key the dataset is then read-only.
        const QString lead = sql.trimmed();
        if (lead.left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 && lead.size() > 6
            && lead[6].isSpace()) {
            // mid(7) drops "select" and the one space after it. With table t, "select id, name
            // from t" becomes "select [t].rowid, id, name from t".
            sql = QStringLiteral("select [%1].rowid, ").arg(m_table) + lead.mid(7);
            m_hasRowId = true;
        }
    }
    // A text that does not prepare names the dataset in the log.
    m_conn->handle();  // raises when closed
    Statement st = [&] {
        try {
            return Statement(m_conn, sql);
        } catch (const Error &) {
            qWarning("dataset %s did not prepare", qUtf8Printable(objectName()));
            throw;
        }
    }();
    st.bind(m_params, m_paramTypes);
    sqlite3_stmt *raw = st.handle();

    // Statement columns are shifted by one against the dataset's when the rowid leads, so SQLite
    // calls use c + off and everything else uses c.
    const int off = m_hasRowId ? 1 : 0;
    const int n = st.columnCount() - off;
    m_columns.clear();
    m_originNames.clear();
    m_columns.resize(size_t(n));
    // A first answer only: the loop below withdraws it as soon as one column does not come from
    // the write table, and the key check after it does so when the key is absent.
    m_writable = !m_table.isEmpty() && (m_keyColumn.isEmpty() ? m_hasRowId : true);
    m_keyIndex = -1;
    for (int c = 0; c < n; ++c) {
        Column &col = m_columns[size_t(c)];
        col.name = QString::fromUtf8(sqlite3_column_name(raw, c + off));
        col.utf8Name = col.name.toStdString();
        col.type = columnTypeFromDecl(sqlite3_column_decltype(raw, c + off));
        // SQLite gives null for the origin and table of an expression such as count(*), so one
        // computed column makes the whole dataset read-only.
        const char *origin = sqlite3_column_origin_name(raw, c + off);
        const char *table = sqlite3_column_table_name(raw, c + off);
        const QString originName = origin ? QString::fromUtf8(origin) : QString();
        if (!table || !origin || QString::fromUtf8(table).compare(m_table, Qt::CaseInsensitive) != 0)
            m_writable = false;
        // Compared by origin name, not by the shown name, so a key selected under an alias is
        // still found. The first match wins.
        if (m_keyIndex < 0 && !m_keyColumn.isEmpty() && originName.compare(m_keyColumn, Qt::CaseInsensitive) == 0)
            m_keyIndex = c;
        m_originNames << originName;
    }
    if (!m_keyColumn.isEmpty() && m_keyIndex < 0)
        m_writable = false;

    // The rows go into the store kept from the last open: nothing stored
    // is copied while the result grows.
    m_store.reset(n);
    m_rowStart.clear();
    // m_rowIds is filled only when off is 1 and then runs parallel to m_rowStart; otherwise it
    // stays empty.
    m_rowIds.clear();
    // The number columns a filter compares are copied as they are read.
    std::vector<bool> numberColumns(size_t(n), false);
    for (int c = 0; c < n; ++c) {
        const ColumnType t = m_columns[size_t(c)].type;
        numberColumns[size_t(c)] = t == ColumnType::Integer || t == ColumnType::Real || t == ColumnType::Boolean;
    }
    // As many rows as the last open read, without regrowth.
    m_rowStart.reserve(m_lastRows);
    if (off)
        m_rowIds.reserve(m_lastRows);
    // One pointer per column, null where the column is not collected, hence the test before each
    // push_back below.
    const std::vector<std::vector<double> *> numbers = m_filterColumns.load(numberColumns, m_lastRows);
    try {
        while (st.step()) {
            // Taken before appendRow(), when the store's row count is the number the new row will
            // get.
            m_rowStart.push_back(uint32_t(m_store.rows()));
            if (off)
                m_rowIds.push_back(sqlite3_column_int64(raw, 0));
            RowStore::Writer row = m_store.appendRow();
            for (int c = 0; c < n; ++c) {
                std::vector<double> *number = numbers[size_t(c)];
                // The type of this very value, not the declared one: SQLite may hold text in an
                // integer column, and the store keeps what is there.
                switch (sqlite3_column_type(raw, c + off)) {
                case SQLITE_INTEGER: {
                    const qint64 v = sqlite3_column_int64(raw, c + off);
                    row.setInt(c, v);
                    if (number)
                        number->push_back(double(v));
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(raw, c + off);
                    row.setReal(c, v);
                    if (number)
                        number->push_back(v);
                    break;
                }
                case SQLITE_NULL:
                    // The row's cell is simply left unset. The number column still needs an entry,
                    // or its later values would stand against the wrong rows; NaN holds the place.
                    if (number)
                        number->push_back(std::numeric_limits<double>::quiet_NaN());
                    break;
                default: {
                    // The text is fetched before its byte count, because the fetch may convert the
                    // value and so change its length.
                    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(raw, c + off));
                    row.setText(c, t, size_t(sqlite3_column_bytes(raw, c + off)));
                    if (number)
                        number->push_back(FilterColumns::number(m_store.row(m_store.rows() - 1).cell(c)));
                }
                }
            }
        }
        m_filterColumns.loaded(m_store);
        m_lastRows = m_rowStart.size();
    } catch (...) {
        // The state is still Inactive here, so close() would return at once and the rows read so
        // far are dropped by hand.
        m_store.reset(n);
        m_rowStart.clear();
        m_rowIds.clear();
        throw;
    }
    // Set before the filter runs, because the catch below relies on close(), which does nothing on
    // an inactive dataset.
    m_state = Browse;
    // A binding refers to the columns of an earlier open; applyFilter() makes a new one for these.
    m_bound.reset();
    try {
        applyFilter();
    } catch (...) {
        // A filter that does not fit the columns leaves the dataset closed.
        close();
        throw;
    }
    m_cur = m_visible.empty() ? -1 : 0;
    // Both flags are true on an empty result; with rows only bof is, so a loop until eof() starts
    // on the first row.
    m_bof = true;
    m_eof = m_visible.empty();
    emit opened();
    emitCurrent();
}

void Dataset::close()
{
    if (m_state == Inactive)
        return;
    // Changed first, so a slot of closed() that calls close() again returns at once.
    m_state = Inactive;
    // The memory stays for a reopen in the same turn of the event loop
    // (close, open); a dataset still closed after it gives it back.
    m_store.reset(m_store.columns());
    m_rowStart.clear();
    m_rowIds.clear();
    m_visible.clear();
    // At most one release is queued however often the dataset closes in one turn. As the call has
    // this object as its context, Qt drops it if the object is destroyed first.
    if (!m_releasePending) {
        m_releasePending = true;
        QMetaObject::invokeMethod(this, [this] { releaseIfClosed(); }, Qt::QueuedConnection);
    }
    m_editValues.clear();
    m_editTouched.clear();
    // Only the binding goes; filter text, parsed expression and switch remain for the next open().
    m_bound.reset();
    m_cur = -1;
    m_eof = m_bof = true;
    emit closed();
}

void Dataset::releaseIfClosed()
{
    // Cleared before the state test, so that a dataset opened again in the meantime can queue a
    // new release at its next close.
    m_releasePending = false;
    if (m_state != Inactive)
        return;
    m_store.release();
    m_filterColumns.clear();
    // Swapping with an empty vector gives the memory back, which clear() alone would not do.
    std::vector<uint32_t>().swap(m_rowStart);
    std::vector<qint64>().swap(m_rowIds);
    std::vector<int>().swap(m_visible);
}

void Dataset::connectionClosing()
{
    // m_conn is kept, so a later open() asks the same connection for its handle and raises if that
    // is closed.
    close();
}

int Dataset::execSql()
{
    if (!m_conn)
        throw datasetError(objectName(), QStringLiteral("没有数据库连接。"));
    // Rows read earlier are dropped before the statement runs, and stay dropped if it fails.
    close();
    if (m_paramTypes.isEmpty() && !m_paramNames.isEmpty())
        m_paramTypes = paramColumnTypes(m_conn, m_sql);
    Statement st(m_conn, m_sql);
    st.bind(m_params, m_paramTypes);
    return st.run();
}

// ---- filter ----------------------------------------------------------------

bool Dataset::rowPasses(int rowIndex) const
{
    // Takes a row number into m_rowStart, not a visible one. post() uses it to test a single row
    // without running the filter over all of them.
    if (!m_filtered || !m_bound)
        return true;
    return m_bound->matches(m_store.row(m_rowStart[size_t(rowIndex)]));
}

std::unique_ptr<BoundFilter> Dataset::bind(const FilterExpr &expr) const
{
    // Names resolve through fieldIndex(), so a filter may spell a column in any case.
    return std::make_unique<BoundFilter>(
        expr, [this](const QString &n) { return fieldIndex(n); }, [this](int i) { return fieldType(i); });
}

void Dataset::applyFilter()
{
    // An existing binding is reused; open() and setFilter() discard or replace it when the columns
    // or the text change.
    if (m_filtered && m_filterExpr && !m_bound)
        m_bound = bind(*m_filterExpr);
    if (m_filtered && m_bound) {
        m_bound->select(m_store, m_rowStart, m_filterColumns, m_visible);
        return;
    }
    const size_t n = m_rowStart.size();
    // Without an active filter row numbers and visible numbers coincide: three rows give 0, 1, 2.
    m_visible.resize(n);
    for (size_t r = 0; r < n; ++r)
        m_visible[r] = int(r);
}

void Dataset::refilter()
{
    // The edit buffer belongs to the current row, which may be about to vanish from view. The
    // cursor goes to the first visible row, not back to its old one.
    cancel();
    applyFilter();
    m_cur = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    emit filterApplied();
    emitCurrent();
}

void Dataset::setFilter(const QString &text)
{
    // The same text again (the same customer matched once more, say) keeps
    // its parse, and its binding while the columns are those it was bound to.
    const bool same = m_filterExpr && text == m_filterText;
    auto expr = same ? m_filterExpr : parseFilter(text);  // raises on a malformed text
    std::unique_ptr<BoundFilter> bound;
    // Both steps that can raise come before any member is assigned, so a rejected text leaves the
    // former filter in force. Moving m_bound out is no exception: nothing raises after it.
    if (m_state != Inactive && expr && m_filtered)
        bound = same && m_bound ? std::move(m_bound) : bind(*expr);  // raises when it does not fit the columns
    m_filterText = text;
    m_filterExpr = expr;
    m_bound = std::move(bound);
    // While the switch is off the new text is only remembered, and the visible rows and the cursor
    // do not move.
    if (m_state != Inactive && m_filtered)
        refilter();
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    // Bound before the switch is set, so a filter that does not fit raises with m_filtered still
    // off. Switching off keeps the binding for the next time.
    if (m_state != Inactive && on && m_filterExpr && !m_bound)
        m_bound = bind(*m_filterExpr);
    m_filtered = on;
    if (m_state != Inactive)
        refilter();
}

// ---- cursor ----------------------------------------------------------------

void Dataset::emitCurrent()
{
    if (m_disabled == 0)
        emit currentChanged(m_cur);
}

void Dataset::enableControls()
{
    // Disables nest: after two calls of disableControls() only the second enableControls() emits.
    // A surplus enable is ignored and the count never drops below zero.
    if (m_disabled > 0 && --m_disabled == 0)
        emit currentChanged(m_cur);
}

void Dataset::setCurrent(int visibleRow)
{
    // No range check; callers pass a valid visible index or -1, and set m_bof and m_eof first so
    // that slots of currentChanged see matching flags.
    m_cur = visibleRow;
    emitCurrent();
}

void Dataset::first()
{
    requireActive();
    cancel();
    m_bof = true;
    m_eof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : 0);
}

void Dataset::last()
{
    requireActive();
    cancel();
    // Set at once although the cursor stands on a row, whereas next() sets it only when asked to
    // go past the last one.
    m_eof = true;
    m_bof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : int(m_visible.size()) - 1);
}

void Dataset::next()
{
    requireActive();
    cancel();
    // On the last row the cursor stays and only eof changes, without a signal. With two rows,
    // next() from the first gives index 1, and a further next() leaves 1 and sets eof.
    if (m_cur + 1 < int(m_visible.size())) {
        m_bof = false;
        setCurrent(m_cur + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    requireActive();
    cancel();
    if (m_cur > 0) {
        m_eof = false;
        setCurrent(m_cur - 1);
    } else {
        m_bof = true;
    }
}

int Dataset::recNo() const
{
    // An open dataset without a current row has m_cur at -1 and so reports 0.
    return m_state == Inactive ? 0 : m_cur + 1;
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    // Has to precede the clamp, whose upper bound would otherwise be -1, below its lower one.
    if (m_visible.empty())
        return;
    // Out-of-range numbers go to the nearest end: with five rows, 9 becomes index 4 and 0 becomes
    // index 0.
    const int v = std::clamp(recNo - 1, 0, int(m_visible.size()) - 1);
    // With eof or bof set the move is made even to the same row, to clear the flag. Otherwise
    // nothing happens, and an edit in progress on that row survives.
    if (v == m_cur && !m_eof && !m_bof)
        return;
    cancel();
    m_eof = m_bof = false;
    setCurrent(v);
}

int Dataset::recordCount() const
{
    return m_state == Inactive ? 0 : int(m_visible.size());
}

bool Dataset::locate(const QString &column, const Value &v)
{
    requireActive();
    const int c = fieldIndex(column);
    if (c < 0)
        throw datasetError(objectName(), QStringLiteral("找不到所需的字段。"), column);
    // Values are compared as text, so their kinds may differ; a null cell matches only a null
    // value.
    const QString want = v.toString();
    for (size_t k = 0; k < m_visible.size(); ++k) {
        const Value cv = cellValue(m_visible[k], c);
        if (cv.isNull() ? v.isNull() : (cv.toString() == want)) {
            // Reached only on a match: a failed search leaves cursor, flags and edit buffer
            // untouched.
            cancel();
            m_eof = m_bof = false;
            setCurrent(int(k));
            return true;
        }
    }
    return false;
}

int Dataset::currentRowIndex() const
{
    // The upper bound matters too: rowRemoved is emitted while m_cur still has its old index,
    // which may then lie one past the end. With m_visible holding 0, 3, 7 and m_cur 1, the result
    // is 3.
    if (m_cur < 0 || m_cur >= int(m_visible.size()))
        return -1;
    return m_visible[size_t(m_cur)];
}

// ---- fields ----------------------------------------------------------------

QString Dataset::fieldName(int i) const
{
    return (i >= 0 && i < fieldCount()) ? m_columns[size_t(i)].name : QString();
}

ColumnType Dataset::fieldType(int i) const
{
    return (i >= 0 && i < fieldCount()) ? m_columns[size_t(i)].type : ColumnType::Unknown;
}

int Dataset::fieldIndex(const QString &name) const
{
    // The name as written first (the usual case, and a cheap test), then
    // in any case.
    for (int i = 0; i < fieldCount(); ++i)
        if (m_columns[size_t(i)].name == name)
            return i;
    for (int i = 0; i < fieldCount(); ++i)
        if (m_columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field Dataset::fieldByName(const QString &name) const
{
    requireActive();
    const int i = fieldIndex(name);
    if (i < 0)
        throw datasetError(objectName(), QStringLiteral("找不到所需的字段。"), name);
    return Field(this, i);
}

Field Dataset::field(int i) const
{
    requireActive();
    if (i < 0 || i >= fieldCount())
        throw datasetError(objectName(), QStringLiteral("字段序号超出范围。"), QString::number(i));
    return Field(this, i);
}

Value Dataset::fromCell(const Cell &c, ColumnType t) const
{
    // The stored kind is matched with the declared type: an integer 1 gives true in a Boolean
    // column and 1.0 in a Real one.
    switch (c.kind) {
    case Cell::Null: return Value();
    case Cell::Int:
        if (t == ColumnType::Boolean)
            return Value(c.i != 0);
        if (t == ColumnType::Real)
            return Value(double(c.i));
        return Value(c.i);
    case Cell::Real:
        if (t == ColumnType::Boolean)
            return Value(c.d != 0);
        return Value(c.d);
    default: break;
    }
    const QString s = QString::fromUtf8(c.text, qsizetype(c.len));
    if (t == ColumnType::Date || t == ColumnType::DateTime) {
        const QDateTime dt = parseDateTime(s);
        // A Date column gives a plain date only at midnight; a stored time such as 10:30 is kept
        // as a date with time. Text that does not parse falls through and is returned as text.
        if (dt.isValid())
            return t == ColumnType::Date && dt.time() == QTime(0, 0) ? Value(dt.date()) : Value(dt);
    } else if (t == ColumnType::Boolean) {
        // Text that cannot be read as a Boolean is shown as it stands instead of failing the whole
        // row.
        try {
            return Value(Value(s).toBool());
        } catch (const Error &) {
        }
    }
    return Value(s);
}

Value Dataset::cellValue(int rowIndex, int column) const
{
    // Neither index is checked here, so callers must have checked both.
    return fromCell(m_store.cell(m_rowStart[size_t(rowIndex)], column), m_columns[size_t(column)].type);
}

Value Dataset::value(int visibleRow, int column) const
{
    // Anything out of range gives a null value rather than an error. The edit buffer is not
    // consulted, so the row being edited shows its stored values here.
    if (m_state == Inactive || visibleRow < 0 || visibleRow >= int(m_visible.size()) || column < 0
        || column >= fieldCount())
        return Value();
    return cellValue(m_visible[size_t(visibleRow)], column);
}

Value Dataset::currentValue(int column) const
{
    requireActive();
    if (column < 0 || column >= fieldCount())
        return Value();
    // An insert has no row in the store yet, so its values exist in the buffer alone.
    if (m_state == Edit || m_state == Insert)
        return m_editValues[size_t(column)];
    const int r = currentRowIndex();
    return r < 0 ? Value() : cellValue(r, column);
}

size_t Dataset::storageBytes() const
{
    return m_store.bytes() + m_rowStart.capacity() * sizeof(uint32_t) + m_rowIds.capacity() * sizeof(qint64)
           + m_visible.capacity() * sizeof(int) + m_filterColumns.bytes();
}

// ---- writes ----------------------------------------------------------------

void Dataset::requireWritable() const
{
    requireActive();
    if (!m_writable)
        throw datasetError(objectName(), QStringLiteral("数据集不能更新。"));
}

void Dataset::append()
{
    requireWritable();
    // Drops an unposted edit. m_cur is left alone, so cancelling the insert returns to the row
    // that was current.
    cancel();
    m_editValues.assign(size_t(fieldCount()), Value());
    m_editTouched.assign(size_t(fieldCount()), false);
    m_state = Insert;
}

void Dataset::edit()
{
    requireWritable();
    // A second call must not refill the buffer, which would lose the values set since the first.
    if (m_state == Edit || m_state == Insert)
        return;
    const int r = currentRowIndex();
    if (r < 0)
        throw datasetError(objectName(), QStringLiteral("没有当前记录。"));
    m_editValues.resize(size_t(fieldCount()));
    // Untouched columns are copied too, so that currentValue() can show the full row during the
    // edit.
    for (int c = 0; c < fieldCount(); ++c)
        m_editValues[size_t(c)] = cellValue(r, c);
    m_editTouched.assign(size_t(fieldCount()), false);
    m_state = Edit;
}

void Dataset::setFieldValue(const QString &name, const Value &v)
{
    requireActive();
    if (m_state != Edit && m_state != Insert)
        throw datasetError(objectName(), QStringLiteral("数据集不在编辑状态。"));
    const int c = fieldIndex(name);
    if (c < 0)
        throw datasetError(objectName(), QStringLiteral("找不到所需的字段。"), name);
    m_editValues[size_t(c)] = v;
    // Marks the column for writing even if the value equals the old one; post() sends touched
    // columns only.
    m_editTouched[size_t(c)] = true;
}

void Dataset::cancel()
{
    // Does nothing outside an edit, which is why the cursor methods can call it unconditionally.
    // It emits no signal.
    if (m_state == Edit || m_state == Insert) {
        m_state = Browse;
        m_editValues.clear();
        m_editTouched.clear();
    }
}

// A value in the stored form of its column.
static Value storedForm(const Value &v, ColumnType t)
{
    // Null is stored as null whatever the column's type.
    if (v.isNull())
        return v;
    switch (t) {
    case ColumnType::Boolean: return Value(qint64(v.toBool() ? 1 : 0));
    case ColumnType::Date:
        // A time of day is dropped in a Date column; values of other kinds, such as text, pass
        // unchanged.
        if (v.kind() == Value::Date || v.kind() == Value::DateTime)
            return Value(dateText(v.toDate()));
        return v;
    case ColumnType::DateTime:
        if (v.kind() == Value::Date || v.kind() == Value::DateTime)
            return Value(dateTimeText(v.toDateTime()));
        return v;
    case ColumnType::Integer:
        if (v.kind() == Value::Bool)
            return Value(v.toInt());
        return v;
    default:
        if (v.kind() == Value::Bool)
            return Value(v.toInt());
        if (v.kind() == Value::Date)
            return Value(dateText(v.toDate()));
        if (v.kind() == Value::DateTime)
            return Value(dateTimeText(v.toDateTime()));
        return v;
    }
}

static QString quoteIdent(const QString &n)
{
    // In brackets SQLite takes a keyword or a name with spaces as an identifier: order becomes
    // [order].
    return QLatin1Char('[') + n + QLatin1Char(']');
}

// The value that finds a cached row in the table: its key as stored, or its
// rowid.
Value Dataset::rowKey(int rowIndex) const
{
    // The raw cell is used, not cellValue(): a date key turned into a date value might no longer
    // equal the text in the table.
    if (m_keyIndex < 0)
        return Value(m_rowIds[size_t(rowIndex)]);
    const Cell c = m_store.cell(m_rowStart[size_t(rowIndex)], m_keyIndex);
    switch (c.kind) {
    case Cell::Int: return Value(c.i);
    case Cell::Real: return Value(c.d);
    case Cell::Text: return Value(QString::fromUtf8(c.text, qsizetype(c.len)));
    default: return Value();
    }
}

// The dataset's columns of one row of the table, read again after a write.
std::vector<Value> Dataset::readBack(const QString &where, const Value &key)
{
    // Origin names in dataset order, so result column c belongs to dataset column c even where the
    // command text uses aliases.
    QStringList cols;
    for (const QString &o : m_originNames)
        cols << quoteIdent(o);
    Statement st(m_conn, QStringLiteral("select %1 from %2 where %3=?1")
                             .arg(cols.join(QLatin1Char(',')), quoteIdent(m_table), where));
    st.bindAt(1, key);
    // In SQL "= null" matches no row, so a null key is refused outright. Raised within post()'s
    // transaction, this also stops the commit.
    if (key.isNull() || !st.step())
        throw datasetError(objectName(), QStringLiteral("保存后读不到记录，未保存。"));
    std::vector<Value> out(static_cast<size_t>(fieldCount()));
    for (int c = 0; c < fieldCount(); ++c)
        out[size_t(c)] = st.column(c);
    return out;
}

void Dataset::storeValues(size_t rowIndex, const std::vector<Value> &values)
{
    RowStore::Writer row = m_store.rewriteRow(m_rowStart[rowIndex]);
    for (size_t c = 0; c < values.size(); ++c) {
        const Value &v = values[c];
        switch (v.kind()) {
        // A cell is null by being left unset, just as in open().
        case Value::Null: break;
        case Value::Int: row.setInt(int(c), v.toInt()); break;
        case Value::Real: row.setReal(int(c), v.toDouble()); break;
        default: {
            const QByteArray b = v.toString().toUtf8();
            row.setText(int(c), b.constData(), size_t(b.size()));
        }
        }
    }
}

void Dataset::post()
{
    requireActive();
    if (m_state != Edit && m_state != Insert)
        return;
    const bool inserting = m_state == Insert;
    const int r = currentRowIndex();
    QStringList cols;
    std::vector<Value> vals;
    // The key by which the row will be found after the write, as opposed to rowKey(r), by which it
    // is found now. If key 7 is edited to 9, the update looks for 7 and the read-back for 9.
    Value newKey = inserting ? Value() : rowKey(r);
    try {
        for (int c = 0; c < fieldCount(); ++c) {
            if (!m_editTouched[size_t(c)])
                continue;
            cols << quoteIdent(m_originNames.value(c));
            vals.push_back(storedForm(m_editValues[size_t(c)], fieldType(c)));
            if (c == m_keyIndex && !inserting)
                newKey = vals.back();
        }
    } catch (...) {
        // A value that cannot be converted ends the edit before anything reaches the table.
        cancel();
        throw;
    }
    // An edit without touched columns writes nothing; an insert without them goes on, as a row of
    // defaults.
    if (!inserting && cols.isEmpty()) {
        cancel();
        return;
    }
    const QString where = m_keyIndex < 0 ? QStringLiteral("rowid") : quoteIdent(m_originNames.value(m_keyIndex));
    QString sql;
    if (inserting) {
        if (cols.isEmpty()) {
            sql = QStringLiteral("insert into %1 default values").arg(quoteIdent(m_table));
        } else {
            QStringList marks;
            for (int k = 0; k < cols.size(); ++k)
                marks << QStringLiteral("?%1").arg(k + 1);
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(quoteIdent(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
    } else {
        QStringList sets;
        for (int k = 0; k < cols.size(); ++k)
            sets << QStringLiteral("%1=?%2").arg(cols[k]).arg(k + 1);
        // The key takes the marker after the values. Two touched columns give "update [t] set
        // [a]=?1,[b]=?2 where [id]=?3".
        sql = QStringLiteral("update %1 set %2 where %3=?%4")
                  .arg(quoteIdent(m_table), sets.join(QLatin1Char(',')), where)
                  .arg(cols.size() + 1);
    }

    // The write and its read-back stand or fall together.
    qint64 rowid = 0;
    std::vector<Value> fresh;
    try {
        Transaction tx(m_conn);
        Statement st(m_conn, sql);
        for (size_t k = 0; k < vals.size(); ++k)
            st.bindAt(int(k + 1), vals[k]);
        if (!inserting)
            st.bindAt(int(vals.size() + 1), rowKey(r));
        st.run();
        if (inserting) {
            // SQLite keeps this per connection and the next insert overwrites it, so it is read
            // right after the run.
            rowid = sqlite3_last_insert_rowid(m_conn->handle());
            fresh = readBack(QStringLiteral("rowid"), Value(rowid));
        } else {
            fresh = readBack(where, newKey);
        }
        tx.commit();
    } catch (...) {
        // The cached rows have not been touched at this point, so dropping the edit buffer is
        // enough.
        cancel();
        throw;
    }
    m_state = Browse;
    m_editValues.clear();
    m_editTouched.clear();
    if (inserting) {
        const size_t idx = m_rowStart.size();
        // Recorded before appendRow(), as in open(); storeValues() then finds the new row through
        // this entry.
        m_rowStart.push_back(uint32_t(m_store.rows()));
        if (m_hasRowId)
            m_rowIds.push_back(rowid);
        m_store.appendRow();
        storeValues(idx, fresh);
        // A new row that fails the filter is kept in memory but stays hidden, and the cursor does
        // not move. One that passes appears last, whatever order the command text asks for.
        if (rowPasses(int(idx))) {
            m_visible.push_back(int(idx));
            const int vis = int(m_visible.size()) - 1;
            emit rowInserted(vis);
            m_eof = m_bof = false;
            setCurrent(vis);
        }
    } else {
        storeValues(size_t(r), fresh);
        // An edit may take the row out of the filter; it then leaves the view but stays loaded.
        if (rowPasses(r)) {
            emit rowChanged(m_cur);
        } else {
            const int vis = m_cur;
            m_visible.erase(m_visible.begin() + vis);
            emit rowRemoved(vis);
            // The same index now means the following row. If the last of five was removed, index 4
            // becomes 3.
            m_cur = m_visible.empty() ? -1 : std::min(vis, int(m_visible.size()) - 1);
            m_eof = m_visible.empty();
            emitCurrent();
        }
    }
}

void Dataset::deleteRecord()
{
    requireWritable();
    cancel();
    const int r = currentRowIndex();
    if (r < 0)
        throw datasetError(objectName(), QStringLiteral("没有当前记录。"));
    const QString where = m_keyIndex < 0 ? QStringLiteral("rowid") : quoteIdent(m_originNames.value(m_keyIndex));
    Statement st(m_conn, QStringLiteral("delete from %1 where %2=?1").arg(quoteIdent(m_table), where));
    st.bindAt(1, rowKey(r));
    // Run before any index changes, so a failure leaves the rows in memory as they were.
    st.run();
    const int vis = m_cur;
    // Only the index entry goes; the row's data remain in m_store until its next reset.
    m_rowStart.erase(m_rowStart.begin() + r);
    if (m_hasRowId)
        m_rowIds.erase(m_rowIds.begin() + r);
    m_visible.erase(m_visible.begin() + vis);
    // Rows after the deleted one moved down by one. With 0, 2, 5 visible and row 2 deleted, 0, 5
    // remain and become 0, 4.
    for (int &v : m_visible)
        if (v > r)
            --v;
    emit rowRemoved(vis);
    m_cur = m_visible.empty() ? -1 : std::min(vis, int(m_visible.size()) - 1);
    m_eof = m_visible.empty();
    m_bof = m_visible.empty();
    emitCurrent();
}

} // namespace db
