#pragma once
// A table model over a dataset: follows open, close, filter, post and delete.
// Several views may share one model.
#include "dataset.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace db {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Dataset *ds, QObject *parent = nullptr);
    Dataset *dataset() const { return m_ds; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the default display form; EditRole: the db::Value as
    // QVariant::fromValue; CheckStateRole for Boolean columns. A withheld
    // column serves nothing in any role.
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // Same model for one dataset (two grids over one dataset share it).
    static GridModel *forDataset(Dataset *ds);

    // The columns a view withholds, by the dataset's column names: their
    // cells give no text to anyone reading through the model (display,
    // accessibility, tooltip, copy, drag). A column stays withheld while
    // any view over the model withholds it; a view's wish ends with it.
    void withholdColumns(const QObject *view, const QStringList &names);
    bool isWithheld(int column) const { return m_withheld.contains(column); }

private:
    void reset();
    void resolveWithheld();
    QPointer<Dataset> m_ds;
    int m_rows = 0;
    int m_cols = 0;
    struct Withholding {
        QStringList names;
        QMetaObject::Connection viewGone;
    };
    QHash<const QObject *, Withholding> m_withheldBy;
    QSet<int> m_withheld;  // column positions in the open dataset
};

} // namespace db

Q_DECLARE_METATYPE(db::Value)
