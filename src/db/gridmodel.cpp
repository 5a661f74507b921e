/*
 * Presents a dataset's visible rows to Qt views as a flat table. Cell values are read from the
 * dataset on demand; only the row and column counts are kept here, and the dataset's signals keep
 * them in step. Opening, closing and refiltering reset the model, while changes to single rows are
 * passed on as such.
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
        // With no columns, m_cols - 1 would give an invalid index, so the signal is dropped.
        if (r >= 0 && r < m_rows && m_cols > 0)
            emit dataChanged(index(r, 0), index(r, m_cols - 1));
    });
    connect(ds, &Dataset::rowInserted, this, [this](int r) {
        beginInsertRows(QModelIndex(), r, r);
        // The count must change between the begin and end calls, since views query rowCount around
        // them.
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
    endResetModel();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid() || index.row() >= m_rows || index.column() >= m_cols)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const Value v = m_ds->value(index.row(), index.column());
        return v.displayText();
    }
    // Hands over the typed Value itself, so a receiver must unpack a Value rather than a string.
    case Qt::EditRole: return QVariant::fromValue(m_ds->value(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (m_ds->fieldType(index.column()) == ColumnType::Boolean)
            return m_ds->value(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
        // An empty result keeps views from drawing a check box in other columns.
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
    // Leaves row headers blank instead of the base class's row numbers.
    return QVariant();
}

GridModel *GridModel::forDataset(Dataset *ds)
{
    static QHash<Dataset *, GridModel *> models;
    auto it = models.find(ds);
    if (it != models.end())
        return *it;
    // Parented to the dataset, so it is deleted along with it and callers must not delete it.
    auto *m = new GridModel(ds, ds);
    models.insert(ds, m);
    // Without this, a new dataset at the same address would be given the deleted model.
    QObject::connect(ds, &QObject::destroyed, [ds] { models.remove(ds); });
    return m;
}

} // namespace db
