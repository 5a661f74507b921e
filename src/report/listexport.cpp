/*
 * Turns what a table view shows into an .xlsx workbook. exportGrid takes the dataset and the
 * visible columns from the view, exportList asks for the path, and writeXlsx fills one sheet
 * through libxlsxwriter. The library writes the file when the workbook is closed, so most disk
 * errors surface only at the end of writeXlsx.
 */
#include "listexport.h"
#include "db/dataset.h"
#include "db/gridmodel.h"
#include "ui/seam.h"
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <xlsxwriter.h>

namespace report {

QList<ExportColumn> visibleColumns(const QTableView *grid)
{
    QList<ExportColumn> cols;
    if (!grid || !grid->model())
        return cols;
    const QHeaderView *header = grid->horizontalHeader();
    const QAbstractItemModel *model = grid->model();
    // v is the on-screen position and logicalIndex turns it into the model's column, so columns
    // the person has dragged are exported in their new order.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (logical < 0 || grid->isColumnHidden(logical) || header->sectionSize(logical) <= 0)
            continue;
        ExportColumn c;
        c.column = logical;
        c.title = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        c.widthPx = header->sectionSize(logical);
        cols << c;
    }
    return cols;
}

db::Dataset *gridDataset(const QTableView *grid)
{
    if (!grid)
        return nullptr;
    // A grid with another kind of model gives nullptr, which makes exportList return false before
    // any chooser opens.
    const auto *m = qobject_cast<const db::GridModel *>(grid->model());
    return m ? m->dataset() : nullptr;
}

namespace {

// Owns the library's workbook. workbook_close both writes the file and frees the memory, so it
// must run once only: here when an exception leaves writeXlsx early, otherwise in writeXlsx
// itself, which then clears wb.
struct Workbook {
    lxw_workbook *wb = nullptr;
    ~Workbook()
    {
        if (wb)
            workbook_close(wb);
    }
};

QByteArray utf8(const QString &s)
{
    // Excel keeps at most 32767 characters in a cell.
    return (s.size() > 32767 ? s.left(32767) : s).toUtf8();
}

} // namespace

QString workbookErrorSentence(int error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足。");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("不能在该位置创建文件（文件夹可能是只读的，或文件正被其它程序打开）。");
    // The library assembles the sheets in temporary files, so these errors concern the temporary
    // folder and not the chosen target.
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("无法使用临时文件夹中的临时文件（临时文件夹可能已满或是只读的）。");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("写入文件时出错，磁盘可能已满。");
    default:
        return QStringLiteral("生成工作簿时出错（错误代码%1）。").arg(error);
    }
}

void writeXlsx(const db::Dataset *ds, const QList<ExportColumn> &columns, const QString &path,
               const QString &sheetName)
{
    if (!ds || !ds->active())
        throw db::Error(QStringLiteral("数据集未打开。"));
    const QByteArray file = QFile::encodeName(path);
    Workbook book;
    book.wb = workbook_new(file.constData());
    if (!book.wb)
        throw db::Error(QStringLiteral("无法创建文件“%1”。").arg(path));
    // With an empty name the library gets nullptr and picks its own default sheet name.
    const QByteArray sheet = sheetName.isEmpty() ? QByteArray() : utf8(sheetName);
    lxw_worksheet *ws = workbook_add_worksheet(book.wb, sheet.isEmpty() ? nullptr : sheet.constData());
    if (!ws)
        throw db::Error(QStringLiteral("无法创建文件“%1”。").arg(path));
    lxw_format *head = workbook_add_format(book.wb);
    format_set_bold(head);
    format_set_align(head, LXW_ALIGN_CENTER);

    for (int c = 0; c < columns.size(); ++c) {
        const ExportColumn &col = columns[c];
        // Checked for each column before any row is written, so the row loop can use the indexes
        // without checking again.
        if (col.column < 0 || col.column >= ds->fieldCount())
            throw db::Error(QStringLiteral("找不到第%1列。").arg(col.column));
        // Converts pixels to Excel's width in characters, taking 7 pixels a character and 5 of
        // padding: 75 pixels give 10. Anything under 12 pixels is raised to 1, and a width of 0
        // keeps the default.
        if (col.widthPx > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(1.0, (col.widthPx - 5) / 7.0),
                                 nullptr);
        worksheet_write_string(ws, 0, lxw_col_t(c), utf8(col.title).constData(), head);
    }
    const int rows = ds->recordCount();
    // The heading takes one of the sheet's 1048576 rows, so 1048575 data rows still fit and one
    // more is refused.
    if (rows + 1 > 1048576)
        throw db::Error(QStringLiteral("行数超过工作表的上限。"));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const db::Value v = ds->value(r, columns[c].column);
            const lxw_row_t row = lxw_row_t(r + 1);
            const lxw_col_t cc = lxw_col_t(c);
            switch (v.kind()) {
            // A null leaves its cell unwritten, so it differs from a zero.
            case db::Value::Null:
                break;
            case db::Value::Int:
            case db::Value::Real:
                worksheet_write_number(ws, row, cc, v.toDouble(), nullptr);
                break;
            case db::Value::Bool:
                worksheet_write_boolean(ws, row, cc, v.toBool() ? 1 : 0, nullptr);
                break;
            // Other kinds go out as their display text, which Excel treats as text and not as a
            // number; an empty text leaves the cell blank.
            default: {
                const QString t = v.displayText();
                if (!t.isEmpty())
                    worksheet_write_string(ws, row, cc, utf8(t).constData(), nullptr);
            }
            }
        }
    }
    const lxw_error err = workbook_close(book.wb);
    // Cleared before the error check because the library frees the workbook even when closing
    // fails; otherwise the throw below would make the destructor close it a second time.
    book.wb = nullptr;
    if (err != LXW_NO_ERROR) {
        qWarning("export %s: %s", qUtf8Printable(path), lxw_strerror(err));
        throw db::Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, workbookErrorSentence(err)));
    }
}

bool exportList(QWidget *parent, const db::Dataset *ds, const QList<ExportColumn> &columns,
                const QString &suggestedName)
{
    if (!ds || !ds->active())
        return false;
    QString path = ui::seam().saveFileName(parent, QStringLiteral("导出"), suggestedName,
                                           QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty())
        return false;
    // The comparison ignores case: "list" becomes "list.xlsx", while "list.XLSX" stays as it is.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QLatin1String(".xlsx");
    writeXlsx(ds, columns, path);
    return true;
}

bool exportGrid(QWidget *parent, const QTableView *grid, const QString &suggestedName)
{
    return exportList(parent, gridDataset(grid), visibleColumns(grid), suggestedName);
}

} // namespace report
