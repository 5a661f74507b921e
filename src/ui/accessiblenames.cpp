#include "accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QPair>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace ui {

namespace {

// Marks a name this routine gave (and may give anew).
const char *const kGiven = "brenitGivenAccessibleName";

bool isControl(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    // The parts of a grid or list (its headers) are its own.
    for (const QWidget *a = p; a && !a->isWindow(); a = a->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(a))
            return false;
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(p) && !qobject_cast<const QAbstractSpinBox *>(p);
    return qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

bool isList(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) != nullptr;
}

QString labelText(const QLabel *l)
{
    QString t = l->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QChar(0xFF1A)) || t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

bool isConnective(const QString &t)
{
    return t == QStringLiteral("至") || t == QStringLiteral("到") || t == QLatin1String("-")
           || t == QLatin1String("~") || t == QStringLiteral("—");
}

// A label that names what follows it ("面积："), not a unit after a box.
bool endsWithColon(const QLabel *l)
{
    const QString t = l->text().trimmed();
    return t.endsWith(QChar(0xFF1A)) || t.endsWith(QLatin1Char(':'));
}

// The layout below root that holds the item of target (a widget or a
// layout), and the item's index there.
QLayout *holderOf(QLayout *root, const QObject *target, int *index)
{
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *item = root->itemAt(i);
        if (!item)
            continue;
        if (item->widget() == target || item->layout() == target) {
            *index = i;
            return root;
        }
        if (QLayout *inner = item->layout())
            if (QLayout *found = holderOf(inner, target, index))
                return found;
    }
    return nullptr;
}

// The widgets of a layout item, nested layouts flattened, in order.
void flatten(QLayoutItem *item, QList<QWidget *> &out)
{
    if (!item)
        return;
    if (QWidget *w = item->widget()) {
        out << w;
    } else if (QLayout *l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            flatten(l->itemAt(i), out);
    }
}

// The line of widgets, left to right, that the item of target lies on in
// the layouts below root; empty when root does not hold it.
QList<QWidget *> layoutLine(QLayout *root, const QObject *target)
{
    QList<QWidget *> line;
    int index = -1;
    QLayout *holder = holderOf(root, target, &index);
    if (!holder)
        return line;
    if (auto *form = qobject_cast<QFormLayout *>(holder)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        flatten(form->itemAt(row, QFormLayout::LabelRole), line);
        flatten(form->itemAt(row, QFormLayout::FieldRole), line);
        flatten(form->itemAt(row, QFormLayout::SpanningRole), line);
        return line;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(holder)) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &row, &col, &rs, &cs);
        QLayoutItem *last = nullptr;
        for (int c = 0; c < grid->columnCount(); ++c) {
            QLayoutItem *item = grid->itemAtPosition(row, c);
            if (item && item != last)
                flatten(item, line);
            last = item;
        }
        return line;
    }
    auto *box = qobject_cast<QBoxLayout *>(holder);
    if (box && box->direction() == QBoxLayout::LeftToRight) {
        if (holder != root)
            return layoutLine(root, holder);
        flatten(box, line);
        return line;
    }
    // A column: the label just above, if any, and the item.
    if (index > 0)
        if (QLayoutItem *above = holder->itemAt(index - 1); above && qobject_cast<QLabel *>(above->widget()))
            line << above->widget();
    flatten(holder->itemAt(index), line);
    return line;
}

