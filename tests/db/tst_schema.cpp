// The shipped database file: its key, its tables and columns, its initial rows.
#include <QtTest>
#include <QTemporaryDir>
#include <QFile>
#include <sqlite3.h>
#include <QMessageAuthenticationCode>

namespace {

// Copies the shipped database into a temporary folder, opens the copy with its key, and compares
// what SQLite reports about it with lists written out here. initTestCase() fills m_path and m_db,
// which the later slots share; keying() opens further handles on the same copy. expectedTables()
// feeds both the table list and the column checks, so the two follow one list. The remaining slots
// query the initial rows. After initTestCase() the slots only read, so they don't depend on each
// other's order.
const char *const kDefaultKey = "mq31kd94pzxa";

// Owns one SQLite handle and closes it at the end of its scope, also when a QVERIFY returns early.
// A copy would close the same handle a second time, so it is passed by reference.
struct Db {
    sqlite3 *h = nullptr;
    // h is null until an open is tried; sqlite3_close accepts null and does nothing.
    ~Db() { sqlite3_close(h); }
};

// Opens path, keyed with key unless it is null.
bool openDb(Db &db, const QString &path, const char *key)
{
    // SQLite usually hands back a handle even when opening fails, so db.h is left for the
    // destructor to close. Without the create flag a missing path fails instead of giving a new,
    // empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    // The key has to be set before the first statement reads the file. A wrong key is not noticed
    // here but at the first read, which is why callers follow openDb() with readable().
    if (key && sqlite3_key(db.h, key, int(strlen(key))) != SQLITE_OK)
        return false;
    return true;
}

bool readable(sqlite3 *h)
{
    // Counting sqlite_master forces the file to be read. With a wrong or absent key the content of
    // an encrypted file doesn't look like a database and the call fails.
    return sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Every row of a one-column query, as text.
QStringList column(sqlite3 *h, const QString &sql)
{
    QStringList out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        // A failed prepare gives the same empty list as a query without rows; the warning tells
        // the two apart.
        qWarning("prepare failed: %s", sqlite3_errmsg(h));
        return out;
    }
    // SQL NULL arrives as a null pointer, which fromUtf8 turns into an empty string, so the row
    // still counts in the list's size.
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

using Columns = QList<QPair<QString, QString>>; // name, declared type

// PBKDF2-HMAC-SHA256, one 32-byte block.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // The password is the HMAC key and survives reset(); only the message changes between rounds.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // The first message is the salt followed by the block number 1 as four big-endian bytes. The
    // length is given because the literal begins with NUL bytes, where a constructor without it
    // would stop.
    mac.addData(salt + QByteArray("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    // The first round is done above, so the loop runs iterations - 1 times; with iterations 1, t
    // is just the first result. Each pass hashes the previous result and XORs the new one into t.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int k = 0; k < t.size(); ++k)
            t[k] = char(t[k] ^ u[k]);
    }
    return t;
}

} // namespace

class tst_Schema : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    // Declared after m_dir, so it is destroyed first and the file is closed before the temporary
    // folder is deleted.
    Db m_db;

private slots:
    void initTestCase();
    void keying();
    void tableSet();
    void columns_data();
    void columns();
    void functionList();
    void agencyRow();
    void superUser();
    void lookupValues_data();
    void lookupValues();
    void lookupDefaults();
};

