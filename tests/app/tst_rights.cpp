// The rights rule, over a lookup and over the rights table.
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "common/scriptedseam.h"
#include "common/testdb.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every function name the program checks.
const QStringList kFunctions = {
    "房源管理", "成交管理", "房源跟进", "门店招贴", "客户管理", "签约查询", "客户跟进",
    "来电记录", "房源查询", "客源查询", "提醒管理", "综合统计", "提成明细", "提成汇总",
    "公司信息", "员工管理", "参数设置", "合同样本", "操作权限", "数据备份", "数据恢复",
    "数据压缩", "数据清理", "新增房源", "新增客户", "跟进查询", "打印房源", "保密信息"};

} // namespace

// Two layers are tested. RightAllowed gets a lookup function, so its rule can be tried without
// reading a table. CheckRight and HasRight work on the current operator and the rights table in a
// copy of the shipped database; the first reports a refusal in a message, the second stays silent.
class TestRights : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ruleOverLookup_data();
    void ruleOverLookup();
    void superUserNeverAsksTheTable();

    void everyFunctionIsInTheShippedList();
    void refusingFormForEveryFunction_data();
    void refusingFormForEveryFunction();
    void trueRowPassesFalseOrMissingRowRefuses();
    void superUserWithoutRowsPasses();
    void silentFormShowsNothing();
    void ownWordingOfTheCaller();
    void nameIsExactText();

private:
    void setRight(const QString &op, const QString &function, bool allowed);
    // One directory serves the whole run, so every init puts its copy at the same path inside it.
    QTemporaryDir m_dir;
};

// CheckRight and HasRight take no operator and no connection. Both reach them through the globals
// set here, so these must be in place before any check.
void TestRights::init()
{
    const QString path = m_dir.filePath(QStringLiteral("rights.wkd"));
    testdb::copyShipped(path);
    tolvanerDMForm = new TtolvanerDMForm();
    tolvanerDMForm->mainADOC->open(path, QString::fromLatin1(testdb::kKey));
    // The added operator has no rights rows of his own, so each test starts from refusal and
    // grants just what it needs.
    tolvanerDMForm->mainADOC->exec(
        QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('张三','1')"));
    CurrentOperator = QStringLiteral("张三");
}

void TestRights::cleanup()
{
    delete tolvanerDMForm;
    tolvanerDMForm = nullptr;
    CurrentOperator.clear();
}

// Always inserts and never updates, so a second call for the same operator and function leaves two
// rows. The values are bound as parameters, which keeps trailing blanks intact for
// nameIsExactText.
void TestRights::setRight(const QString &op, const QString &function, bool allowed)
{
    tolvanerDMForm->mainADOC->exec(
        QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                       "values (:o,'',:f,:a)"),
        {{QStringLiteral("o"), op}, {QStringLiteral("f"), function}, {QStringLiteral("a"), allowed}});
}

void TestRights::ruleOverLookup_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("row");  // 0 none, 1 null, 2 false, 3 true, 4 integer 1, 5 integer 0
    QTest::addColumn<bool>("allowed");
    QTest::newRow("no row") << "张三" << 0 << false;
    QTest::newRow("null") << "张三" << 1 << false;
    QTest::newRow("false") << "张三" << 2 << false;
    QTest::newRow("true") << "张三" << 3 << true;
    // A right may be stored as a number instead of a boolean: 1 allows and 0 refuses.
    QTest::newRow("stored 1") << "张三" << 4 << true;
    QTest::newRow("stored 0") << "张三" << 5 << false;
    QTest::newRow("super user, no row") << "超级用户" << 0 << true;
    // The super user passes even against a row that says false.
    QTest::newRow("super user, false") << "超级用户" << 2 << true;
    // The super user's name is compared exactly. With one blank added it is an ordinary name, and
    // without a row it is refused.
    QTest::newRow("super user with blank") << "超级用户 " << 0 << false;
}

void TestRights::ruleOverLookup()
{
    QFETCH(QString, op);
    QFETCH(int, row);
    QFETCH(bool, allowed);
    // The lookup has two ways to hold nothing: no value at all means there is no row, while an
    // empty db::Value means a row whose right is null. Both must refuse.
    const RightLookup lookup = [row](const QString &, const QString &) -> std::optional<db::Value> {
        switch (row) {
        case 1: return db::Value();
        case 2: return db::Value(false);
        case 3: return db::Value(true);
        case 4: return db::Value(qint64(1));
        case 5: return db::Value(qint64(0));
        default: return std::nullopt;
        }
    };
    QCOMPARE(RightAllowed(op, QStringLiteral("房源管理"), lookup), allowed);
}

void TestRights::superUserNeverAsksTheTable()
{
    // The lookup would refuse, and it records being called. The flag staying false shows that the
    // super user is let through before any lookup, not merely in spite of its answer.
    bool asked = false;
    const RightLookup lookup = [&](const QString &, const QString &) -> std::optional<db::Value> {
        asked = true;
        return std::nullopt;
    };
    QVERIFY(RightAllowed(kSuperUser, QStringLiteral("数据清理"), lookup));
    QVERIFY(!asked);
}

void TestRights::everyFunctionIsInTheShippedList()
{
    db::Dataset *all = tolvanerDMForm->ADODS_gzqx;
    all->open();
    QStringList names;
    for (all->first(); !all->eof(); all->next())
        names << all->fieldByName(QStringLiteral("系统功能名称")).asString();
    all->close();
    // Checked in one direction only: the shipped list may hold names that kFunctions lacks, but
    // not the other way round.
    for (const QString &f : kFunctions)
        QVERIFY2(names.contains(f), qPrintable(f));
}

