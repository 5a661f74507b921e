/*
 * Moves values between stored rows and the boxes of a record window, driven by one table of bound
 * fields. The constructor tests each widget against its kind, and the static casts in load,
 * validate and params rest on that test. A window normally loads first, validates before a save
 * and then takes the parameters; requireParams can compare them with the statement. The free
 * functions at the top turn texts and stored values into typed ones and raise db::Error with a
 * message that quotes the text.
 */
#include "recordbinding.h"
#include <QSignalBlocker>

#include "dateedit.h"
#include "keyroutines.h"
#include "seam.h"
#include "sharedroutines.h"
#include "db/dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ui {

qint32 wholeNumberOf(const QString &text)
{
    // Built before the parse because two failures share it: a text the conversion refuses and a
    // number outside 32 bits.
    const QString bad = QString::fromUtf8("'%1'不是有效的整数").arg(text);
    qint64 v = 0;
    try {
        v = db::textToInt(text);
    } catch (const db::Error &) {
        throw db::Error(bad);
    }
    // The parse runs in 64 bits so that a large number is noticed here and not cut: 3000000000
    // fits v but exceeds 2147483647, so it raises the error.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw db::Error(bad);
    return qint32(v);
}

double decimalOf(const QString &text)
{
    try {
        return db::textToFloat(text);
    } catch (const db::Error &) {
        // The caught error is replaced, so the person sees the text as typed in the same form as
        // for whole numbers.
        throw db::Error(QString::fromUtf8("'%1'不是有效的浮点数").arg(text));
    }
}

// Never lets a db::Error out, so validate can ask it about a half-typed number; "-0" is not below
// 0 and passes.
bool isNegativeNumber(const QString &text)
{
    try {
        return db::textToFloat(text) < 0;
    } catch (const db::Error &) {
        return false;  // not a number: the conversion refuses it
    }
}

QDate storedDate(const db::Value &v)
{
    switch (v.kind()) {
    case db::Value::Null: return {};
    case db::Value::Date:
    case db::Value::DateTime: return v.toDate();
    default: break;
    }
    // Values of other kinds go through their text. Blank text counts as no date, and a time part
    // is dropped after parsing.
    const QString text = v.toString();
    if (trimBlanks(text).isEmpty())
        return {};
    const QDate d = db::parseDateTime(text).date();
    if (!d.isValid())
        throw db::Error(QString::fromUtf8("'%1'不是有效的日期").arg(text));
    return d;
}

namespace {

// The kinds listed here must match the casts in load and params: a new kind needs its widget class
// in all three. A null widget fits no kind, and neither does a kind without a case.
bool fitsKind(const QWidget *w, Bind kind)
{
    switch (kind) {
    case Bind::Text:
    case Bind::Trimmed:
    case Bind::WholeNumber:
    case Bind::Decimal: return qobject_cast<const QLineEdit *>(w);
    case Bind::Memo: return qobject_cast<const QPlainTextEdit *>(w);
    case Bind::Date: return qobject_cast<const TDateEdit *>(w);
    case Bind::Check: return qobject_cast<const QCheckBox *>(w);
    case Bind::Pick:
    case Bind::KeptPick: return qobject_cast<const QComboBox *>(w);
    }
    return false;
}

} // namespace

// The test walks m_fields and not the argument, which is left moved-from. A wrong table fails when
// the window builds it, not at the first load or save.
RecordBinding::RecordBinding(std::vector<BoundField> fields) : m_fields(std::move(fields))
{
    for (const BoundField &f : m_fields)
        if (!f.widget || !fitsKind(f.widget, f.kind))
            throw std::logic_error("record binding: a box does not fit its kind");
}

void RecordBinding::load(const db::Dataset *row, const QWidget *withheld) const
{
    // The lambda keeps only the pointer, which is enough because the lookup is used during this
    // call and not stored.
    load([row](const QString &column) { return row->fieldByName(column).value(); }, withheld);
}

