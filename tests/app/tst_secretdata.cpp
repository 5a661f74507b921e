// Secret data and the right 保密信息, through the real windows: a record
// view holds none of it and its hidden page cannot be reached; the lists
// that carry owners' and customers' names show them on screen, in the
// export and in the printout only with the right.
#include "customers/queryfixture.h"
#include "listings/listingwindows.h"
#include "app/main.h"
#include "app/registry.h"
#include "customers/khgl.h"
#include "customers/kycx.h"
#include "deals/cjgl.h"
#include "deals/qycx.h"
#include "deals/tchz.h"
#include "listings/fycx.h"
#include "listings/fygl.h"
#include "listings/homepage.h"
#include "ui/dbgrid.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using listingstest::insertRow;
using listingstest::s;

namespace {

// The contract number shares the KH prefix but ends in 0009 where the customer ends in 0001, so
// finding the contract in an output cannot be confused with finding the customer number.
const QString kListing = QStringLiteral("FC202503070001");
const QString kCustomer = QStringLiteral("KH202503070001");
const QString kContract = QStringLiteral("KH202503070009");

// What only the right may see of the listing's owner and of the customer.
const QStringList kOwnerSecrets = {s("钱业主"), s("0571-8888"), s("13711112222"), s("九号楼909"), s("门卫处取钥匙")};
// Both lists have the same order: name, phone, mobile, address, remark. insertRows() and the tests
// pick entries by index, so the order must stay. The tests search for them as substrings, so a
// value must not also occur in harmless text.
const QStringList kCustomerSecrets = {s("孙客户"), s("0571-6666"), s("13533334444"), s("北京路七号"), s("晚上联系")};

// One listing for rent, one customer who fits it, and today's signing of
// the two.
void insertRows()
{
    // The five overrides put the owner's data into the fields a record view could show; everything
    // else comes from the shared fixture.
    insertRow(s("房源信息"), listingstest::listing(kListing, {{s("业主姓名"), kOwnerSecrets[0]},
                                                             {s("联系电话"), kOwnerSecrets[1]},
                                                             {s("联系手机"), kOwnerSecrets[2]},
                                                             {s("具体位置"), kOwnerSecrets[3]},
                                                             {s("备注说明"), kOwnerSecrets[4]}}));
    insertRow(s("客户信息"), listingstest::customer(kCustomer, {{s("客户姓名"), kCustomerSecrets[0]},
                                                               {s("联系电话"), kCustomerSecrets[1]},
                                                               {s("联系手机"), kCustomerSecrets[2]},
                                                               {s("联系地址"), kCustomerSecrets[3]},
                                                               {s("备注说明"), kCustomerSecrets[4]}}));
    // The signing repeats the two names but none of the phones, addresses or remarks, so the
    // signing lists can be tested for names alone. Contract, listing and customer numbers tie it
    // to the other rows.
    insertRow(s("签约信息"), {{s("合同编号"), kContract}, {s("租售"), s("出租")}, {s("房源编号"), kListing},
                             {s("物业名称"), s("阳光花园")}, {s("业主姓名"), kOwnerSecrets[0]},
                             {s("客户类型"), s("已登记客户")}, {s("客户编号"), kCustomer},
                             {s("客户姓名"), kCustomerSecrets[0]}, {s("物业用途"), s("住宅")}, {s("面积"), 100.0},
                             {s("置业顾问"), s("张三")}, {s("签约日期"), s("2025-03-07")},
                             {s("合同到期日"), s("2026-03-07")}, {s("签约月份"), s("2025-03")}});
    // Belongs to the same contract and is consistent in itself: a total commission of 10 with a
    // share of 1.0 gives the amount 10.
    insertRow(s("签约提成"), {{s("房源编号"), kListing}, {s("员工编号"), s("张三")}, {s("合同编号"), kContract},
                             {s("交易类型"), s("出租")}, {s("此单佣金"), 100.0}, {s("此单总提成"), 10.0},
                             {s("分成比例"), 1.0}, {s("分成金额"), 10.0}, {s("分成说明"), s("开发分成")},
                             {s("提成时间"), s("2025-03-07 09:00:00")}});
}

// The named control of a window; a missing one fails the running row (the
// caller stops there).
template <typename T>
T *in(QWidget *window, const char *name)
{
    // qFail records the failure but does not leave any function, so null still reaches the caller,
    // who has to test for it before using the control.
    T *c = control<T>(window, name);
    if (!c)
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QString::fromLatin1(name))), __FILE__, __LINE__);
    return c;
}

