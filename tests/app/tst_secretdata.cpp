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
#include "listings/fygl.h"
#include "ui/dbgrid.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using listingstest::insertRow;
using listingstest::s;

namespace {

const QString kListing = QStringLiteral("FC202503070001");
const QString kCustomer = QStringLiteral("KH202503070001");
const QString kContract = QStringLiteral("KH202503070009");

// What only the right may see of the listing's owner and of the customer.
const QStringList kOwnerSecrets = {s("钱业主"), s("0571-8888"), s("13711112222"), s("九号楼909"), s("门卫处取钥匙")};
const QStringList kCustomerSecrets = {s("孙客户"), s("0571-6666"), s("13533334444"), s("北京路七号"), s("晚上联系")};

// One listing for rent, one customer who fits it, and today's signing of
// the two.
void insertRows()
{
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
    insertRow(s("签约信息"), {{s("合同编号"), kContract}, {s("租售"), s("出租")}, {s("房源编号"), kListing},
                             {s("物业名称"), s("阳光花园")}, {s("业主姓名"), kOwnerSecrets[0]},
                             {s("客户类型"), s("已登记客户")}, {s("客户编号"), kCustomer},
                             {s("客户姓名"), kCustomerSecrets[0]}, {s("物业用途"), s("住宅")}, {s("面积"), 100.0},
                             {s("置业顾问"), s("张三")}, {s("签约日期"), s("2025-03-07")},
                             {s("合同到期日"), s("2026-03-07")}, {s("签约月份"), s("2025-03")}});
}

// Every text a window's boxes, memos and labels hold.
QStringList textsOf(QWidget *w)
{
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
    QStringList faults;
    auto *tabs = control<QTabWidget>(w, "PageControl1");
    QWidget *page = control<QWidget>(w, "TabSheet2");
    const int index = tabs->indexOf(page);
    if (tabs->isTabVisible(index))
        faults << s("secret tab shown");
    const auto onPage = [&](const char *how) {
        if (tabs->currentWidget() == page || page->isVisible())
            faults << s("secret page reached by ") + QLatin1String(how);
    };
    tabs->setFocus();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
        onPage("Ctrl+Tab");
        QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        onPage("Ctrl+Shift+Tab");
    }
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(tabs->tabBar(), key);
        onPage("an arrow key");
    }
    tabs->tabBar()->setCurrentIndex(index);
    onPage("the tab bar");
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
    QList<QMetaObject::Connection> connections;
    QStringList seen;

    TextWatch(QWidget *w, const QStringList &secrets)
    {
        const auto note = [this, secrets](const QString &text) {
            for (const QString &secret : secrets)
                if (text.contains(secret))
                    seen << secret;
        };
        for (auto *e : w->findChildren<QLineEdit *>())
            connections << QObject::connect(e, &QLineEdit::textChanged, note);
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
    const registry::Window *w = registry::find(name);
    return w ? w->instanceNow() : nullptr;
}

template <typename T>
T *in(QWidget *window, const char *name)
{
    T *c = control<T>(window, name);
    if (!c)
        qWarning("no control %s", name);
    return c;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class TestSecretData : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertRows); }
    void cleanup()
    {
        listingstest::takePreviews();
        session.end();
    }

    void viewsHoldNoSecretData_data();
    void viewsHoldNoSecretData();
    void listsShowNamesOnlyWithTheRight_data();
    void listsShowNamesOnlyWithTheRight();

private:
    querytest::Session session;
    ScriptedSeam &seam = session.seam;
};

