#pragma once
// A query or dataset with a client-side cursor over its rows, named
// parameters, a client-side filter and, where declared, writes to one table.
#include "connection.h"
#include "filter.h"
#include "value.h"
#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Dataset;

// A column of the current row (Delphi-style field access).
class Field {
public:
    Field(const Dataset *ds, int column) : m_ds(ds), m_col(column) {}
    QString name() const;
    ColumnType type() const;
    Value value() const;
    bool isNull() const;
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QString displayText() const;

private:
    const Dataset *m_ds;
    int m_col;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };

    Dataset(Connection *conn, const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }
    Connection *connection() const { return m_conn; }

    // The command text; setting it closes the dataset. Its parameters are
    // exactly the ":name" markers of the text; a new text starts them unbound.
    void setCommandText(const QString &sql);
    QString commandText() const { return m_sql; }

    // The table that append/edit/deleteRecord write to, and its key column
    // (empty: rows are found by their rowid). Every column of the text must
    // come from that table; the key, when given, must be one of them.
    void setWriteTarget(const QString &table, const QString &keyColumn = QString());
    QString writeTable() const { return m_table; }
    QString writeKey() const { return m_keyColumn; }
    QStringList paramNames() const { return m_paramNames; }

    // Parameters keep their values across close and open.
    void setParam(const QString &name, const Value &v);
    Value param(const QString &name) const { return m_params.value(name); }

    void open();   // reads every row; raises db::Error on failure
    void close();
    void reopen() { close(); open(); }
    bool active() const { return m_state != Inactive; }
    State state() const { return m_state; }

    // Runs the text as a statement (insert, update, delete); returns rows changed.
    int execSql();

    // Cursor over the rows that pass the filter.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const;              // 1-based; 0 when there is no row
    void setRecNo(int recNo);       // moves to that visible row
    int recordCount() const;        // rows passing the filter
    bool isEmpty() const { return recordCount() == 0; }
    // Moves to the first visible row whose column equals the value.
    bool locate(const QString &column, const Value &v);

    // Columns, in the order of the command text.
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int i) const;
    ColumnType fieldType(int i) const;
    int fieldIndex(const QString &name) const;     // -1 when unknown
    Field fieldByName(const QString &name) const;  // raises when unknown
    Field field(int i) const;

    // Random access to visible rows (grid model, reports, export).
    Value value(int visibleRow, int column) const;
    Value currentValue(int column) const;

    // Client-side filter: the text and the switch are separate and survive
    // close and open. A malformed text raises db::Error when set.
    void setFilter(const QString &text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // Writes to the declared table (by its key or rowid); a dataset without
    // one, or whose columns do not all come from it, raises.
    void append();
    void edit();
    void setFieldValue(const QString &name, const Value &v);
    // Writes the row and reads it back from the table; a failure of either
    // leaves row and table unchanged, state Browse.
    void post();
    void cancel();
    void deleteRecord();

    // Bytes held by the decoded rows (kept for a reopen included).
    size_t storageBytes() const;

    // While disabled, cursor moves emit no currentChanged (loops over rows);
    // enabling emits one for the current row.
    void disableControls() { ++m_disabled; }
    void enableControls();

signals:
    void opened();
    void closed();
    void filterApplied();         // visible rows changed wholesale
    void rowChanged(int visibleRow);
    void rowInserted(int visibleRow);
    void rowRemoved(int visibleRow);
    void currentChanged(int visibleRow);  // -1 when no row

private:
    friend class Field;
    friend class Connection;

    struct Column {
        QString name;
        std::string utf8Name;
        ColumnType type = ColumnType::Unknown;
    };
    using Cell = StoredCell;

    void requireActive() const;
    void applyFilter();
    void refilter();
    std::unique_ptr<BoundFilter> bind(const FilterExpr &expr) const;
    void setCurrent(int visibleRow);
    int currentRowIndex() const;  // index into m_rows, -1 when none
    Value cellValue(int rowIndex, int column) const;
    void storeValues(size_t rowIndex, const std::vector<Value> &values);
    Value fromCell(const Cell &c, ColumnType t) const;
    bool rowPasses(int rowIndex) const;
    void parseParamNames();
    void requireWritable() const;
    Value rowKey(int rowIndex) const;
    std::vector<Value> readBack(const QString &where, const Value &key);
    void emitCurrent();
    int m_disabled = 0;
    QStringList m_originNames;
    QHash<QString, ColumnType> m_paramTypes;
    void connectionClosing();
    void releaseIfClosed();

    Connection *m_conn;
    QString m_sql;
    QStringList m_paramNames;
    QHash<QString, Value> m_params;
    State m_state = Inactive;

    std::vector<Column> m_columns;
    // Row r is m_store's row m_rowStart[r]; its rowid, when the rows are
    // written by rowid, is m_rowIds[r].
    RowStore m_store;
    std::vector<uint32_t> m_rowStart;
    std::vector<qint64> m_rowIds;
    size_t m_lastRows = 0;  // rows of the last open
    bool m_releasePending = false;

    std::vector<int> m_visible;  // indices into m_rowStart passing the filter
    int m_cur = -1;              // visible index, -1 when none
    bool m_eof = true;
    bool m_bof = true;

    QString m_filterText;
    std::shared_ptr<const FilterExpr> m_filterExpr;
    std::unique_ptr<BoundFilter> m_bound;
    FilterColumns m_filterColumns;  // the columns the filter has read
    bool m_filtered = false;

    // Declared write target; writable once open when every column is its.
    QString m_table;
    QString m_keyColumn;   // empty: by rowid
    bool m_hasRowId = false;
    bool m_writable = false;
    int m_keyIndex = -1;

    // Edit buffer.
    std::vector<Value> m_editValues;
    std::vector<bool> m_editTouched;
};

} // namespace db