// Every text a window's boxes, memos and labels hold.
QStringList textsOf(QWidget *w)
{
    // findChildren also reaches widgets on hidden pages, so text sitting behind a hidden tab is
    // collected too. QPlainTextEdit and QTextEdit do not derive from one another, hence a pass for
    // each.
    QStringList out;
    for (auto *e : w->findChildren<QLineEdit *>())
        out << e->text();
    for (auto *m : w->findChildren<QPlainTextEdit *>())
        out << m->toPlainText();
    for (auto *m : w->findChildren<QTextEdit *>())
        out << m->toPlainText();
    for (auto *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

// What is wrong with a view: its secret page reachable, or a secret in it.
QString viewFaults(QDialog *w, const QStringList &secrets)
{
    // Faults are collected instead of stopping at the first one. An empty result means the view
    // passed.
    QStringList faults;
    auto *tabs = control<QTabWidget>(w, "PageControl1");
    QWidget *page = control<QWidget>(w, "TabSheet2");
    // A renamed tab or page counts as a fault; otherwise the checks would have nothing to test and
    // the view would seem fine.
    if (!tabs || !page)
        return s("no secret tab PageControl1/TabSheet2");
    const int index = tabs->indexOf(page);
    if (tabs->isTabVisible(index))
        faults << s("secret tab shown");
    // Both conditions are needed: the page might be current in the tab widget, or be made visible
    // without being current. It runs after every single step, so a page that is passed through
    // briefly is noticed as well.
    const auto onPage = [&](const char *how) {
        if (tabs->currentWidget() == page || page->isVisible())
            faults << s("secret page reached by ") + QLatin1String(how);
    };
    tabs->setFocus();
    // Each round goes one tab forward and one back, with a check after both.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
        onPage("Ctrl+Tab");
        QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        onPage("Ctrl+Shift+Tab");
    }
    // Left and right are mixed so that the hidden tab would be met from either side. The keys go
    // to the tab bar itself, which handles them apart from the Ctrl+Tab of the tab widget.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(tabs->tabBar(), key);
        onPage("an arrow key");
    }
    // Asks for the hidden index directly, without the skipping that keyboard navigation does.
    tabs->tabBar()->setCurrentIndex(index);
    onPage("the tab bar");
    // Read after all attempts to turn the page, so text that is loaded by a page change is found
    // too.
    for (const QString &text : textsOf(w)) {
        for (const QString &secret : secrets) {
            if (text.contains(secret))
                faults << s("holds ") + secret;
        }
    }
    return faults.join(s("; "));
}

// Notes every secret any box or memo of a window is given while it is
// watched, even if the box is emptied again before the window shows.
struct TextWatch {
    // Kept so that the destructor can undo them: the lambdas are connected without a context
    // object and would otherwise outlive the watch they write to.
    QList<QMetaObject::Connection> connections;
    QStringList seen;

    TextWatch(QWidget *w, const QStringList &secrets)
    {
        // The secrets are copied into the lambda because it runs long after the constructor's
        // argument may be gone. It also holds this, so a watch must stay where it was built.
        const auto note = [this, secrets](const QString &text) {
            for (const QString &secret : secrets)
                if (text.contains(secret))
                    seen << secret;
        };
        // Reacts to changes alone: the widgets must exist when the watch is built, and text that
        // is already in them is not reported.
        for (auto *e : w->findChildren<QLineEdit *>())
            connections << QObject::connect(e, &QLineEdit::textChanged, note);
        // This signal carries no text, unlike that of a line edit, so the memo is asked for its
        // content.
        for (auto *m : w->findChildren<QPlainTextEdit *>())
            connections << QObject::connect(m, &QPlainTextEdit::textChanged, [m, note] { note(m->toPlainText()); });
    }
    ~TextWatch()
    {
        for (const auto &c : connections)
            QObject::disconnect(c);
    }
};