// The line of a widget placed by position among its siblings, left to
// right; a label just above it comes first when none stands at its left.
QList<QWidget *> positionLine(QWidget *target)
{
    QList<QWidget *> line;
    const QLabel *above = nullptr;
    const QRect g = target->geometry();
    for (QObject *o : target->parentWidget()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        const QRect r = w->geometry();
        if (qAbs(r.center().y() - g.center().y()) <= qMax(r.height(), g.height()) / 2) {
            line << w;
        } else if (auto *l = qobject_cast<const QLabel *>(w);
                   l && r.bottom() <= g.top() + 4 && g.top() - r.bottom() < 30 && r.left() < g.right()
                   && r.right() > g.left()) {
            if (!above || r.bottom() > above->geometry().bottom())
                above = l;
        }
    }
    std::sort(line.begin(), line.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    bool labelBefore = false;
    for (QWidget *w : std::as_const(line)) {
        if (w == target)
            break;
        labelBefore = labelBefore || qobject_cast<QLabel *>(w);
    }
    if (!labelBefore && above)
        line.prepend(const_cast<QLabel *>(above));
    return line;
}

// The name a control's line gives it: the label that names it (the nearest
// one with a colon at its left, else the nearest label), after a "至" with
// "至", and where the label stands away from the box, the unit after the box
// ("户型：[ ]室[ ]厅": 户型, 户型厅); without a label, the text of the check box
// just before it with the unit ("只显示最近[ ]天").
QString nameFromLine(const QList<QWidget *> &line, const QWidget *target)
{
    const int at = line.indexOf(const_cast<QWidget *>(target));
    if (at < 0)
        return QString();
    const QLabel *lead = nullptr;
    const QLabel *nearest = nullptr;
    bool adjacent = true;   // no control between the label and the box
    bool nearestAdjacent = true;
    bool afterConnective = false;
    bool controlBetween = false;
    for (int i = at - 1; i >= 0; --i) {
        auto *l = qobject_cast<const QLabel *>(line[i]);
        if (!l) {
            controlBetween = true;
            continue;
        }
        const QString t = labelText(l);
        if (t.isEmpty())
            continue;
        if (isConnective(t)) {
            if (!controlBetween)
                afterConnective = true;
            continue;
        }
        if (!nearest) {
            nearest = l;
            nearestAdjacent = !controlBetween;
        }
        if (endsWithColon(l)) {
            lead = l;
            adjacent = !controlBetween;
            break;
        }
    }
    if (!lead) {
        lead = nearest;
        adjacent = nearestAdjacent;
    }
    QString unit;
    if (at + 1 < line.size())
        if (auto *l = qobject_cast<const QLabel *>(line[at + 1]); l && !endsWithColon(l) && !isConnective(labelText(l)))
            unit = labelText(l);
    if (!lead) {
        if (at > 0)
            if (auto *b = qobject_cast<const QAbstractButton *>(line[at - 1]); b && !b->text().isEmpty())
                return b->text().remove(QLatin1Char('&')) + unit;
        return QString();
    }
    QString name = labelText(lead);
    if (afterConnective)
        return name + QStringLiteral("至");
    if (!adjacent)
        name += unit;
    return name;
}

// A date box and a time box under one label ("跟进时间：[日期][时间]") are
// told apart by what they hold.
QString withKind(QString name, const QWidget *control, const QWidget *target)
{
    if (target != control && target->inherits("ui::TDateEdit")) {
        if (name.endsWith(QStringLiteral("时间")))
            name = name.chopped(2) + QStringLiteral("日期");
        else if (!name.contains(QStringLiteral("日期")))
            name += QStringLiteral("日期");
    } else if (auto *e = qobject_cast<const QLineEdit *>(control);
               e && e->inputMask().startsWith(QLatin1String("99:99")) && !name.contains(QStringLiteral("时间"))) {
        name += QStringLiteral("时间");
    }
    return name;
}

QString labelName(QWidget *control)
{
    if (isList(control))
        return QString();  // a list is named by its page (below)
    // A box inside a compound control (the date edit) is named as it.
    QWidget *target = control;
    while (target->parentWidget() && target->parentWidget()->focusProxy() == target
           && !target->parentWidget()->isWindow())
        target = target->parentWidget();
    QString name;
    for (const QLabel *l : target->window()->findChildren<QLabel *>())
        if (l->buddy() == target || l->buddy() == control)
            if (const QString t = labelText(l); !t.isEmpty() && !isConnective(t)) {
                name = t;
                break;
            }
    if (QWidget *parent = target->parentWidget(); name.isEmpty() && parent) {
        if (parent->layout())
            name = nameFromLine(layoutLine(parent->layout(), target), target);
        if (name.isEmpty())
            name = nameFromLine(positionLine(target), target);
    }
    return name.isEmpty() ? name : withKind(name, control, target);
}

// The label that leads a control's line (its row's name: "1." of a photo
// row), for telling apart buttons of the same text.
QString lineLead(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return QString();
    QList<QWidget *> line = parent->layout() ? layoutLine(parent->layout(), control) : QList<QWidget *>();
    if (line.isEmpty())
        line = positionLine(control);
    for (QWidget *w : std::as_const(line)) {
        if (w == control)
            break;
        if (auto *l = qobject_cast<const QLabel *>(w)) {
            QString t = labelText(l);
            while (t.endsWith(QLatin1Char('.')))
                t.chop(1);
            if (!t.isEmpty())
                return t;
        }
    }
    return QString();
}

// The title of the tab page or group a control sits in; with window, the
// window's title when there is neither.
QString contextTitle(const QWidget *w, bool window)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().isEmpty())
            return g->title();
        if (const QWidget *stack = p->parentWidget())
            if (auto *tabs = qobject_cast<const QTabWidget *>(stack->parentWidget())) {
                const int i = tabs->indexOf(const_cast<QWidget *>(p));
                if (i >= 0 && !tabs->tabText(i).isEmpty())
                    return tabs->tabText(i).remove(QLatin1Char('&'));
            }
        if (p->isWindow())
            return window ? p->windowTitle() : QString();
    }
    return QString();
}

