#pragma once
// One lookup name: add or change. Also the catalogue of the twelve lookup
// tables, numbered 1 to 12.
#include "ui/form.h"
#include "ui/recordbinding.h"
#include <QString>

namespace Ui { class TcsszsForm; }
namespace db { class Dataset; }

namespace lookup {

inline constexpr int kTableCount = 12;
// The table's name (its tree text), empty outside 1..12.
QString TableName(int tableNo);
// The data module's dataset of the table, nullptr outside 1..12.
db::Dataset *TableDataset(int tableNo);
// The number of the table a dataset serves, 0 for none.
int TableNoOf(const db::Dataset *ds);
// The number of the table of that name, 0 for none.
int TableNoOf(const QString &tableName);

} // namespace lookup

class TcsszsForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcsszsForm(QWidget *parent = nullptr);
    ~TcsszsForm() override;

    // True: 确定 appends a row; False: it changes the current row.
    bool AddMode = false;
    // The table, 1..12; any other number writes nothing.
    int TableNo = 0;

    // 添加 to a table: the frame captioned with the table's name, the box
    // empty. Shows the dialog modally.
    void OpenForAdd(int tableNo);
    // 修改 of the current row of the table's dataset: its name in the box.
    // Shows the dialog modally; false, showing nothing, when the table's
    // dataset is closed or empty.
    bool OpenForEdit(int tableNo);

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    void open(int tableNo, bool addMode);
    Ui::TcsszsForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TcsszsForm> csszsForm;