// The window of the registry, created if it is not yet (windows are created
// at their first use).
QWidget *topLevel(const QString &name)
{
    // Null for a name the registry does not know; callers that cannot be sure have to check.
    const registry::Window *w = registry::find(name);
    return w ? w->instanceNow() : nullptr;
}

// Every text a grid gives away, each with where it came from: what an
// accessibility client reads of its cells, and what its model serves for
// display, tooltip, editing and a drag or copy.
QStringList gridTexts(ui::DBGrid *grid)
{
    QStringList out;
    const QString name = grid->objectName();
    // Null if there is no accessible interface for the grid; the texts then come from the model
    // alone.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    if (table) {
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface *cell = table->child(i);
            if (!cell)
                continue;
            // All four text roles are read, since a value withheld from one of them could still be
            // given away by another.
            for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                        QAccessible::Help})
                out << name + s(" accessible: ") + cell->text(t);
        }
    }
    QAbstractItemModel *m = grid->model();
    if (!m)
        return out;
    QModelIndexList all;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            all << i;
            out << name + s(" display: ") + i.data(Qt::DisplayRole).toString();
            // The clipped text of the grid joins the tooltip in one entry, so either source would
            // reveal a secret.
            out << name + s(" tooltip: ") + i.data(Qt::ToolTipRole).toString() + grid->clippedText(i);
            const QVariant edit = i.data(Qt::EditRole);
            // The edit role may carry a db::Value, which is unwrapped to get its own text; other
            // variants convert directly.
            out << name + s(" edit: ")
                       + (edit.canConvert<db::Value>() ? edit.value<db::Value>().toString() : edit.toString());
        }
    if (!all.isEmpty()) {
        // mimeData() hands over a new object that the caller owns, and it may be null when the
        // model offers nothing to drag.
        const std::unique_ptr<QMimeData> mime(m->mimeData(all));
        if (mime)
            for (const QString &f : mime->formats())
                for (int skip : {0, 1}) {
                    // Plain text, or the strings of the item-data stream.
                    const QByteArray bytes = mime->data(f).mid(skip);
                    out << name + s(" drag: ") + QString::fromUtf8(bytes);
                    // Item data is a QDataStream, which stores strings as big-endian UTF-16 at any
                    // byte offset. Decoding starts once at byte 0 and once at byte 1, so a string
                    // beginning at an odd offset such as 13 is aligned in the second pass.
                    out << name + s(" drag: ") + QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
                }
    }
    return out;
}

// The secrets the window's grids give away, and the grids holding rows.
QStringList secretsGiven(QWidget *window, const QStringList &secrets, int *rows)
{
    // Returns the offending texts with their origin, and through rows the number of rows in all
    // grids of the window. Callers need both, because an empty result proves nothing while the
    // lists are empty.
    QStringList given;
    *rows = 0;
    for (ui::DBGrid *grid : window->findChildren<ui::DBGrid *>()) {
        if (grid->model())
            *rows += grid->model()->rowCount();
        for (const QString &text : gridTexts(grid))
            for (const QString &secret : secrets)
                if (text.contains(secret))
                    given << text;
    }
    // The same text may turn up for several rows or formats; one mention keeps the failure message
    // readable.
    given.removeDuplicates();
    return given;
}

} // namespace

// QFETCH and addColumn pass the functions through QVariant, which needs this declaration before
// the first use and outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(std::function<void()>)

class TestSecretData : public QObject {
    Q_OBJECT
private slots:
    // The fixture rows are handed over as a function that the session calls as part of its own
    // start.
    void init() { session.begin(insertRows); }
    void cleanup()
    {
        // Removes printouts a test has left behind, because the list test counts the previews and
        // expects exactly one per window.
        listingstest::takePreviews();
        session.end();
    }