QString ownName(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (qobject_cast<const QTabBar *>(b->parentWidget())) {
            if (b->objectName() == QLatin1String("ScrollLeftButton"))
                return QStringLiteral("向左滚动");
            if (b->objectName() == QLatin1String("ScrollRightButton"))
                return QStringLiteral("向右滚动");
        }
        // "..." and "…" show no word: the hint says what the button does.
        QString shown = b->text();
        shown.remove(QLatin1Char('.')).remove(QChar(0x2026)).remove(QLatin1Char('&'));
        return shown.trimmed().isEmpty() ? b->toolTip() : QString();
    }
    const QString label = labelName(w);
    if (!isList(w) || !label.isEmpty())
        return label;
    const QString title = contextTitle(w, true);
    return title.isEmpty() ? QString() : title + QStringLiteral("列表");
}

// Hidden by its window (a reminder type's boxes), not only as a tab page
// behind another.
bool hiddenByChoice(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return true;
    return false;
}

// The accessible name: the one set, else the one Qt makes (a button's
// text, a buddy label's).
QString spokenName(QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

void give(QWidget *w, const QString &name)
{
    w->setAccessibleName(name);
    w->setProperty(kGiven, true);
}

} // namespace

void nameControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->window() == window && isControl(w))
            controls << w;
    QList<QWidget *> free;  // no name set by code or designer file
    for (QWidget *w : std::as_const(controls)) {
        if (w->property(kGiven).toBool()) {
            w->setAccessibleName(QString());
            w->setProperty(kGiven, QVariant());
        }
        if (!w->accessibleName().isEmpty())
            continue;
        free << w;
        const QString name = ownName(w);
        if (!name.isEmpty())
            give(w, name);
    }
    // Names two controls share: each with the label leading its line, else
    // its group's or tab page's title, else its place among them.
    const auto shared = [&] {
        QHash<QString, QList<QWidget *>> byName;
        for (QWidget *w : std::as_const(free)) {
            if (qobject_cast<const QTabBar *>(w->parentWidget()) || hiddenByChoice(w, window))
                continue;
            const QString name = spokenName(w);
            if (!name.isEmpty())
                byName[name] << w;
        }
        QList<QPair<QString, QList<QWidget *>>> out;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            if (it.value().size() > 1)
                out.append({it.key(), it.value()});
        return out;
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (const auto &[name, ws] : shared()) {
            for (int i = 0; i < ws.size(); ++i) {
                QWidget *w = ws[i];
                QString prefix;
                if (pass == 0)
                    prefix = lineLead(w);
                else if (pass == 1)
                    prefix = contextTitle(w, false);
                if (pass == 2)
                    give(w, name + QStringLiteral("（%1）").arg(i + 1));
                else if (!prefix.isEmpty() && !name.startsWith(prefix))
                    give(w, prefix + QLatin1Char(' ') + name);
            }
        }
    }
}

} // namespace ui
