// Where the focus is each time a window opens, and Tab out of memos.
#include "app/main.h"
#include "app/registry.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "listings/listingsfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// A window remembers its focus widget even while it is not the active window, so this works
// without real keyboard focus. The word for no focus is the same as in expectedFirstControl, so a
// window without any usable control compares equal.
QString focusName(QWidget *window)
{
    QWidget *f = window->focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

// The last control of the window's tab order that takes the focus.
QWidget *lastFocusControl(QWidget *window)
{
    // The focus chain is a ring that leads back to the window, which ends the walk. Each match
    // overwrites the one before, so the last one remains, or null when nothing in the window takes
    // the focus by Tab.
    QWidget *last = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window)
            && w->isEnabled())
            last = w;
    return last;
}

// The control each opening should start in: the first control of the tab
// order that takes typed text (an enabled box, memo or spin box that is not
// read-only, an editable list); read-only boxes, buttons, radio buttons and
// pick-only lists are passed over. A window without one starts in its first
// control.
QString expectedFirstControl(QWidget *window)
{
    QString first = QStringLiteral("(none)");
    bool any = false;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // A control with a focus proxy hands its focus to another one. The inner line box of Qt's
        // own spin boxes and editable lists is such a case, so the owner is judged instead.
        // Visibility is asked relative to the window, which also rules out controls on tab pages
        // that are not in front.
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()
            || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        bool typing = false;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            typing = !e->isReadOnly();
        else if (auto *m = qobject_cast<QTextEdit *>(w))
            typing = !m->isReadOnly();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            typing = !m->isReadOnly();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            typing = c->isEditable();
        else if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
            typing = !sb->isReadOnly();
        // The first typing control ends the search at once. With a radio button, a button and a
        // line box in that order, the line box is returned; without the line box, the radio button
        // remembered below would be.
        if (typing)
            return w->objectName();
        if (!any)
            first = w->objectName();
        any = true;
    }
    return first;
}

} // namespace

// The windows are modal, so the tests work from inside them: the seam is told which window to
// expect and calls back with it, and the callback looks at the focus and sends keys. Program,
// login and seam are set up once and shared by all tests, so what one test does to a window can
// still be there in the next.
class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void recordDialogsStartInTheirFirstBox_data();
    void recordDialogsStartInTheirFirstBox();
    void windowsForgetTheFocusOfTheLastOpening();
    void tabLeavesEveryMemo_data();
    void tabLeavesEveryMemo();
    void reminderOfOneDayTabsThroughDateThenTime();
    void enterInAQuickSearchBoxPressesItsButton_data();
    void enterInAQuickSearchBoxPressesItsButton();

private:
    // Opens windows[0] through the main window's launcher, then each next
    // window with the named button of the one before; runs `last` in the
    // last window.
    void openThrough(const QString &handler, const QStringList &windows,
                     const QStringList &buttons, const std::function<void(QDialog *)> &last);
    // Builds the callback for windows[0]. There must be one button fewer than windows, since the
    // last window opens nothing further.
    std::function<int(QDialog *)> step(QStringList windows, QStringList buttons,
                                       std::function<void(QDialog *)> last);
    ProgramFolder *m_program = nullptr;
    ScriptedSeam *m_seam = nullptr;
};

// The seam exists before the program starts and is deleted after it. The listing goes in between
// start and login. Its number is built from the program's date, with the quoted parts taken
// literally: 26 December 2026 gives FC202612260001.
void TestFocus::initTestCase()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    // A listing to sign.
    listingstest::insertRow(QStringLiteral("房源信息"),
                            listingstest::listing(db::Clock::today().toString(QStringLiteral("'FC'yyyyMMdd'0001'"))));
    QVERIFY(m_program->login());
}

void TestFocus::cleanupTestCase()
{
    delete m_program;
    delete m_seam;
}

// Runs before each test function and each data row, so that each begins with a freshly reset seam.
void TestFocus::init()
{
    m_seam->reset();
}

// Each call peels one window and one button off the lists. For txglForm and txxxForm with
// SpeedButton1, the callback in txglForm expects txxxForm and clicks SpeedButton1; the callback
// for txxxForm then has no buttons left and runs `last`. The lists are captured by value because
// the callback is used after this call has returned.
std::function<int(QDialog *)> TestFocus::step(QStringList windows, QStringList buttons,
                                              std::function<void(QDialog *)> last)
{
    return [=, this](QDialog *w) {
        if (buttons.isEmpty()) {
            last(w);
        } else {
            // The next window must be announced before the click, because the click itself opens
            // it and does not return until it has closed.
            m_seam->expectModal(windows.value(1), step(windows.mid(1), buttons.mid(1), last));
            // If the button is missing, nothing is clicked and `last` never runs. The callers
            // notice by a variable that kept its starting value or through the seam's own check.
            auto *b = w->findChild<QAbstractButton *>(buttons.first());
            if (b)
                b->click();
        }
        // Each window of the chain closes as rejected, from the innermost outwards.
        return int(QDialog::Rejected);
    };
}