// Builds the expected schema as pairs of table name and columns in declared order. The types are
// the strings of the table definition, compared as text. SQLite derives a column's affinity from
// them: DATE TEXT contains TEXT and keeps text, whereas DATE alone would be numeric.
static QList<QPair<QString, Columns>> expectedTables()
{
    // Twelve lookup tables share this shape: a number, by which lookupDefaults() orders, and a
    // name, which is the value offered.
    const Columns lookup{{"编号", "INTEGER"}, {"名称", "TEXT"}};
    QList<QPair<QString, Columns>> t;
    for (const char *name : {"房屋来源", "房源状态", "物业用途", "物业类别", "装修程度", "所处区域",
                             "房屋类型", "配套设施", "客户状态", "跟进方式", "付款方式", "分成说明"})
        t << qMakePair(QString::fromUtf8(name), lookup);
    t << qMakePair(QStringLiteral("用户信息"),
                   Columns{{"公司名称", "TEXT"}, {"公司电话", "TEXT"}, {"电子邮箱", "TEXT"},
                           {"公司网址", "TEXT"}, {"公司地址", "TEXT"}});
    t << qMakePair(QStringLiteral("合同样本"),
                   Columns{{"编号", "INTEGER"}, {"合同名称", "TEXT"}, {"存放路径", "TEXT"}});
    t << qMakePair(QStringLiteral("员工信息"),
                   Columns{{"员工编号", "TEXT"}, {"员工姓名", "TEXT"}, {"性别", "TEXT"},
                           {"联系电话", "TEXT"}, {"所属部门", "TEXT"}, {"就职日期", "DATE TEXT"},
                           {"籍贯", "TEXT"}, {"学历", "TEXT"}, {"婚姻状况", "TEXT"},
                           {"出生日期", "DATE TEXT"}, {"身份证号", "TEXT"}, {"住址", "TEXT"},
                           {"备注", "TEXT"}});
    t << qMakePair(QStringLiteral("部门信息"), Columns{{"部门编号", "TEXT"}, {"部门名称", "TEXT"}});
    t << qMakePair(QStringLiteral("临时配套设施"), Columns{{"选中", "BOOLEAN"}, {"设施名称", "TEXT"}});
    t << qMakePair(QStringLiteral("操作人员"), Columns{{"操作人员", "TEXT"}, {"操作密码", "TEXT"}});
    t << qMakePair(QStringLiteral("工作人员操作权限"),
                   Columns{{"操作人员", "TEXT"}, {"系统功能类别", "TEXT"},
                           {"系统功能名称", "TEXT"}, {"操作权限", "BOOLEAN"}});
    t << qMakePair(QStringLiteral("操作权限集合表"),
                   Columns{{"系统功能类别", "TEXT"}, {"系统功能名称", "TEXT"}});
    // One column carries the table's own name, and names such as 楼层/层高 or 出售价格(万元) hold characters
    // that need brackets or quotes in SQL.
    t << qMakePair(QStringLiteral("房源信息"),
                   Columns{{"房源编号", "TEXT"}, {"登记日期", "DATE TEXT"}, {"房产来源", "TEXT"},
                           {"当前状态", "TEXT"}, {"置业顾问", "TEXT"}, {"物业名称", "TEXT"},
                           {"物业用途", "TEXT"}, {"物业类别", "TEXT"}, {"装修程度", "TEXT"},
                           {"具体地址", "TEXT"}, {"所处区域", "TEXT"}, {"建成年份", "INTEGER"},
                           {"户型结构", "TEXT"}, {"房型", "TEXT"}, {"建筑面积", "REAL"},
                           {"楼层/层高", "TEXT"}, {"基础设施", "TEXT"}, {"配套设施", "TEXT"},
                           {"出租", "BOOLEAN"}, {"出租价格", "REAL"}, {"出租说明", "TEXT"},
                           {"出售", "BOOLEAN"}, {"出售价格(万元)", "REAL"}, {"出售说明", "TEXT"},
                           {"房源信息", "MEMO TEXT"}, {"业主姓名", "TEXT"}, {"联系电话", "TEXT"},
                           {"联系手机", "TEXT"}, {"具体位置", "TEXT"}, {"备注说明", "MEMO TEXT"},
                           {"照片1", "TEXT"}, {"照片2", "TEXT"}, {"照片3", "TEXT"},
                           {"照片4", "TEXT"}, {"照片5", "TEXT"}, {"层高", "INTEGER"},
                           {"楼层", "INTEGER"}, {"房间数量", "INTEGER"}, {"登记月份", "TEXT"},
                           {"租售状态", "TEXT"}});
    t << qMakePair(QStringLiteral("临时房源匹配"),
                   Columns{{"客户编号", "TEXT"}, {"客户姓名", "TEXT"}, {"登记日期", "DATE TEXT"},
                           {"当前状态", "TEXT"}, {"置业顾问", "TEXT"}, {"物业名称", "TEXT"},
                           {"需求面积", "TEXT"}, {"所处区域", "TEXT"}, {"物业用途", "TEXT"},
                           {"物业类别", "TEXT"}, {"房间数量", "TEXT"}, {"装修程度", "TEXT"},
                           {"建成年份", "TEXT"}, {"具体地址", "TEXT"}});
    t << qMakePair(QStringLiteral("客户信息"),
                   Columns{{"客户编号", "TEXT"}, {"登记日期", "DATE TEXT"}, {"客户来源", "TEXT"},
                           {"当前状态", "TEXT"}, {"置业顾问", "TEXT"}, {"物业名称", "TEXT"},
                           {"物业用途", "TEXT"}, {"物业类别", "TEXT"}, {"装修程度", "TEXT"},
                           {"具体地址", "TEXT"}, {"所处区域", "TEXT"}, {"房屋类型", "TEXT"},
                           {"房间数量", "TEXT"}, {"需求面积", "TEXT"}, {"建成年份", "TEXT"},
                           {"基础设施", "TEXT"}, {"配套设施", "TEXT"}, {"求租", "BOOLEAN"},
                           {"求租价格", "TEXT"}, {"求租说明", "TEXT"}, {"求购", "BOOLEAN"},
                           {"求购价格(万元)", "TEXT"}, {"求购说明", "TEXT"}, {"客户信息", "MEMO TEXT"},
                           {"客户姓名", "TEXT"}, {"联系电话", "TEXT"}, {"联系手机", "TEXT"},
                           {"联系地址", "TEXT"}, {"备注说明", "MEMO TEXT"}, {"求租价格1", "REAL"},
                           {"求租价格2", "REAL"}, {"求购价格1", "REAL"}, {"求购价格2", "REAL"},
                           {"建成年份1", "INTEGER"}, {"建成年份2", "INTEGER"},
                           {"房间数量1", "INTEGER"}, {"房间数量2", "INTEGER"},
                           {"建筑面积1", "REAL"}, {"建筑面积2", "REAL"}, {"登记月份", "TEXT"},
                           {"租购状态", "TEXT"}});
    t << qMakePair(QStringLiteral("来电信息"),
                   Columns{{"编号", "INTEGER"}, {"客户类型", "TEXT"}, {"客户姓名", "TEXT"},
                           {"来电号码", "TEXT"}, {"来电内容", "MEMO TEXT"},
                           {"来电时间", "DATETIME TEXT"}, {"操作员", "TEXT"}});
    t << qMakePair(QStringLiteral("房源跟进"),
                   Columns{{"编号", "INTEGER"}, {"房源编号", "TEXT"}, {"客户编号", "TEXT"},
                           {"跟进时间", "DATETIME TEXT"}, {"跟进人", "TEXT"}, {"跟进方式", "TEXT"},
                           {"跟进内容", "MEMO TEXT"}, {"联系方式", "TEXT"}, {"提醒类型", "TEXT"},
                           {"提醒日期", "TEXT"}, {"提醒时间", "TEXT"}, {"需要提醒", "BOOLEAN"},
                           {"出租", "BOOLEAN"}, {"出售", "BOOLEAN"}});
    t << qMakePair(QStringLiteral("签约信息"),
                   Columns{{"租售", "TEXT"}, {"房源编号", "TEXT"}, {"物业名称", "TEXT"},
                           {"业主姓名", "TEXT"}, {"客户类型", "TEXT"}, {"客户编号", "TEXT"},
                           {"客户姓名", "TEXT"}, {"联系手机", "TEXT"}, {"联系电话", "TEXT"},
                           {"身份证号", "TEXT"}, {"联系地址", "TEXT"}, {"合同编号", "TEXT"},
                           {"交易金额", "REAL"}, {"付款方式", "TEXT"}, {"客户佣金", "REAL"},
                           {"业主佣金", "REAL"}, {"佣金总额", "REAL"}, {"提成比例", "REAL"},
                           {"提成总额", "REAL"}, {"备注", "TEXT"}, {"置业顾问", "TEXT"},
                           {"物业用途", "TEXT"}, {"面积", "REAL"}, {"签约日期", "DATE TEXT"},
                           {"合同到期日", "DATE TEXT"}, {"签约月份", "TEXT"}});
    t << qMakePair(QStringLiteral("签约提成"),
                   Columns{{"编号", "INTEGER"}, {"房源编号", "TEXT"}, {"员工编号", "TEXT"},
                           {"合同编号", "TEXT"}, {"交易类型", "TEXT"}, {"此单佣金", "REAL"},
                           {"此单总提成", "REAL"}, {"分成比例", "REAL"}, {"分成金额", "REAL"},
                           {"分成说明", "TEXT"}, {"提成时间", "DATETIME TEXT"}, {"操作员", "TEXT"}});
    t << qMakePair(QStringLiteral("临时签约提成"),
                   Columns{{"序号", "INTEGER"}, {"员工编号", "TEXT"}, {"分成比例(%)", "REAL"},
                           {"分成金额", "REAL"}, {"说明", "TEXT"}, {"行号", "INTEGER"}});
    t << qMakePair(QStringLiteral("提成汇总"),
                   Columns{{"员工编号", "TEXT"}, {"出售数量", "INTEGER"}, {"出售佣金", "REAL"},
                           {"出售提成", "REAL"}, {"出租数量", "INTEGER"}, {"出租佣金", "REAL"},
                           {"出租提成", "REAL"}, {"总交易数量", "INTEGER"}, {"总佣金", "REAL"},
                           {"总提成", "REAL"}});
    return t;
}

