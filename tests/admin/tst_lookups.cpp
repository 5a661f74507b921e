// The lookup tables editor: the launcher, the tree, 添加/修改/删除 on each of
// the twelve tables, refusals, failed writes, and what the drop-down lists
// read afterwards.
#include "admin/cssz.h"
#include "admin/csszs.h"
#include "app/login.h"
#include "app/main.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/sharedroutines.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The literals here are UTF-8 bytes, so Chinese text goes through fromUtf8 before it is compared
// with captions, messages or stored values.
QString s(const char *u) { return QString::fromUtf8(u); }
const QString kTitle = QStringLiteral("提示信息");

// The position in this array is the shared index of the tests: the same index picks the dataset
// below and the child node in the tree. The editor's own numbers start at 1, so 装修程度 is index 4
// here but ShowTable(5) and TableNo 5.
const char *const kTables[12] = {"房屋来源", "房源状态", "物业用途", "物业类别", "装修程度", "所处区域",
                                 "房屋类型", "配套设施", "客户状态", "跟进方式", "付款方式", "分成说明"};
// Must stay in step with kTables, entry for entry; a swapped pair would make the tests compare one
// table's rows with another table's dataset.
const char *const kDatasets[12] = {"ADODS_fwly", "ADODS_fyzt", "ADODS_wyyt", "ADODS_wylb",
                                   "ADODS_zxcd", "ADODS_scqy", "ADODS_fwlx", "ADODS_ptss",
                                   "ADODS_khzt", "ADODS_gjfs", "ADODS_fkfs", "ADODS_fcsm"};

db::Dataset *dataset(int i) { return tolvanerDMForm->member(QString::fromLatin1(kDatasets[i])); }
QTreeWidget *tree() { return control<QTreeWidget>(csszForm, "TreeView1"); }
ui::DBGrid *grid() { return control<ui::DBGrid>(csszForm, "DBGrid1"); }
QLineEdit *nameBox() { return control<QLineEdit>(csszsForm, "Edit1"); }
QString frameCaption() { return control<QGroupBox>(csszsForm, "GroupBox1")->title(); }

// [名称] of a table in stored order.
QStringList names(const QString &table)
{
    // A separate dataset on the same connection reads the stored rows, so the cursor and state of
    // the dataset under the editor are not moved by the check. The table name is put into the text
    // because SQL cannot bind an identifier as a parameter.
    db::Dataset rows(tolvanerDMForm->mainADOC, QStringLiteral("names"));
    rows.setCommandText(QStringLiteral("select [名称] from [%1] order by [编号]").arg(table));
    rows.open();
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.field(0).asString();
    return out;
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

void clickItem(QTreeWidgetItem *item)
{
    QTreeWidget *t = item->treeWidget();
    // Scrolling comes first because visualItemRect gives viewport coordinates: the centre of an
    // item out of view would lie outside the area being clicked. The click goes to the viewport,
    // which is the widget that receives mouse events for items.
    t->scrollToItem(item);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
}

} // namespace

// Each test queues what it expects in the seam before the action that causes it, since a modal
// window holds up its opener until it ends. The checks therefore run in callbacks inside the click
// or trigger, nested two deep when the name dialog opens over the editor. VERIFY_SEAM then settles
// the queued expectations, and the stored rows are read back with names().
class TestLookups : public QObject {
    Q_OBJECT
    ScriptedSeam *seam = nullptr;
    ProgramFolder *program = nullptr;

    // Expects a modal show of the window and runs body while it is shown.
    void whileModal(const char *window, const std::function<void()> &body)
    {
        // The callback runs after this method has returned, when the caller opens the window, so
        // body is captured by value; a reference would dangle.
        seam->expectModal(s(window), [body](QDialog *) {
            body();
            return int(QDialog::Rejected);
        });
    }
    // Runs body while the editor is shown by its launcher.
    void whileEditorShown(const std::function<void()> &body)
    {
        seam->expectModal(s("csszForm"), [body](QDialog *) {
            body();
            return int(QDialog::Rejected);
        });
        // The trigger returns after the editor has ended, so body has run by the time this method
        // returns, and the callers can check the state left behind.
        mainForm->N22->trigger();
    }
    // 添加 or 修改 with the dialog's answer: the name typed, then 确定.
    void typeInDialog(const std::function<void()> &press, const QString &typed,
                      const std::function<void()> &check = {})
    {
        // Captured by copy, like the body above. The check comes before the typing so that it sees
        // the dialog as it was opened. The result is Rejected even though 确定 is clicked, so a
        // write that the tests find afterwards comes from the button and not from the dialog's
        // result.
        seam->expectModal(s("csszsForm"), [=](QDialog *) {
            if (check)
                check();
            nameBox()->setText(typed);
            control<QPushButton>(csszsForm, "BitBtn1")->click();
            return int(QDialog::Rejected);
        });
        press();
    }

private slots:
    void init()
    {
        // Runs before every test function and every data row, so each of the twelve rows of
        // addAndModifyEachTable starts with its own program folder and login. The seam is made
        // first and, in cleanup, deleted last.
        seam = new ScriptedSeam;
        program = new ProgramFolder;
        QVERIFY(program->start());
        QVERIFY(program->login());
    }
    void cleanup()
    {
        delete program;
        delete seam;
    }