    void viewsHoldNoSecretData_data();
    void viewsHoldNoSecretData();
    void listsShowNamesOnlyWithTheRight_data();
    void listsShowNamesOnlyWithTheRight();
    void hiddenSecretColumnsGiveNoText_data();
    void hiddenSecretColumnsGiveNoText();
    void shiftChangeWithholdsTheSecretColumns();

private:
    // Declared before the reference below, which binds to its member: members are initialised in
    // the order of declaration.
    querytest::Session session;
    ScriptedSeam &seam = session.seam;
};

void TestSecretData::viewsHoldNoSecretData_data()
{
    using Action = std::function<void()>;
    QTest::addColumn<QString>("view");
    // Selects the secrets to look for: the owner's for a listing view, the customer's for a
    // customer view.
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("browser");  // shown first by its launcher; empty: the home page
    QTest::addColumn<Action>("launch");
    QTest::addColumn<Action>("open");
    // The home page's controls by their names inside the main window.
    const auto home = [](const char *name) {
        // If the action is missing, in() has already recorded the failure and the trigger is
        // skipped.
        if (auto *a = in<QAction>(mainForm, name))
            a->trigger();
    };
    QTest::newRow("home page 详细信息")
        << s("fyxxForm") << true << QString() << Action() << Action([=] { home("N36"); });
    // The signal is emitted directly, so the row does not depend on where a cell is painted.
    QTest::newRow("home page double click") << s("fyxxForm") << true << QString() << Action() << Action([] {
        if (auto *grid = in<ui::DBGrid>(mainForm, "DBGrid1"))
            emit grid->DblClick();
    });
    QTest::newRow("home page matched customer")
        << s("khxxForm") << false << QString() << Action() << Action([=] { home("N34"); });
    // The launcher and the opening step are stored here and run later, once the test has logged
    // in. The cell click comes before N1Click, in the order a user would take.
    QTest::newRow("customer management 显示详细信息")
        << s("fyxxForm") << true << s("khglForm") << Action([] { mainForm->N12Click(); }) << Action([] {
               khglForm->DBGrid1CellClick();
               khglForm->N1Click();
           });
    QTest::newRow("listing management matched customer")
        << s("khxxForm") << false << s("fyglForm") << Action([] { mainForm->N8Click(); })
        << Action([] { fyglForm->N1Click(); });
}

void TestSecretData::viewsHoldNoSecretData()
{
    QFETCH(QString, view);
    QFETCH(bool, owner);
    QFETCH(QString, browser);
    QFETCH(std::function<void()>, launch);
    QFETCH(std::function<void()>, open);
    // The rights to both management windows are granted, so a view that fails to open cannot be
    // put down to them.
    session.loginAs({{s("客户管理"), true}, {s("房源管理"), true}, {s("保密信息"), false}});
    // Without the right, and even with it: a view is no place for them.
    for (bool right : {false, true}) {
        session.program->setRight(s("李四"), s("保密信息"), right);
        // Overwritten as soon as the view is shown. A view that never opens leaves this text in
        // place and fails, where an empty default would pass.
        QString faults = s("not shown");
        QWidget *viewWindow = topLevel(view);
        QVERIFY(viewWindow);
        // Built before the view is opened and anew in each round, so the loading is watched from
        // the start and the two rounds do not mix.
        const TextWatch watch(viewWindow, owner ? kOwnerSecrets : kCustomerSecrets);
        const auto viewIt = [&] {
            seam.expectModal(view, [&](QDialog *w) {
                faults = viewFaults(w, owner ? kOwnerSecrets : kCustomerSecrets);
                return QDialog::Rejected;
            });
            // Runs after the dialog has been scripted; the view is examined inside this call and
            // closed by the handler's result.
            open();
        };
        // The home page needs no launcher. For the other rows the view has to be opened from
        // within its browser window, so viewIt runs while that window is shown.
        if (browser.isEmpty())
            viewIt();
        else
            session.whileShown(browser, launch, viewIt);
        VERIFY_SEAM(seam);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Catches a secret that was loaded and cleared again, which the look at the finished view
        // cannot see.
        QVERIFY2(watch.seen.isEmpty(), qPrintable(s("loaded: ") + watch.seen.join(s(", "))));
    }
}