void RecordBinding::load(const std::function<db::Value(const QString &column)> &read,
                         const QWidget *withheld) const
{
    // A withheld box gets a null value without its column being read, then takes the same path as
    // a null in the row: a whole number shows 0, a date box is emptied.
    const auto value = [&](const BoundField &f) {
        return withheld && withheld->isAncestorOf(f.widget) ? db::Value() : read(QString::fromUtf8(f.column));
    };
    // Boxes first, then the lists, then the ticks: a tick's handler sees the
    // loaded boxes (and may change them, as a change of tick does).
    const auto pass = [&](auto wanted) {
        for (const BoundField &f : m_fields) {
            if (!f.column || !wanted(f.kind))
                continue;
            const db::Value v = value(f);
            switch (f.kind) {
            case Bind::Text:
            case Bind::Trimmed: static_cast<QLineEdit *>(f.widget)->setText(v.toString()); break;
            case Bind::Memo: static_cast<QPlainTextEdit *>(f.widget)->setPlainText(v.toString()); break;
            case Bind::WholeNumber:
                static_cast<QLineEdit *>(f.widget)->setText(QString::number(v.toInt()));
                break;
            case Bind::Decimal:
                static_cast<QLineEdit *>(f.widget)->setText(db::Value(v.toDouble()).toString());
                break;
            case Bind::Date: static_cast<TDateEdit *>(f.widget)->setDate(storedDate(v)); break;
            case Bind::Check: static_cast<QCheckBox *>(f.widget)->setChecked(v.toBool()); break;
            case Bind::Pick: {
                auto *combo = static_cast<QComboBox *>(f.widget);
                // findText gives -1 for a text the list lacks, and setting index -1 clears the
                // selection, so the previous row's choice does not stay.
                combo->setCurrentIndex(combo->findText(v.toString(), Qt::MatchExactly));
                break;
            }
            case Bind::KeptPick: {
                auto *combo = static_cast<QComboBox *>(f.widget);
                const QString stored = v.toString();
                int i = combo->findText(stored, Qt::MatchExactly);
                if (i < 0 && !stored.isEmpty()) {
                    // Adding to an empty combo can select the new item by itself; the blocker
                    // holds that signal back and ends with this block, before the index is set. An
                    // empty stored text is not added and leaves no selection.
                    const QSignalBlocker quiet(combo);
                    combo->addItem(stored);
                    i = combo->count() - 1;
                }
                combo->setCurrentIndex(i);
                break;
            }
            }
        }
    };
    // The three filters split the kinds without overlap, so a box with a column is loaded exactly
    // once. A new kind lands in the first pass unless it is named here.
    const auto isPick = [](Bind k) { return k == Bind::Pick || k == Bind::KeptPick; };
    pass([&](Bind k) { return !isPick(k) && k != Bind::Check; });
    pass(isPick);
    pass([](Bind k) { return k == Bind::Check; });
}

bool RecordBinding::isEmpty(const QWidget *box)
{
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return trimBlanks(e->text()).isEmpty();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(box))
        return trimBlanks(m->toPlainText()).isEmpty();
    if (auto *c = qobject_cast<const QCheckBox *>(box))
        return !c->isChecked();
    if (auto *c = qobject_cast<const QComboBox *>(box))
        return trimBlanks(c->currentText()).isEmpty();
    if (auto *d = qobject_cast<const TDateEdit *>(box))
        return trimBlanks(d->Text()).isEmpty();
    // A widget of another class, or none, counts as filled, so a required row is never refused
    // because of it.
    return false;
}

void RecordBinding::showTabOf(QWidget *box)
{
    // Climbs from the box to its window and stops at every tab widget on the way, so with nested
    // tabs the inner page is selected first and then the outer one.
    for (QWidget *w = box; w && !w->isWindow(); w = w->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(w);
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            // A page's direct parent is the tab widget's internal stack, so the climb does not
            // give the index; each page is asked whether it holds the box.
            if (page == box || page->isAncestorOf(box)) {
                tabs->setCurrentIndex(i);
                break;
            }
        }
    }
}