    void launcherPreparesTheEditor();
    void treeHoldsTheTables();
    void addAndModifyEachTable_data();
    void addAndModifyEachTable();
    void emptyNameRefused_data();
    void emptyNameRefused();
    void deleteAsksFirst();
    void nothingOnAnEmptyTable();
    void failedPostLeavesNoStaleRow();
    void tableNumberOutsideTheRange();
};

// Follows the launcher from refusal to opening: without the right there is one error message and
// no dataset is opened; with it all twelve are open while the editor shows and closed once it
// ends, by either way of closing.
void TestLookups::launcherPreparesTheEditor()
{
    program->addOperator(s("张三"), s("abc"));
    program->setRight(s("张三"), s("参数设置"), false);
    LoginForm->FormCreate();
    QVERIFY(program->login(s("张三"), s("abc")));
    seam->expectMessage(s("对不起，您无权进行参数设置操作！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    mainForm->N22->trigger();
    VERIFY_SEAM(*seam);
    QVERIFY(!dataset(0)->active());

    // The right is granted without a new login, so the same session must now get the editor.
    program->setRight(s("张三"), s("参数设置"), true);
    // Each showing starts on 房屋来源, whatever the tree shows from the last.
    tree()->setCurrentItem(tree()->topLevelItem(0)->child(5));
    // Number 6 is index 5, the node just made current, so both the tree and the grid are away from
    // the first table before the launcher runs.
    csszForm->ShowTable(6);
    whileEditorShown([] {
        for (int i = 0; i < 12; ++i)
            QVERIFY2(dataset(i)->active(), kDatasets[i]);
        QCOMPARE(csszForm->CurrentDataset(), dataset(0));
        QCOMPARE(grid()->dataset(), dataset(0));
        QVERIFY(grid()->isColumnHidden(0));
        QVERIFY(!grid()->isColumnHidden(1));
        QCOMPARE(grid()->columnWidth(1), 386);
        QCOMPARE(grid()->columnKind(1), ui::DBGrid::ColumnKind::Centred);
        QVERIFY(tree()->topLevelItem(0)->isExpanded());
        // The tree keeps its old selection while the grid is back on the first table; the two are
        // not expected to agree at opening.
        QCOMPARE(tree()->currentItem(), tree()->topLevelItem(0)->child(5));
    });
    VERIFY_SEAM(*seam);
    for (int i = 0; i < 12; ++i)
        QVERIFY2(!dataset(i)->active(), kDatasets[i]);

    // 关闭 closes them too.
    whileEditorShown([] {
        control<QPushButton>(csszForm, "BitBtn4")->click();
        QVERIFY(!csszForm->isVisible());
    });
    VERIFY_SEAM(*seam);
    for (int i = 0; i < 12; ++i)
        QVERIFY2(!dataset(i)->active(), kDatasets[i]);
}

void TestLookups::treeHoldsTheTables()
{
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree()->topLevelItem(0);
    QCOMPARE(root->text(0), s("参数信息"));
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i)
        children << root->child(i)->text(0);
    QStringList expected;
    for (const char *t : kTables)
        expected << s(t);
    QCOMPARE(children, expected);

    whileEditorShown([root] {
        // The root item is fetched before the editor is shown and used inside, so showing it must
        // not rebuild the tree.
        clickItem(root->child(3));
        QCOMPARE(csszForm->CurrentDataset(), dataset(3));
        // The root changes nothing.
        clickItem(root);
        QCOMPARE(csszForm->CurrentDataset(), dataset(3));
        QCOMPARE(grid()->columnWidth(1), 386);
        QVERIFY(grid()->isColumnHidden(0));
    });
    VERIFY_SEAM(*seam);
}

void TestLookups::addAndModifyEachTable_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 12; ++i)
        QTest::newRow(kTables[i]) << i;
}