void TestSecretData::viewsHoldNoSecretData_data()
{
    using Action = std::function<void()>;
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("browser");  // shown first by its launcher; empty: the home page
    QTest::addColumn<Action>("launch");
    QTest::addColumn<Action>("open");
    // The home page's controls by their names inside the main window.
    const auto home = [](const char *name) { return control<QAction>(mainForm, name); };
    QTest::newRow("home page 详细信息")
        << s("fyxxForm") << true << QString() << Action() << Action([=] { home("N36")->trigger(); });
    QTest::newRow("home page double click") << s("fyxxForm") << true << QString() << Action() << Action([] {
        emit control<ui::DBGrid>(mainForm, "DBGrid1")->DblClick();
    });
    QTest::newRow("home page matched customer")
        << s("khxxForm") << false << QString() << Action() << Action([=] { home("N34")->trigger(); });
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
    session.loginAs({{s("客户管理"), true}, {s("房源管理"), true}, {s("保密信息"), false}});
    // Without the right, and even with it: a view is no place for them.
    for (bool right : {false, true}) {
        session.program->setRight(s("李四"), s("保密信息"), right);
        QString faults = s("not shown");
        QWidget *viewWindow = topLevel(view);
        QVERIFY(viewWindow);
        const TextWatch watch(viewWindow, owner ? kOwnerSecrets : kCustomerSecrets);
        const auto viewIt = [&] {
            seam.expectModal(view, [&](QDialog *w) {
                faults = viewFaults(w, owner ? kOwnerSecrets : kCustomerSecrets);
                return QDialog::Rejected;
            });
            open();
        };
        if (browser.isEmpty())
            viewIt();
        else
            session.whileShown(browser, launch, viewIt);
        VERIFY_SEAM(seam);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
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
    session.loginAs({{s("成交管理"), true}, {s("签约查询"), true}, {s("客源查询"), true}, {s("提成汇总"), true},
                     {s("保密信息"), right}});
    const QStringList names = {kOwnerSecrets[0], kCustomerSecrets[0]};
    // The signing list of the deal window and of the signing query: the
    // grid, the export and the printout.
    struct SigningList {
        const char *window;
        std::function<void()> launch;
        const char *grid, *exportButton, *printButton;
    };
    const SigningList lists[2] = {
        {"cjglForm", [] { mainForm->N9Click(); }, "DBGrid3", "SpeedButton10", "SpeedButton11"},
        {"qycxForm", [] { mainForm->N13Click(); }, "DBGrid1", "SpeedButton2", "SpeedButton3"},
    };
    for (const SigningList &l : lists) {
        const QString xlsx = session.program->path() + QString::fromLatin1(l.window) + s(".xlsx");
        session.whileShown(QString::fromLatin1(l.window), l.launch, [&] {
            QWidget *form = l.window[0] == 'c' ? static_cast<QWidget *>(cjglForm) : qycxForm;
            auto *grid = in<ui::DBGrid>(form, l.grid);
            db::Dataset *ds = grid->dataset();
            QCOMPARE(ds->recordCount(), 1);
            for (const char *c : {"业主姓名", "客户姓名"})
                QCOMPARE(grid->isColumnHidden(ds->fieldIndex(s(c))), !right);
            QVERIFY(!grid->isColumnHidden(ds->fieldIndex(s("客户编号"))));
            seam.answerSaveFile(xlsx);
            in<QToolButton>(form, l.exportButton)->click();
            in<QToolButton>(form, l.printButton)->click();
        });
        const QString book = listingstest::workbookTexts(xlsx);
        const QStringList previews = listingstest::takePreviews();
        QCOMPARE(previews.size(), 1);
        QVERIFY2(book.contains(kContract), l.window);
        QVERIFY2(previews[0].contains(kContract), l.window);
        for (const QString &name : names) {
            QCOMPARE(book.contains(name), right);
            QCOMPARE(previews[0].contains(name), right);
        }
    }
    // The other lists with a name: the commission summary's signings and
    // the client-source query.
    session.whileShown(s("tchzForm"), [] { mainForm->N21Click(); }, [&] {
        auto *grid = in<ui::DBGrid>(tchzForm, "DBGrid2");
        QVERIFY(grid->dataset()->active());
        for (const char *c : {"业主姓名", "客户姓名"})
            QCOMPARE(grid->isColumnHidden(grid->dataset()->fieldIndex(s(c))), !right);
    });
    session.whileShown(s("kycxForm"), [] { mainForm->N17Click(); }, [&] {
        auto *grid = in<ui::DBGrid>(kycxForm, "DBGrid1");
        QVERIFY(grid->dataset()->active());
        for (const char *c : {"客户姓名", "联系电话", "联系地址"})
            QCOMPARE(grid->isColumnHidden(grid->dataset()->fieldIndex(s(c))), !right);
        QVERIFY(!grid->isColumnHidden(grid->dataset()->fieldIndex(s("客户编号"))));
    });
}

QTEST_MAIN(TestSecretData)
#include "tst_secretdata.moc"