void TestSecretData::listsShowNamesOnlyWithTheRight_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("without 保密信息") << false;
    QTest::newRow("with 保密信息") << true;
}

void TestSecretData::listsShowNamesOnlyWithTheRight()
{
    QFETCH(bool, right);
    // The four list rights are the same in both rows, so any difference between the runs comes
    // from 保密信息.
    session.loginAs({{s("成交管理"), true}, {s("签约查询"), true}, {s("客源查询"), true}, {s("提成汇总"), true},
                     {s("保密信息"), right}});
    // The signing row contains the names but no other secret, so these two are what the export and
    // the printout can be tested for.
    const QStringList names = {kOwnerSecrets[0], kCustomerSecrets[0]};
    // The signing list of the deal window and of the signing query: the
    // grid, the export and the printout.
    struct SigningList {
        // What differs between the two windows: how to launch them and what their controls are
        // called. The checks are shared.
        const char *window;
        std::function<void()> launch;
        const char *grid, *exportButton, *printButton;
    };
    const SigningList lists[2] = {
        {"cjglForm", [] { mainForm->N9Click(); }, "DBGrid3", "SpeedButton10", "SpeedButton11"},
        {"qycxForm", [] { mainForm->N13Click(); }, "DBGrid1", "SpeedButton2", "SpeedButton3"},
    };
    for (const SigningList &l : lists) {
        // A file per window, so the second pass cannot read the workbook of the first.
        const QString xlsx = session.program->path() + QString::fromLatin1(l.window) + s(".xlsx");
        session.whileShown(QString::fromLatin1(l.window), l.launch, [&] {
            // Picks the form by the first letter of its name, which is enough for these two; a
            // third entry would need another way to choose. The cast gives both branches a common
            // pointer type.
            QWidget *form = l.window[0] == 'c' ? static_cast<QWidget *>(cjglForm) : qycxForm;
            auto *grid = in<ui::DBGrid>(form, l.grid);
            auto *exportButton = in<QToolButton>(form, l.exportButton);
            auto *printButton = in<QToolButton>(form, l.printButton);
            // Leaves the lambda but not the test. The failure is already recorded by in().
            if (!grid || !exportButton || !printButton)
                return;
            db::Dataset *ds = grid->dataset();
            QCOMPARE(ds->recordCount(), 1);
            // The field index of the dataset serves as the column number of the grid, so the
            // columns are found by field name and not by position.
            for (const char *c : {"业主姓名", "客户姓名"})
                QCOMPARE(grid->isColumnHidden(ds->fieldIndex(s(c))), !right);
            // The customer number is no secret: it stays visible with and without the right.
            QVERIFY(!grid->isColumnHidden(ds->fieldIndex(s("客户编号"))));
            // The answer must be ready before the click, which asks for the file name.
            seam.answerSaveFile(xlsx);
            exportButton->click();
            printButton->click();
        });
        const QString book = listingstest::workbookTexts(xlsx);
        const QStringList previews = listingstest::takePreviews();
        QCOMPARE(previews.size(), 1);
        // The contract number shows that the row really reached the workbook and, below, the
        // printout. Without it an empty output would pass as one that hides the names.
        QVERIFY2(book.contains(kContract), l.window);
        QVERIFY2(previews[0].contains(kContract), l.window);
        for (const QString &name : names) {
            // Works in both directions: the names must be absent without the right and present
            // with it.
            QCOMPARE(book.contains(name), right);
            QCOMPARE(previews[0].contains(name), right);
        }
    }
    // The other lists with a name: the commission summary's signings and
    // the client-source query.
    session.whileShown(s("tchzForm"), [] { mainForm->N21Click(); }, [&] {
        auto *grid = in<ui::DBGrid>(tchzForm, "DBGrid2");
        if (!grid)
            return;
        // A closed dataset would make the look at the columns meaningless, so it is ruled out
        // first.
        QVERIFY(grid->dataset()->active());
        for (const char *c : {"业主姓名", "客户姓名"})
            QCOMPARE(grid->isColumnHidden(grid->dataset()->fieldIndex(s(c))), !right);
    });
    session.whileShown(s("kycxForm"), [] { mainForm->N17Click(); }, [&] {
        auto *grid = in<ui::DBGrid>(kycxForm, "DBGrid1");
        if (!grid)
            return;
        QVERIFY(grid->dataset()->active());
        // This list is made from the customer records, so phone and address have to disappear
        // along with the name.
        for (const char *c : {"客户姓名", "联系电话", "联系地址"})
            QCOMPARE(grid->isColumnHidden(grid->dataset()->fieldIndex(s(c))), !right);
        QVERIFY(!grid->isColumnHidden(grid->dataset()->fieldIndex(s("客户编号"))));
    });
}