void TestRights::refusingFormForEveryFunction_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("message");
    for (const QString &f : kFunctions) {
        // The message is normally built around the function name, so 房源管理 gives 对不起，您无权进行房源管理操作！
        // The function 操作权限 is the exception and ends in 设置 instead of 操作.
        const QString text = f == QStringLiteral("操作权限")
                                 ? QStringLiteral("对不起，您无权进行操作权限设置！")
                                 : QStringLiteral("对不起，您无权进行") + f + QStringLiteral("操作！");
        QTest::newRow(qPrintable(f)) << f << text;
    }
}

void TestRights::refusingFormForEveryFunction()
{
    QFETCH(QString, function);
    QFETCH(QString, message);
    ScriptedSeam seam;
    // The message has to be scripted before the call that shows it, because CheckRight asks the
    // seam at once.
    seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, QStringLiteral("提示信息"));
    QVERIFY(!CheckRight(function));
    VERIFY_SEAM(seam);

    // The right is granted after a refusal, and the next check must see it, so an answer kept from
    // the first call would fail here.
    setRight(CurrentOperator, function, true);
    QVERIFY(CheckRight(function));
    QVERIFY(HasRight(function));
    VERIFY_SEAM(seam);
}

void TestRights::trueRowPassesFalseOrMissingRowRefuses()
{
    setRight(QStringLiteral("张三"), QStringLiteral("房源管理"), true);
    setRight(QStringLiteral("张三"), QStringLiteral("成交管理"), false);
    setRight(QStringLiteral("李四"), QStringLiteral("客户管理"), true);  // another operator's row
    ScriptedSeam seam;
    // Two messages for three calls: the allowed 房源管理 shows none. 客户管理 is refused although a row
    // allows it, because that row belongs to 李四.
    seam.expectMessage(QStringLiteral("对不起，您无权进行成交管理操作！"), ui::MsgIcon::Error);
    seam.expectMessage(QStringLiteral("对不起，您无权进行客户管理操作！"), ui::MsgIcon::Error);
    QVERIFY(CheckRight(QStringLiteral("房源管理")));
    QVERIFY(!CheckRight(QStringLiteral("成交管理")));
    QVERIFY(!CheckRight(QStringLiteral("客户管理")));
    VERIFY_SEAM(seam);
}

void TestRights::superUserWithoutRowsPasses()
{
    // With the whole rights table empty, passing can come only from the operator's name.
    tolvanerDMForm->mainADOC->exec(QStringLiteral("delete from [工作人员操作权限]"));
    CurrentOperator = kSuperUser;
    ScriptedSeam seam;
    for (const QString &f : kFunctions) {
        QVERIFY(CheckRight(f));
        QVERIFY(HasRight(f));
    }
    VERIFY_SEAM(seam);
}

void TestRights::silentFormShowsNothing()
{
    setRight(QStringLiteral("张三"), QStringLiteral("打印房源"), false);
    ScriptedSeam seam;
    // Refused for want of a row, while the next line is refused by a row that says false. Neither
    // may show a message, and none is scripted.
    QVERIFY(!HasRight(QStringLiteral("保密信息")));
    QVERIFY(!HasRight(QStringLiteral("打印房源")));
    setRight(QStringLiteral("张三"), QStringLiteral("保密信息"), true);
    QVERIFY(HasRight(QStringLiteral("保密信息")));
    VERIFY_SEAM(seam);
}

void TestRights::ownWordingOfTheCaller()
{
    ScriptedSeam seam;
    // The caller's wording replaces the whole default sentence, not just the function name in it;
    // the title stays the same.
    seam.expectMessage(QStringLiteral("对不起，您无权查看客户保密信息！"), ui::MsgIcon::Error,
                       ui::MsgResult::Ok, QStringLiteral("提示信息"));
    QVERIFY(!CheckRight(QStringLiteral("保密信息"), QStringLiteral("对不起，您无权查看客户保密信息！")));
    VERIFY_SEAM(seam);
    // A wording written as a plain literal is a wording too, not the silent
    // check.
    seam.expectMessage(QStringLiteral("对不起，您无权查看房源保密信息！"), ui::MsgIcon::Error,
                       ui::MsgResult::Ok, QStringLiteral("提示信息"));
    QVERIFY(!CheckRight(QStringLiteral("保密信息"), "对不起，您无权查看房源保密信息！"));
    VERIFY_SEAM(seam);
    setRight(QStringLiteral("张三"), QStringLiteral("保密信息"), true);
    // Once the right is granted the wording goes unused, so no message is scripted for this call.
    QVERIFY(CheckRight(QStringLiteral("保密信息"), QStringLiteral("对不起，您无权查看客户保密信息！")));
    VERIFY_SEAM(seam);
}

void TestRights::nameIsExactText()
{
    // A row for another spelling is no row for this name.
    setRight(QStringLiteral("张三"), QStringLiteral("房源管理 "), true);
    ScriptedSeam seam;
    QVERIFY(!HasRight(QStringLiteral("房源管理")));
    // Now the blank is on the operator's side while the function name is exact. If the lookup
    // trimmed or padded either name, one of the two HasRight calls would pass.
    CurrentOperator = QStringLiteral("张三 ");
    setRight(QStringLiteral("张三"), QStringLiteral("房源管理"), true);
    QVERIFY(!HasRight(QStringLiteral("房源管理")));
    VERIFY_SEAM(seam);
}

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
