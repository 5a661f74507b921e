/*
 * Serves a dataset's cells to views, reading them on demand while keeping its own row and column
 * counts. Opening, closing and filtering reset the model; single-row signals adjust it in place.
 * Withheld columns are kept as names per view and resolved into one set of positions that data()
 * checks before it looks at the role. Positions hold only for the open dataset, so each reset
 * resolves the names again.
 */
#include "gridmodel.h"
#include <QHash>

namespace db {

GridModel::GridModel(Dataset *ds, QObject *parent) : QAbstractTableModel(parent), m_ds(ds)
{
    m_rows = ds->recordCount();
    m_cols = ds->active() ? ds->fieldCount() : 0;
    connect(ds, &Dataset::opened, this, &GridModel::reset);
    connect(ds, &Dataset::closed, this, &GridModel::reset);
    connect(ds, &Dataset::filterApplied, this, &GridModel::reset);
    connect(ds, &Dataset::rowChanged, this, [this](int r) {
        if (r >= 0 && r < m_rows && m_cols > 0)
            emit dataChanged(index(r, 0), index(r, m_cols - 1));
    });
    // The count changes between the two calls because Qt expects rowCount() to give the old number
    // at the begin call and the new one at the end call.
    connect(ds, &Dataset::rowInserted, this, [this](int r) {
        beginInsertRows(QModelIndex(), r, r);
        ++m_rows;
        endInsertRows();
    });
    connect(ds, &Dataset::rowRemoved, this, [this](int r) {
        beginRemoveRows(QModelIndex(), r, r);
        --m_rows;
        endRemoveRows();
    });
}

void GridModel::reset()
{
    beginResetModel();
    m_rows = m_ds ? m_ds->recordCount() : 0;
    m_cols = (m_ds && m_ds->active()) ? m_ds->fieldCount() : 0;
    // Needs the new m_cols, and must precede endResetModel(), upon which views read the cells
    // again.
    resolveWithheld();
    endResetModel();
}

void GridModel::resolveWithheld()
{
    m_withheld.clear();
    if (!m_ds || m_cols == 0)
        return;
    for (const Withholding &w : std::as_const(m_withheldBy))
        for (const QString &name : w.names) {
            // A name the dataset lacks is passed over but stays in m_withheldBy, so it takes
            // effect if a later open brings that column.
            const int c = m_ds->fieldIndex(name);
            if (c >= 0 && c < m_cols)
                m_withheld.insert(c);
        }
}

void GridModel::withholdColumns(const QObject *view, const QStringList &names)
{
    const auto it = m_withheldBy.find(view);
    if (names.isEmpty()) {
        if (it == m_withheldBy.end())
            return;
        disconnect(it->viewGone);
        m_withheldBy.erase(it);
    } else if (it == m_withheldBy.end()) {
        // When the view is destroyed, its pointer serves only as the key: the empty list removes
        // the entry.
        m_withheldBy.insert(view, {names, connect(view, &QObject::destroyed, this,
                                                  [this, view] { withholdColumns(view, {}); })});
    } else {
        it->names = names;
    }
    // Another view may still withhold the same column, so the cells are announced as changed only
    // if the joint set differs.
    const QSet<int> before = m_withheld;
    resolveWithheld();
    if (m_withheld != before && m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid() || index.row() >= m_rows || index.column() >= m_cols
        || m_withheld.contains(index.column()))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const Value v = m_ds->value(index.row(), index.column());
        // A flag's text (what a screen reader or a copy takes) in Chinese.
        if (v.kind() == Value::Bool)
            return v.toBool() ? QStringLiteral("是") : QStringLiteral("否");
        return v.displayText();
    }
    case Qt::EditRole: return QVariant::fromValue(m_ds->value(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (m_ds->fieldType(index.column()) == ColumnType::Boolean)
            return m_ds->value(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Horizontal)
        return (m_ds && section < m_cols) ? m_ds->fieldName(section) : QVariant();
    return QVariant();
}

GridModel *GridModel::forDataset(Dataset *ds)
{
    static QHash<Dataset *, GridModel *> models;
    auto it = models.find(ds);
    if (it != models.end())
        return *it;
    auto *m = new GridModel(ds, ds);
    models.insert(ds, m);
    // Without this, a later dataset at the same address would find the model that was deleted with
    // its parent.
    QObject::connect(ds, &QObject::destroyed, [ds] { models.remove(ds); });
    return m;
}

} // namespace db