// Add and modify write to the node's table under its caption, trimmed; the
// lists prepared afterwards offer the stored order.
void TestLookups::addAndModifyEachTable()
{
    QFETCH(int, index);
    const QString table = s(kTables[index]);
    // Read before the editor opens; every later expectation is built from this list, and the
    // change to entry 0 further down needs it to hold at least one row.
    const QStringList before = names(table);

    whileEditorShown([&] {
        clickItem(tree()->topLevelItem(0)->child(index));
        QCOMPARE(csszForm->CurrentDataset(), dataset(index));
        // The typed text has blanks on both sides, and the comparison after it expects them gone
        // from the stored name.
        typeInDialog([] { control<QPushButton>(csszForm, "BitBtn1")->click(); }, s("  新的值 "), [&] {
            QCOMPARE(frameCaption(), table);
            QVERIFY(csszsForm->AddMode);
            QCOMPARE(csszsForm->TableNo, index + 1);
            QVERIFY(nameBox()->text().isEmpty());
        });
        QCOMPARE(names(table), before + QStringList{s("新的值")});
        // The grid shows the new row at the end, as the current one.
        QCOMPARE(dataset(index)->recordCount(), before.size() + 1);
        // Record numbers count from 1, so with 3 rows before, the added one is record 4, equal to
        // the new count.
        QCOMPARE(dataset(index)->recNo(), before.size() + 1);
        QCOMPARE(dataset(index)->field(1).asString(), s("新的值"));

        // A second with the same name is accepted.
        typeInDialog([] { control<QPushButton>(csszForm, "BitBtn1")->click(); }, s("新的值"));
        QCOMPARE(names(table), (before + QStringList{s("新的值"), s("新的值")}));
        // 取消 adds nothing.
        seam->expectModal(s("csszsForm"), [](QDialog *) {
            nameBox()->setText(s("不要的值"));
            press(csszsForm, "BitBtn2");
            return int(QDialog::Accepted);
        });
        control<QPushButton>(csszForm, "BitBtn1")->click();
        QCOMPARE(names(table), (before + QStringList{s("新的值"), s("新的值")}));

        // 修改 by a double click on the first row: the stored text, unchanged.
        dataset(index)->first();
        const QString first = dataset(index)->field(1).asString();
        typeInDialog([] { doubleClickRow(csszForm, "DBGrid1"); }, s(" 改过的值"), [&] {
            QCOMPARE(frameCaption(), table);
            QVERIFY(!csszsForm->AddMode);
            QCOMPARE(csszsForm->TableNo, index + 1);
            QCOMPARE(nameBox()->text(), first);
        });
    });
    VERIFY_SEAM(*seam);
    // For stored names A, B the result is 改过的值, B, 新的值, 新的值: the modified row keeps its place
    // because the order follows [编号].
    QStringList after = before;
    after << s("新的值") << s("新的值");
    after[0] = s("改过的值");
    QCOMPARE(names(table), after);
    // No other table changed.
    for (int i = 0; i < 12; ++i)
        if (i != index)
            QVERIFY(!names(s(kTables[i])).contains(s("新的值")));

    QComboBox combo;
    // The list is filled straight from the table after the edits, with 不限 put in front, so
    // duplicates show up twice here too.
    ui::FillLookupCombo(tolvanerDMForm->ADODS_list, &combo, table, s("不限"));
    QCOMPARE(items(&combo), QStringList{s("不限")} + after);
}

void TestLookups::emptyNameRefused_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("添加") << true;
    QTest::newRow("修改") << false;
}