void tst_Schema::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath("brenit.wkd");
    // Locks and journal files then arise next to the copy and not next to the shipped file.
    // QFile::copy refuses to overwrite, which a fresh folder rules out.
    QVERIFY2(QFile::copy(BRENIT_SHIPPED_DB, m_path), BRENIT_SHIPPED_DB);
    // The copy can take over a read-only mode from its source, while openDb() asks for read-write
    // access.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(openDb(m_db, m_path, kDefaultKey));
    QVERIFY(readable(m_db.h));
}

void tst_Schema::keying()
{
    {
        Db plain;
        // Opening succeeds without a key because the content is not read yet; the refusal shows in
        // readable().
        QVERIFY(openDb(plain, m_path, nullptr));
        QVERIFY(!readable(plain.h));
    }
    {
        Db wrong;
        // Only the last character differs from the right key, so a comparison that ignored the
        // tail would be caught.
        QVERIFY(openDb(wrong, m_path, "mq31kd94pzxb"));
        QVERIFY(!readable(wrong.h));
    }
    // A database in WAL mode can keep recent pages in a second file. With delete, the one file
    // copied by initTestCase() is enough.
    QCOMPARE(column(m_db.h, "PRAGMA journal_mode"), QStringList{"delete"});
}

void tst_Schema::tableSet()
{
    QStringList expected;
    for (const auto &t : expectedTables())
        expected << t.first;
    // sqlite_master has its own order, so both sides are sorted; a missing table and an extra one
    // then both fail the comparison.
    expected.sort();
    // The name filter leaves out SQLite's internal tables, such as sqlite_sequence, which appears
    // once a table uses AUTOINCREMENT.
    QStringList actual = column(m_db.h, "select name from sqlite_master where type='table' "
                                        "and name not like 'sqlite_%'");
    actual.sort();
    QCOMPARE(actual, expected);
    QVERIFY(column(m_db.h, "select name from sqlite_master where type in ('trigger','view')").isEmpty());
}