void TestFocus::openThrough(const QString &handler, const QStringList &windows,
                            const QStringList &buttons, const std::function<void(QDialog *)> &last)
{
    // The first window is announced before the launch for the same reason as the later ones in
    // step().
    m_seam->expectModal(windows.first(), step(windows, buttons, last));
    mainForm->Launch(handler);
}

void TestFocus::recordDialogsStartInTheirFirstBox_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QStringList>("buttons");   // that open the next window
    QTest::addColumn<QString>("first");         // the first box
    QTest::addColumn<QString>("press");         // 取消 (or 保存) pressed with the mouse

    // Turns plain names into the string list that the data columns hold.
    const auto l = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    // The read-only numbers, the radio buttons and the pick-only lists ahead
    // of the first box are passed over.
    QTest::newRow("房源信息 new") << "SpeedButton23Click" << l({"fyxxForm"}) << QStringList()
                              << "Edit3" << "BitBtn2";
    QTest::newRow("房源信息 edit") << "N8Click" << l({"fyglForm", "fyxxForm"}) << l({"SpeedButton2"})
                               << "Edit3" << "BitBtn2";
    QTest::newRow("客户信息 new") << "SpeedButton24Click" << l({"khxxForm"}) << QStringList()
                              << "Edit3" << "BitBtn2";
    QTest::newRow("员工信息") << "N25Click" << l({"ygglForm", "ygxxForm"}) << l({"SpeedButton1"})
                          << "Edit1" << "BitBtn2";
    // The longest kind of chain: N25Click opens ygglForm, SpeedButton6 there opens bmglForm, and
    // SpeedButton1 in that one opens bmxxForm, where the focus is checked.
    QTest::newRow("部门信息") << "N25Click" << l({"ygglForm", "bmglForm", "bmxxForm"})
                          << l({"SpeedButton6", "SpeedButton1"}) << "Edit1" << "BitBtn2";
    QTest::newRow("操作人员") << "N26Click" << l({"czszForm", "gzrysingleForm"}) << l({"BitBtn1"})
                          << "Edit1" << "BitBtn2";
    QTest::newRow("签约信息") << "N9Click" << l({"cjglForm", "qyxxForm"}) << l({"SpeedButton1"})
                          << "Edit1" << "BitBtn5";
    QTest::newRow("分成信息") << "N9Click" << l({"cjglForm", "qyxxForm", "fcxxForm"})
                          << l({"SpeedButton1", "BitBtn1"}) << "Edit2" << "BitBtn2";
    QTest::newRow("来电提醒") << "N15Click" << l({"ldjlForm", "ldtxForm"}) << l({"SpeedButton1"})
                          << "Edit1" << "BitBtn2";
    QTest::newRow("提醒信息") << "N18Click" << l({"txglForm", "txxxForm"}) << l({"SpeedButton1"})
                          << "Edit2" << "BitBtn2";
    QTest::newRow("更改密码") << "SpeedButton28Click" << l({"changemmForm"}) << QStringList()
                          << "Edit1" << "BitBtn2";
    // An operator is chosen: the password box.
    QTest::newRow("换班登录") << "SpeedButton30Click" << l({"reloginForm"}) << QStringList()
                          << "Edit1" << "BitBtn2";
}

void TestFocus::recordDialogsStartInTheirFirstBox()
{
    QFETCH(QString, handler);
    QFETCH(QStringList, windows);
    QFETCH(QStringList, buttons);
    QFETCH(QString, first);
    QFETCH(QString, press);
    // Opened twice, because the first showing ends with a mouse press that can leave the focus on
    // a button. The second must start in the box again.
    for (int opening = 1; opening <= 2; ++opening) {
        QString seen;
        bool pressed = false;
        openThrough(handler, windows, buttons, [&](QDialog *w) {
            // Read before the button is pressed, as the press may move the focus.
            seen = focusName(w);
            if (auto *b = w->findChild<QAbstractButton *>(press)) {
                // A real mouse press is sent because click() would run the button's action without
                // giving it the focus.
                QTest::mouseClick(b, Qt::LeftButton);
                pressed = true;
            }
        });
        VERIFY_SEAM(*m_seam);
        // Stays false when the last window was not reached or has no button of that name.
        QVERIFY2(pressed, qPrintable(press));
        QVERIFY2(seen == first, qPrintable(QStringLiteral("opening %1: focus on %2, not %3")
                                               .arg(opening).arg(seen, first)));
    }
}

