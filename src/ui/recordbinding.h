#pragma once
// The binding table of a record window: which box shows which column, feeds
// which statement parameter, in what kind, and which message refuses it when
// it is left empty. One table per window drives loading a row into the boxes,
// the validation before a save and the save statement's parameters.
//
// A record window declares its table once, in the order of its validation
// (usually the column order of its table), after setupUi:
//
//     m_binding = ui::RecordBinding({
//         // box          column      parameter  kind                 required message
//         {ui->Edit1,    "员工编号", "ygbh",    ui::Bind::Trimmed,   "员工编号不能为空！"},
//         {ui->Edit2,    "员工姓名", "ygxm",    ui::Bind::Trimmed,   "员工姓名不能为空！"},
//         {ui->ComboBox1, "性别",    "xb",      ui::Bind::Pick},
//         {ui->DateEdit2, "就职日期", "jzrq",   ui::Bind::Date},
//         {ui->Memo1,    "备注",     "bz",      ui::Bind::Memo},
//         // one of two boxes must be filled: the row names the other one
//         {ui->Edit20, "联系电话", "lxdh", ui::Bind::Trimmed, "联系电话和联系手机不能都为空！", ui->Edit21},
//         // a box outside the tabs whose refusal shows a tab names the page
//         {ui->CheckBox1, "出租", "cz", ui::Bind::Check, "必须选择出租出售类型！", ui->CheckBox2,
//          ui->TabSheet1},
//     });
//
// and uses it in its opener and its save:
//
//     m_binding.load(dataset);                 // the current row
//     if (!m_binding.validate()) return;       // message, tab, focus
//     auto p = m_binding.params();             // every value converted
//     p.insert("fybh", number);                // what the table does not hold
//     conn->exec(sql, p);
//
// A row without a column is not loaded (the window fills that box itself);
// a row without a parameter is not bound. A box on a tab page brings its page
// (and any enclosing one) to the front when it is refused; a box outside the
// tabs whose refusal shows a tab names that page in the row's last column.
#include "db/value.h"
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace db {
class Dataset;
}

namespace ui {

// The kind of a bound box: its widget, how a stored value is shown in it and
// what value the statement gets from it.
enum class Bind {
    Text,         // QLineEdit; the text as it stands
    Trimmed,      // QLineEdit; the text trimmed (blanks and control characters)
    Memo,         // QPlainTextEdit; the whole text trimmed at both ends
    WholeNumber,  // QLineEdit; a 32-bit integer (a null shows as 0)
    Decimal,      // QLineEdit; a double, shown in its shortest form (85.5, 1500)
    Date,         // TDateEdit; a date value, 'yyyy-mm-dd' in the box, a null shows empty
    Check,        // QCheckBox; a Boolean
    Pick,         // pick-only QComboBox; the stored text selected (no selection
                  // when the list lacks it), written as the trimmed item text,
    KeptPick,     // as Pick, but a stored text the list lacks is added to it and
                  // selected, so that it shows and is saved unchanged
};

struct BoundField {
    QWidget *widget = nullptr;
    const char *column = nullptr;    // UTF-8 column name; nullptr: not loaded
    const char *param = nullptr;     // parameter name; nullptr: not bound
    Bind kind = Bind::Trimmed;
    const char *required = nullptr;  // message when empty (a check box: unticked)
    QWidget *orElse = nullptr;       // the requirement is met when this box is filled
    QWidget *tab = nullptr;          // the tab page brought to the front when refused;
                                     // nullptr: the page holding the box, if any
};

class RecordBinding {
public:
    RecordBinding() = default;
    explicit RecordBinding(std::vector<BoundField> fields);

    const std::vector<BoundField> &fields() const { return m_fields; }

    // Loads the current row of an open dataset (every column named in the
    // table must be one of its columns). The boxes inside withheld (a page
    // the row's data must not reach) are emptied instead.
    void load(const db::Dataset *row, const QWidget *withheld = nullptr) const;
    // Loads from a lookup of a column's value.
    void load(const std::function<db::Value(const QString &column)> &value,
              const QWidget *withheld = nullptr) const;

    // Tests the required rows in table order. The first one left empty shows
    // its message (error icon, title 提示信息), brings its tab to the front,
    // takes the focus and ends the validation: false. Then the number boxes:
    // the first one holding a number below 0 is refused the same way
    // ("<column>不能小于0！").
    bool validate() const;

    // Every bound row's parameter. A number box or a date box whose text is
    // not one raises db::Error with the conversion message; nothing is
    // returned then.
    QHash<QString, db::Value> params() const;

    // Every empty number box (WholeNumber, Decimal) becomes "0".
    void emptyNumbersToZero() const;
    // The key routines of the number boxes: digits only in whole-number
    // boxes, digits and "." in decimal boxes, an empty box "0" on leaving.
    void installNumberRoutines() const;

    // Raises db::Error when the statement names a parameter the values lack,
    // so that a row missing from a table never writes a null.
    static void requireParams(const QString &sql, const QHash<QString, db::Value> &values);

    // Whether a box counts as empty for a required row.
    static bool isEmpty(const QWidget *box);
    // Brings the tab pages holding the box (or page) to the front.
    static void showTabOf(QWidget *box);

private:
    static bool refuse(const BoundField &f, const QString &message);

    std::vector<BoundField> m_fields;
};

// The conversions of box texts, with their messages.
qint32 wholeNumberOf(const QString &text);
double decimalOf(const QString &text);
// Whether the text is a number below 0 (a text that is no number is not).
bool isNegativeNumber(const QString &text);
// A stored value as a date: null and empty text give an invalid date; a
// text that is not a date raises db::Error ("'x'不是有效的日期").
QDate storedDate(const db::Value &v);

} // namespace ui
