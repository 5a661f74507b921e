#pragma once
// A table model over a dataset: follows open, close, filter, post and delete.
// Several views may share one model.
#include "dataset.h"
#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Dataset *ds, QObject *parent = nullptr);
    Dataset *dataset() const { return m_ds; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the default display form; EditRole: the db::Value as
    // QVariant::fromValue; CheckStateRole for Boolean columns.
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // Same model for one dataset (two grids over one dataset share it).
    static GridModel *forDataset(Dataset *ds);

private:
    void reset();
    QPointer<Dataset> m_ds;
    int m_rows = 0;
    int m_cols = 0;
};

} // namespace db

Q_DECLARE_METATYPE(db::Value)