// Every window with a launcher of the main window: each opening starts in
// the window's first box, the second too, though the first ended with the
// focus moved to the last control.
void TestFocus::windowsForgetTheFocusOfTheLastOpening()
{
    // Windows that name the control their openings start in.
    const QHash<QString, QString> namedFirst;
    for (const registry::Window &w : registry::windows()) {
        // A window can have several launchers. Those with a `run` of their own are passed over,
        // and each of the others is tried separately.
        for (const registry::Launcher &l : w.launchers) {
            if (l.run)
                continue;
            QString seen[2];
            QString expected[2];
            for (int opening = 0; opening < 2; ++opening) {
                openThrough(l.handler, {w.instance}, {}, [&](QDialog *d) {
                    seen[opening] = focusName(d);
                    // Worked out anew at each opening, while the window is up, because which
                    // controls are visible, enabled or read-only can differ from one showing to
                    // the next.
                    expected[opening] = namedFirst.value(w.instance, expectedFirstControl(d));
                    // Leaves the focus as far from the start as it can be, so a window that kept
                    // it would show this at the second opening.
                    if (QWidget *last = lastFocusControl(d))
                        last->setFocus(Qt::MouseFocusReason);
                });
                m_seam->reset();
            }
            for (int opening = 0; opening < 2; ++opening)
                QVERIFY2(seen[opening] == expected[opening],
                         qPrintable(QStringLiteral("%1, opening %2: focus on %3, not %4")
                                        .arg(w.instance).arg(opening + 1).arg(seen[opening], expected[opening])));
            // The expected control is computed per opening and could shift between the two. This
            // comparison also demands that both openings start in the same place.
            QVERIFY2(seen[0] == seen[1], qPrintable(QStringLiteral("%1: %2, then %3")
                                                        .arg(w.instance, seen[0], seen[1])));
        }
    }
}

void TestFocus::tabLeavesEveryMemo_data()
{
    QTest::addColumn<QString>("window");
    // Only windows that already exist at this point get a row. Both memo classes are asked for, as
    // neither is derived from the other.
    for (const registry::Window &w : registry::windows())
        if (w.instanceNow() && (w.instanceNow()->findChild<QTextEdit *>()
                                || w.instanceNow()->findChild<QPlainTextEdit *>()))
            QTest::newRow(qPrintable(w.instance)) << w.instance;
}

// Tab and Shift+Tab move out of every memo (read-only ones too); no tab
// character is typed.
void TestFocus::tabLeavesEveryMemo()
{
    QFETCH(QString, window);
    ui::Form *form = registry::find(window)->instanceNow();
    // Remembered so that a window shown only for this test is hidden again at the end, while one
    // that was already open stays open.
    const bool wasVisible = form->isVisible();
    if (!wasVisible)
        form->show();
    // The two memo classes are gathered in one list of plain widgets; the cast further down tells
    // them apart again when the text is read.
    QList<QWidget *> memos;
    for (QTextEdit *m : form->findChildren<QTextEdit *>())
        memos << m;
    for (QPlainTextEdit *m : form->findChildren<QPlainTextEdit *>())
        memos << m;
    for (QWidget *m : std::as_const(memos)) {
        // A memo that Tab cannot enter has no place in the tab order to leave.
        if (!m->isEnabled() || !(m->focusPolicy() & Qt::TabFocus))
            continue;
        for (Qt::KeyboardModifier mod : {Qt::NoModifier, Qt::ShiftModifier}) {
            // Set again for each of the two keys, since the first one should have moved the focus
            // away.
            m->setFocus(Qt::TabFocusReason);
            QTest::keyClick(m, Qt::Key_Tab, mod);
            const QString text = qobject_cast<QTextEdit *>(m)
                                     ? static_cast<QTextEdit *>(m)->toPlainText()
                                     : static_cast<QPlainTextEdit *>(m)->toPlainText();
            QVERIFY2(!text.contains(QLatin1Char('\t')), qPrintable(m->objectName()));
            // A memo on a tab page that is not in front is still checked for typed tabs, but where
            // the focus went is judged only for visible ones.
            if (m->isVisible())
                QVERIFY2(form->focusWidget() != m, qPrintable(m->objectName()));
        }
    }
    if (!wasVisible)
        form->hide();
}