void TestLookups::emptyNameRefused()
{
    QFETCH(bool, adding);
    const QStringList before = names(s("装修程度"));
    whileEditorShown([&] {
        csszForm->ShowTable(5);
        // Queued before the click at the end of this body, which is what opens the dialog.
        whileModal("csszsForm", [&] {
            csszsForm->activateWindow();
            // QApplication::focusWidget() is null while the application has no active window, so
            // the focus check below depends on this wait.
            QVERIFY(QTest::qWaitForWindowActive(csszsForm));
            // Focus is put on 取消 first; otherwise the name box might hold it already and the last
            // check would prove nothing.
            control<QPushButton>(csszsForm, "BitBtn2")->setFocus();
            nameBox()->setText(s("   "));
            seam->expectMessage(s("项目名称不能为空！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
            control<QPushButton>(csszsForm, "BitBtn1")->click();
            VERIFY_SEAM(*seam);
            QVERIFY(csszsForm->isVisible());
            QCOMPARE(QApplication::focusWidget(), nameBox());
        });
        control<QPushButton>(csszForm, adding ? "BitBtn1" : "BitBtn2")->click();
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(names(s("装修程度")), before);
}

void TestLookups::deleteAsksFirst()
{
    const QStringList before = names(s("装修程度"));
    QVERIFY(before.size() >= 2);
    // A listing that holds the value keeps it.
    program->exec(s("insert into [房源信息] ([房源编号],[装修程度]) values ('FC202503070001',:v)"),
                  {{s("v"), before[1]}});
    whileEditorShown([&] {
        csszForm->ShowTable(5);
        // Record 2 is before[1], the value the listing uses and the entry removed from the
        // expected list at the end.
        dataset(4)->setRecNo(2);
        seam->expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Cancel, kTitle);
        control<QPushButton>(csszForm, "BitBtn3")->click();
        QCOMPARE(names(s("装修程度")), before);
        seam->expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok, kTitle);
        control<QPushButton>(csszForm, "BitBtn3")->click();
        QCOMPARE(dataset(4)->recordCount(), before.size() - 1);
    });
    VERIFY_SEAM(*seam);
    QStringList after = before;
    after.removeAt(1);
    QCOMPARE(names(s("装修程度")), after);
    QCOMPARE(tolvanerDMForm->mainADOC->scalar(s("select [装修程度] from [房源信息]")).toString(), before[1]);
}

void TestLookups::nothingOnAnEmptyTable()
{
    // Emptied before the editor opens, so its dataset has no current row from the start.
    program->exec(s("delete from [分成说明]"));
    whileEditorShown([this] {
        csszForm->ShowTable(12);
        // 修改 and 删除 say nothing and open nothing; 添加 works.
        control<QPushButton>(csszForm, "BitBtn2")->click();
        doubleClickRow(csszForm, "DBGrid1");
        control<QPushButton>(csszForm, "BitBtn3")->click();
        // The one modal window expected in this test; the three actions above have none queued,
        // and no message either.
        typeInDialog([] { control<QPushButton>(csszForm, "BitBtn1")->click(); }, s("全额"),
                     [] { QCOMPARE(frameCaption(), s("分成说明")); });
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(names(s("分成说明")), QStringList{s("全额")});
}

// A post or delete that the database refuses drops the pending row: the
// next 确定 writes only what it was given.
void TestLookups::failedPostLeavesNoStaleRow()
{
    const QStringList before = names(s("所处区域"));
    // Refuses inserts of this one name and leaves updates alone, so the modification at the end
    // can go through. The text given to raise is what the error box is expected to show.
    program->exec(s("create trigger [no_bad] before insert on [所处区域] when new.[名称]='坏' "
                    "begin select raise(abort, 'refused'); end"));
    whileEditorShown([&, this] {
        csszForm->ShowTable(6);
        whileModal("csszsForm", [&] {
            nameBox()->setText(s("坏"));
            seam->expectErrorBox(s("refused"));
            control<QPushButton>(csszsForm, "BitBtn1")->click();
            VERIFY_SEAM(*seam);
            QVERIFY(csszsForm->isVisible());
            // The failed insert must be cancelled, not left pending: back in Browse with the old
            // count while the dialog stays open.
            QCOMPARE(dataset(5)->state(), db::Dataset::Browse);
            QCOMPARE(dataset(5)->recordCount(), before.size());
        });
        control<QPushButton>(csszForm, "BitBtn1")->click();
        // A refused delete keeps the row and the grid.
        program->exec(s("create trigger [keep] before delete on [所处区域] begin select raise(abort, 'kept'); end"));
        seam->expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok, kTitle);
        seam->expectErrorBox(s("kept"));
        control<QPushButton>(csszForm, "BitBtn3")->click();
        VERIFY_SEAM(*seam);
        QCOMPARE(dataset(5)->recordCount(), before.size());
        // The grid's model is counted apart from the dataset, since a row could vanish from the
        // display and still be stored.
        QCOMPARE(grid()->model()->rowCount(), before.size());
        // Then a change of the current row writes that row only.
        dataset(5)->first();
        // Had the refused row survived, this write would store it as well, and the full comparison
        // below would show an extra 坏.
        typeInDialog([] { control<QPushButton>(csszForm, "BitBtn2")->click(); }, s("东区"));
    });
    VERIFY_SEAM(*seam);
    QStringList after = before;
    after[0] = s("东区");
    QCOMPARE(names(s("所处区域")), after);
}

void TestLookups::tableNumberOutsideTheRange()
{
    const QStringList before = names(s("房屋来源"));
    tolvanerDMForm->ADODS_fwly->open();
    // The valid numbers are 1 to 12, so 0 and 13 are the nearest on either side, and -1 covers a
    // negative one.
    for (int no : {0, 13, -1}) {
        seam->expectModal(s("csszsForm"), [](QDialog *) {
            nameBox()->setText(s("外"));
            control<QPushButton>(csszsForm, "BitBtn1")->click();
            return int(QDialog::Rejected);
        });
        // Called directly, without the editor or its launcher, which is why the test opens and
        // closes the first table's dataset itself. That table must not serve as a fallback for a
        // number out of range.
        csszsForm->OpenForAdd(no);
        VERIFY_SEAM(*seam);
    }
    tolvanerDMForm->ADODS_fwly->close();
    QCOMPARE(names(s("房屋来源")), before);
}

// Supplies main() with a QApplication, which the widgets need. The moc include follows because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