void tst_Schema::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<Columns>("expected");
    // One row per table, so a deviation is reported under the table's name and the other tables
    // are still checked.
    for (const auto &t : expectedTables())
        QTest::newRow(t.first.toUtf8().constData()) << t.first << t.second;
}

void tst_Schema::columns()
{
    QFETCH(QString, table);
    QFETCH(Columns, expected);
    Columns actual;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = ("PRAGMA table_info([" + table + "])").toUtf8();
    QCOMPARE(sqlite3_prepare_v2(m_db.h, sql.constData(), -1, &st, nullptr), SQLITE_OK);
    // Result columns 1 and 2 are the name and the declared type. Rows come in column order, so two
    // swapped columns fail too.
    while (sqlite3_step(st) == SQLITE_ROW)
        actual << qMakePair(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))),
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
    // Finalized before the comparison, because a failing QCOMPARE returns from the function at
    // once.
    sqlite3_finalize(st);
    QCOMPARE(actual, expected);
}

void tst_Schema::functionList()
{
    const QStringList expected{
        "房源管理", "成交管理", "房源跟进", "门店招贴", "客户管理", "签约查询", "客户跟进",
        "来电记录", "房源查询", "客源查询", "提醒管理", "综合统计", "提成明细", "提成汇总",
        "公司信息", "员工管理", "参数设置", "合同样本", "操作权限", "数据备份", "数据恢复",
        "数据压缩", "数据清理", "新增房源", "新增客户", "跟进查询", "打印房源", "保密信息"};
    // The order counts as well: the names are read by rowid and compared as one list of 28.
    QCOMPARE(column(m_db.h, "select [系统功能名称] from [操作权限集合表] order by rowid"), expected);
    // coalesce turns NULL into an empty text, so both kinds of blank category are counted.
    QCOMPARE(column(m_db.h, "select count(*) from [操作权限集合表] "
                            "where coalesce([系统功能类别],'')=''"),
             QStringList{"0"});
}