// 提醒信息 on 当次提醒: the date, then the time, before 保存 and 取消.
void TestFocus::reminderOfOneDayTabsThroughDateThenTime()
{
    QStringList order;
    openThrough(QStringLiteral("N18Click"), {QStringLiteral("txglForm"), QStringLiteral("txxxForm")},
                {QStringLiteral("SpeedButton1")}, [&](QDialog *d) {
                    // Without the list the order stays empty and the comparison at the end fails.
                    auto *type = d->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
                    if (!type)
                        return;
                    type->setFocus(Qt::TabFocusReason);
                    // Each round notes the control and then leaves it by Tab, so five rounds give
                    // the starting list and the four stops after it. The focus is read afresh each
                    // time, so the order comes from the window and not from the test.
                    for (int i = 0; i < 5; ++i) {
                        QWidget *f = d->focusWidget();
                        if (!f)
                            break;
                        // The date box's own line box stands for the date box.
                        if (f->parentWidget() && f->parentWidget()->objectName() == QLatin1String("DateEdit2"))
                            order << QStringLiteral("DateEdit2");
                        else
                            order << f->objectName();
                        QTest::keyClick(f, Qt::Key_Tab);
                    }
                });
    VERIFY_SEAM(*m_seam);
    QCOMPARE(order, QStringList({QStringLiteral("ComboBox1"), QStringLiteral("DateEdit2"),
                                 QStringLiteral("MaskEdit2"), QStringLiteral("BitBtn1"),
                                 QStringLiteral("BitBtn2")}));
}

void TestFocus::enterInAQuickSearchBoxPressesItsButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    // The names are passed as plain text and converted here, so each line below stays a simple box
    // and button pair. A window with two quick searches, such as cjglForm, has a line for each.
    const auto row = [](const char *name, const char *window, const char *box, const char *button) {
        QTest::newRow(name) << QString::fromLatin1(window) << QString::fromLatin1(box) << QString::fromLatin1(button);
    };
    row("房源管理", "fyglForm", "Edit1", "SpeedButton7");
    row("成交管理 listings", "cjglForm", "Edit1", "SpeedButton7");
    row("成交管理 deals", "cjglForm", "Edit26", "SpeedButton12");
    row("客户管理", "khglForm", "Edit1", "SpeedButton7");
    row("签约查询", "qycxForm", "Edit1", "SpeedButton12");
    row("员工管理", "ygglForm", "Edit1", "BitBtn1");
    row("门店招贴单", "mdztForm", "Edit1", "SpeedButton5");
    row("提成汇总", "tchzForm", "Edit1", "BitBtn1");
    row("提成明细", "tcmxForm", "Edit1", "BitBtn1");
    row("提醒管理", "txglForm", "Edit1", "BitBtn1");
    row("来电记录", "ldjlForm", "Edit1", "SpeedButton12");
    row("跟进查询 listings", "gjcxForm", "Edit1", "SpeedButton1");
    row("跟进查询 customers", "gjcxForm", "Edit2", "SpeedButton2");
}

// Enter in a quick-search box runs the search: it presses the search button.
void TestFocus::enterInAQuickSearchBoxPressesItsButton()
{
    // The box may sit on a tab page at the back, where it could not take the keyboard. The walk
    // outwards from the box therefore brings its pages to the front, nested ones included. A
    // page's parent is the tab widget's inner stack and the stack's parent is the tab widget,
    // hence the two steps up.
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, button);
    const registry::Window *entry = registry::find(window);
    QVERIFY(entry && !entry->launchers.isEmpty());
    // Tells the failures apart: -1 means the window, box or button was not found, 0 that Enter did
    // not press the button, and 2 or more that it was pressed more than once.
    int presses = -1;
    openThrough(entry->launchers.first().handler, {window}, {}, [&](QDialog *w) {
        auto *b = w->findChild<QAbstractButton *>(button);
        auto *e = w->findChild<QLineEdit *>(box);
        if (!b || !e)
            return;
        // The box's tab page in front.
        for (QWidget *p = e->parentWidget(); p && p != w; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
        presses = 0;
        connect(b, &QAbstractButton::clicked, w, [&presses] { ++presses; });
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        // The counting function refers to a local variable of this test, while the window can be
        // opened again by a later row. Left connected, it would write to a variable that no longer
        // exists.
        disconnect(b, &QAbstractButton::clicked, w, nullptr);
    });
    VERIFY_SEAM(*m_seam);
    QCOMPARE(presses, 1);
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