void TestSecretData::hiddenSecretColumnsGiveNoText_data()
{
    using Action = std::function<void()>;
    QTest::addColumn<QString>("window");  // empty: the home page
    QTest::addColumn<Action>("launch");
    QTest::addColumn<Action>("search");   // run while it is shown, before reading
    QTest::addColumn<bool>("right");
    // The two pointers are copied into the action and used much later. That works because they
    // point to string literals, which live as long as the program.
    const auto press = [](const char *window, const char *button) {
        return Action([=] { in<QAbstractButton>(topLevel(QString::fromLatin1(window)), button)->click(); });
    };
    struct Window {
        const char *row, *name;
        Action launch, search;
    };
    // An empty name stands for the home page, which is always there and needs no launcher. Three
    // windows get a search action that presses their button before the grids are read.
    const Window windows[] = {
        {"home page", "", {}, {}},
        {"房源管理", "fyglForm", [] { mainForm->N8Click(); }, {}},
        {"客户管理", "khglForm", [] { mainForm->N12Click(); }, {}},
        {"房源跟进", "fygjForm", [] { mainForm->N10Click(); }, {}},
        {"客户跟进", "khgjForm", [] { mainForm->N14Click(); }, {}},
        {"成交管理", "cjglForm", [] { mainForm->N9Click(); }, {}},
        {"签约查询", "qycxForm", [] { mainForm->N13Click(); }, {}},
        {"提成汇总", "tchzForm", [] { mainForm->N21Click(); }, press("tchzForm", "BitBtn1")},
        {"房源查询", "fycxForm", [] { mainForm->N16Click(); }, press("fycxForm", "BitBtn1")},
        {"客源查询", "kycxForm", [] { mainForm->N17Click(); }, press("kycxForm", "BitBtn1")},
        {"门店招贴", "mdztForm", [] { mainForm->N11Click(); }, {}},
    };
    // Eleven windows, each without and with the right, make 22 rows.
    for (const Window &w : windows)
        for (bool right : {false, true})
            QTest::newRow(qPrintable(s(w.row) + (right ? s(" with 保密信息") : s(" without 保密信息"))))
                << s(w.name) << w.launch << w.search << right;
}

