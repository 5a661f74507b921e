#pragma once
// List export (导出): the list a grid shows, as an Excel workbook.
#include <QList>
#include <QString>

class QTableView;
class QWidget;
namespace db { class Dataset; }

namespace report {

struct ExportColumn {
    int column = -1;      // the dataset's column index
    QString title;        // the heading written above it
    double widthPx = 0;   // the grid column's width; 0: default width
};

// The columns a grid shows: the visible ones in their on-screen order, under
// their titles. Hidden columns (keys, secret data) are left out.
QList<ExportColumn> visibleColumns(const QTableView *grid);
// The dataset behind a grid (its db::GridModel), or nullptr.
db::Dataset *gridDataset(const QTableView *grid);

// Why the workbook library could not write a file (its lxw_error), as a
// sentence for the person.
QString workbookErrorSentence(int error);

// Writes the dataset's rows as the list shows them (its order, through its
// filter) in the given columns to an .xlsx file. Raises db::Error when the
// dataset is closed or the file cannot be written.
void writeXlsx(const db::Dataset *dataset, const QList<ExportColumn> &columns,
               const QString &path, const QString &sheetName = QString());

// The 导出 action of a list window: asks for the file through the seam's
// save chooser and writes the list. Does nothing when the chooser is
// cancelled or the list is closed; a write failure raises db::Error.
// Returns true when a file was written.
bool exportList(QWidget *parent, const db::Dataset *dataset, const QList<ExportColumn> &columns,
                const QString &suggestedName = QString());
bool exportGrid(QWidget *parent, const QTableView *grid, const QString &suggestedName = QString());

} // namespace report