void tst_Schema::agencyRow()
{
    QCOMPARE(column(m_db.h, "select count(*) from [用户信息]"), QStringList{"1"});
    QCOMPARE(column(m_db.h, "select count(*) from [用户信息] where coalesce([公司名称],'')=''"),
             QStringList{"0"});
}

void tst_Schema::superUser()
{
    const QStringList stored =
        column(m_db.h, "select [操作密码] from [操作人员] where [操作人员]='超级用户'");
    // Guards stored.first() below, which needs a non-empty list.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(column(m_db.h, "select count(*) from [操作人员]"), QStringList{"1"});
    QCOMPARE(column(m_db.h, "select count(*) from [工作人员操作权限]"), QStringList{"0"});

    // pbkdf2_sha256$600000$<salt hex>$<hash hex>, and it must hold the password 7306.
    const QStringList parts = stored.first().split('$');
    // The parts are scheme, iteration count, salt and hash; the check guards the indexes 2 and 3
    // used below.
    QCOMPARE(parts.size(), 4);
    QVERIFY(stored.first().startsWith("pbkdf2_sha256$600000$"));
    // 32 hex digits make a salt of 16 bytes; the 64 of the hash make the 32 bytes that
    // pbkdf2Sha256() returns.
    QCOMPARE(parts[2].size(), 32);
    QCOMPARE(parts[3].size(), 64);
    QCOMPARE(parts[2], parts[2].toLower());
    // toHex() writes lower-case digits, so an upper-case hash would fail the last comparison
    // although its bytes agree.
    QCOMPARE(parts[3], parts[3].toLower());
    // The hash is computed over the salt's bytes, not over its hex text.
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    QCOMPARE(QString::fromLatin1(pbkdf2Sha256("7306", salt, 600000).toHex()), parts[3]);
}

void tst_Schema::lookupValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("value");
    const char *const rows[][2] = {
        {"房源状态", "正常状态"}, {"房源状态", "已经成交"}, {"房源状态", "已经失效"},
        {"客户状态", "有效客户"}, {"客户状态", "已签约"},   {"客户状态", "已失效"},
        {"跟进方式", "电话"},     {"分成说明", "开发分成"},
    };
    // The tag joins table and value, as in 跟进方式/电话, because some tables occur in several rows.
    for (const auto &r : rows)
        QTest::newRow((QString::fromUtf8(r[0]) + "/" + QString::fromUtf8(r[1])).toUtf8().constData())
            << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void tst_Schema::lookupValues()
{
    QFETCH(QString, table);
    QFETCH(QString, value);
    // contains() wants a whole entry equal to the value; its position and further entries don't
    // matter.
    QVERIFY(column(m_db.h, "select [名称] from [" + table + "]").contains(value));
}

void tst_Schema::lookupDefaults()
{
    // Every lookup offers values; new listings and customers start on the first one.
    for (const char *t : {"房屋来源", "房源状态", "物业用途", "物业类别", "装修程度", "所处区域",
                          "房屋类型", "配套设施", "客户状态", "跟进方式", "付款方式", "分成说明"})
        QVERIFY2(!column(m_db.h, QString::fromUtf8("select [名称] from [") + QString::fromUtf8(t) + "]").isEmpty(), t);
    // The smallest 编号 decides which entry is first, not the order of storage.
    QCOMPARE(column(m_db.h, "select [名称] from [房源状态] order by [编号] limit 1"),
             QStringList{"正常状态"});
    QCOMPARE(column(m_db.h, "select [名称] from [客户状态] order by [编号] limit 1"),
             QStringList{"有效客户"});
    QCOMPARE(column(m_db.h, "select [名称] from [分成说明] order by [编号] limit 1"),
             QStringList{"开发分成"});
}

QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