void TestSecretData::hiddenSecretColumnsGiveNoText()
{
    QFETCH(QString, window);
    QFETCH(std::function<void()>, launch);
    QFETCH(std::function<void()>, search);
    QFETCH(bool, right);
    QList<QPair<QString, bool>> rights;
    // All list rights are granted, so the windows open in every row and 保密信息 alone decides what
    // their grids give away.
    for (const char *r : {"房源管理", "客户管理", "房源跟进", "客户跟进", "成交管理", "签约查询", "提成汇总",
                          "房源查询", "客源查询", "门店招贴"})
        rights << qMakePair(s(r), true);
    rights << qMakePair(s("保密信息"), right);
    session.loginAs(rights);
    QStringList given;
    int rows = 0;
    const auto read = [&](QWidget *w) {
        // An empty function tests false; calling it would throw.
        if (search)
            search();
        given = secretsGiven(w, kOwnerSecrets + kCustomerSecrets, &rows);
    };
    if (window.isEmpty())
        read(mainForm);
    else
        session.whileShown(window, launch, [&] { read(topLevel(window)); });
    VERIFY_SEAM(seam);
    // Without a row there would be no text to hide, and the check for no secrets would pass for
    // nothing.
    QVERIFY2(rows > 0, "no list holds a row");
    // The run with the right is the counter-test: it proves that gridTexts() can see the secrets
    // in this window, so finding none without the right means they are withheld.
    if (right)
        QVERIFY2(!given.isEmpty(), "no secret text with 保密信息");
    else
        QVERIFY2(given.isEmpty(), qPrintable(given.join(s("\n"))));
}

void TestSecretData::shiftChangeWithholdsTheSecretColumns()
{
    // 超级用户 holds every right; 李四 has none for secret data.
    session.program->addOperator(s("李四"), s("1234"));
    // Set up before the restart below, so the program begins its session with the new operator and
    // its rights already stored.
    session.program->setRight(s("李四"), s("保密信息"), false);
    session.program->stop();
    QVERIFY(session.program->start());
    QVERIFY(session.program->login());
    const auto shiftTo = [&](const QString &op, const QString &password) {
        // Operator and password are copied into the handler, which runs when the button below
        // opens the window. The operator is chosen before the password is entered, and the button
        // then confirms both.
        seam.expectModal(s("reloginForm"), [=](QDialog *w) {
            auto *list = control<QComboBox>(w, "ComboBox1");
            list->setCurrentIndex(list->findText(op));
            control<QLineEdit>(w, "Edit1")->setText(password);
            control<QPushButton>(w, "BitBtn1")->click();
            return int(QDialog::Rejected);
        });
        mainForm->SpeedButton30->click();
        VERIFY_SEAM(seam);
    };
    const QStringList secrets = kOwnerSecrets + kCustomerSecrets;
    int rows = 0;
    // The starting point: the secrets are on the home page now, so their absence after the change
    // of shift is the effect of that change.
    QVERIFY(!secretsGiven(mainForm, secrets, &rows).isEmpty());
    shiftTo(s("李四"), s("1234"));
    // Read from the same main window, which stayed open during the shift change. What its grids
    // loaded for the previous operator must no longer be obtainable.
    const QStringList given = secretsGiven(mainForm, secrets, &rows);
    QVERIFY(rows > 0);
    QVERIFY2(given.isEmpty(), qPrintable(given.join(s("\n"))));
    // The quick search still finds the listing by its owner's mobile.
    auto *grid = control<ui::DBGrid>(mainForm->homePage, "DBGrid1");
    // Two terms, one of which matches nothing. The empty result shows that both must match, and it
    // clears the list so that the hit below cannot be left over from before.
    control<QLineEdit>(mainForm->homePage, "Edit1")->setText(kOwnerSecrets[2] + s(" ") + s("不存在的号码"));
    control<QToolButton>(mainForm->homePage, "SpeedButton1")->click();
    QCOMPARE(grid->dataset()->recordCount(), 0);
    control<QLineEdit>(mainForm->homePage, "Edit1")->setText(kOwnerSecrets[2]);
    control<QToolButton>(mainForm->homePage, "SpeedButton1")->click();
    // The mobile number is still searched although its column gives nothing away; the check after
    // this one makes sure that the hit does not bring the text back.
    QCOMPARE(listingstest::numbers(grid->dataset()), QStringList{kListing});
    QVERIFY(secretsGiven(mainForm, secrets, &rows).isEmpty());
    // Changing back must bring the columns back, so withholding them is tied to the operator and
    // is not permanent.
    shiftTo(s("超级用户"), s("7306"));
    QVERIFY(!secretsGiven(mainForm, secrets, &rows).isEmpty());
}

QTEST_MAIN(TestSecretData)
#include "tst_secretdata.moc"