bool RecordBinding::validate() const
{
    // The required rows are all tested before any number: an empty required box in the last row is
    // reported ahead of a -5 in the first.
    for (const BoundField &f : m_fields) {
        // With orElse set, one filled box of the two is enough; the row is refused only when both
        // are empty.
        if (!f.required || !isEmpty(f.widget) || (f.orElse && !isEmpty(f.orElse)))
            continue;
        return refuse(f, QString::fromUtf8(f.required));
    }
    // A number below 0 is never saved.
    for (const BoundField &f : m_fields) {
        if (f.kind != Bind::WholeNumber && f.kind != Bind::Decimal)
            continue;
        if (isNegativeNumber(static_cast<QLineEdit *>(f.widget)->text()))
            return refuse(f, (f.column ? QString::fromUtf8(f.column) : QString::fromUtf8("数值"))
                                 + QString::fromUtf8("不能小于0！"));
    }
    return true;
}

bool RecordBinding::refuse(const BoundField &f, const QString &message)
{
    showMessage(message, MsgIcon::Error);
    // The page comes to the front before the focus is set, because a box on a hidden page cannot
    // take the focus yet.
    showTabOf(f.tab ? f.tab : f.widget);
    f.widget->setFocus();
    return false;
}

// A conversion error leaves at once and drops the values gathered so far. When two rows name the
// same parameter, the later row's value replaces the earlier one.
QHash<QString, db::Value> RecordBinding::params() const
{
    QHash<QString, db::Value> out;
    for (const BoundField &f : m_fields) {
        if (!f.param)
            continue;
        db::Value v;
        switch (f.kind) {
        case Bind::Text: v = static_cast<QLineEdit *>(f.widget)->text(); break;
        case Bind::Trimmed: v = trimBlanks(static_cast<QLineEdit *>(f.widget)->text()); break;
        case Bind::Memo: v = trimBlanks(static_cast<QPlainTextEdit *>(f.widget)->toPlainText()); break;
        case Bind::WholeNumber: v = wholeNumberOf(static_cast<QLineEdit *>(f.widget)->text()); break;
        case Bind::Decimal: v = decimalOf(static_cast<QLineEdit *>(f.widget)->text()); break;
        case Bind::Date: v = static_cast<TDateEdit *>(f.widget)->Date(); break;
        case Bind::Check: v = static_cast<QCheckBox *>(f.widget)->isChecked(); break;
        case Bind::Pick:
        case Bind::KeptPick: v = trimBlanks(static_cast<QComboBox *>(f.widget)->currentText()); break;
        }
        out.insert(QString::fromLatin1(f.param), v);
    }
    return out;
}

// Const covers the table only; the boxes themselves are changed. Run before params, it lets a
// number box left empty be bound as 0.
void RecordBinding::emptyNumbersToZero() const
{
    for (const BoundField &f : m_fields)
        if (f.kind == Bind::WholeNumber || f.kind == Bind::Decimal)
            EmptyToZero(static_cast<QLineEdit *>(f.widget));
}

void RecordBinding::installNumberRoutines() const
{
    for (const BoundField &f : m_fields) {
        if (f.kind != Bind::WholeNumber && f.kind != Bind::Decimal)
            continue;
        auto *box = static_cast<QLineEdit *>(f.widget);
        // The key filter depends on the kind, while the change of an empty box to zero is the same
        // for both.
        if (f.kind == Bind::WholeNumber)
            installDigitKeyFilter(box);
        else
            installDecimalKeyFilter(box);
        installEmptyToZero(box);
    }
}

void RecordBinding::requireParams(const QString &sql, const QHash<QString, db::Value> &values)
{
    // A name must start with a letter or underscore, so the colons in a literal such as '23:59:59'
    // are not taken for parameters.
    static const QRegularExpression marker(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = marker.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        // Only the presence of the name counts, with its exact case: a null value that was
        // inserted passes, while "Bz" does not stand for :bz.
        if (!values.contains(name))
            throw db::Error(QString::fromUtf8("参数'%1'没有值").arg(name));
    }
}

} // namespace ui
