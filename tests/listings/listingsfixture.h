/*
 * Gives each test a database file of its own and the means to fill and read it. A Database object
 * has to exist first, because insertRow and scalar go through the connection of the global data
 * module, which its constructor opens. customer and listing build complete rows in memory, in
 * which a test overrides the columns it cares about; nothing is stored until insertRow is called.
 */
#pragma once
// A fresh copy of the shipped database opened on the data module, with
// helpers that write listing and customer rows.
#include "app/tolvanerDM.h"
#include "common/testdb.h"
#include "db/clock.h"
#include "db/connection.h"
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace listingstest {

using Row = QHash<QString, db::Value>;

// Expects at least one value, as an empty Row would give an insert without columns.
inline void insertRow(const QString &table, const Row &values)
{
    QStringList cols, marks;
    QHash<QString, db::Value> params;
    int i = 0;
    // Column, marker and value are added in the same pass, so the unordered hash cannot mix them
    // up. Names go in brackets because some hold signs, such as 楼层/层高 and 出售价格(万元), and for the
    // same reason the parameters are called p0, p1 and so on.
    for (auto it = values.begin(); it != values.end(); ++it, ++i) {
        cols << QLatin1Char('[') + it.key() + QLatin1Char(']');
        const QString p = QStringLiteral("p%1").arg(i);
        marks << QLatin1Char(':') + p;
        params.insert(p, it.value());
    }
    // The arg call with three texts replaces them in one go, so a percent sign in a column name is
    // not taken for a marker.
    tolvanerDMForm->mainADOC->exec(QStringLiteral("insert into [%1] (%2) values (%3)")
                                       .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                   params);
}

// A valid customer who wants to rent 2-3 rooms, 80-120 m², built 1990-2020,
// for 1000-3000 元/月, anything else.
inline Row customer(const QString &no, const Row &over = {})
{
    // The name ends in the last two digits of the number: KH202503010001 gives 客户01. Ranges are
    // stored twice, as text (80-120) and as two numbers (80 and 120), so a test that overrides one
    // form has to override the other as well.
    Row r{{QStringLiteral("客户编号"), no},
          {QStringLiteral("登记日期"), QStringLiteral("2025-03-01")},
          {QStringLiteral("当前状态"), QStringLiteral("有效客户")},
          {QStringLiteral("客户姓名"), QStringLiteral("客户") + no.right(2)},
          {QStringLiteral("置业顾问"), QStringLiteral("张三")},
          {QStringLiteral("物业名称"), QString()},
          {QStringLiteral("具体地址"), QString()},
          {QStringLiteral("物业用途"), QStringLiteral("不限")},
          {QStringLiteral("物业类别"), QStringLiteral("不限")},
          {QStringLiteral("装修程度"), QStringLiteral("不限")},
          {QStringLiteral("所处区域"), QStringLiteral("不限")},
          {QStringLiteral("房屋类型"), QStringLiteral("不限")},
          {QStringLiteral("需求面积"), QStringLiteral("80-120")},
          {QStringLiteral("房间数量"), QStringLiteral("2-3")},
          {QStringLiteral("建成年份"), QStringLiteral("1990-2020")},
          {QStringLiteral("房间数量1"), 2}, {QStringLiteral("房间数量2"), 3},
          {QStringLiteral("建筑面积1"), 80.0}, {QStringLiteral("建筑面积2"), 120.0},
          {QStringLiteral("建成年份1"), 1990}, {QStringLiteral("建成年份2"), 2020},
          {QStringLiteral("求租"), true}, {QStringLiteral("求购"), false},
          {QStringLiteral("求租价格1"), 1000.0}, {QStringLiteral("求租价格2"), 3000.0},
          {QStringLiteral("求购价格1"), 0.0}, {QStringLiteral("求购价格2"), 0.0}};
    // Replaces defaults of the same name and adds columns that the defaults lack.
    for (auto it = over.begin(); it != over.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// A listing of 3 rooms, 100 m², built 2005, for rent at 2000 元/月.
inline Row listing(const QString &no, const Row &over = {})
{
    // Dates are cut from the number, which therefore needs two letters and then yyyymmdd:
    // FC202503010001 gives 登记日期 2025-03-01 and 登记月份 2025-03. Floor, height and rooms repeat what
    // 5/12 and 3室 say.
    Row r{{QStringLiteral("房源编号"), no},
          {QStringLiteral("登记日期"), QStringLiteral("20") + no.mid(4, 2) + QLatin1Char('-') + no.mid(6, 2) + QLatin1Char('-') + no.mid(8, 2)},
          {QStringLiteral("房产来源"), QStringLiteral("上门登记")},
          {QStringLiteral("当前状态"), QStringLiteral("正常状态")},
          {QStringLiteral("置业顾问"), QStringLiteral("张三")},
          {QStringLiteral("物业名称"), QStringLiteral("阳光花园")},
          {QStringLiteral("物业用途"), QStringLiteral("住宅")},
          {QStringLiteral("物业类别"), QStringLiteral("商品房")},
          {QStringLiteral("装修程度"), QStringLiteral("精装修")},
          {QStringLiteral("具体地址"), QStringLiteral("和平路88号")},
          {QStringLiteral("所处区域"), QStringLiteral("东城区")},
          {QStringLiteral("建成年份"), 2005},
          {QStringLiteral("户型结构"), QStringLiteral("3室2厅1卫1阳")},
          {QStringLiteral("房型"), QStringLiteral("多层")},
          {QStringLiteral("建筑面积"), 100.0},
          {QStringLiteral("楼层/层高"), QStringLiteral("5/12")},
          {QStringLiteral("基础设施"), QStringLiteral("燃气;暖气;")},
          {QStringLiteral("配套设施"), QStringLiteral("学校;")},
          {QStringLiteral("出租"), true}, {QStringLiteral("出租价格"), 2000.0},
          {QStringLiteral("出租说明"), QStringLiteral("出租不包括水电费用")},
          {QStringLiteral("出售"), false}, {QStringLiteral("出售价格(万元)"), 0.0},
          {QStringLiteral("出售说明"), QStringLiteral("净价，买方负责税费")},
          {QStringLiteral("房源信息"), QStringLiteral("南北通透")},
          {QStringLiteral("业主姓名"), QStringLiteral("李四")},
          {QStringLiteral("联系电话"), QStringLiteral("0000-1234")},
          {QStringLiteral("联系手机"), QStringLiteral("13900000000")},
          {QStringLiteral("具体位置"), QStringLiteral("3号楼501")},
          {QStringLiteral("备注说明"), QStringLiteral("钥匙在物业")},
          {QStringLiteral("照片1"), QString()}, {QStringLiteral("照片2"), QString()},
          {QStringLiteral("照片3"), QString()}, {QStringLiteral("照片4"), QString()},
          {QStringLiteral("照片5"), QString()},
          {QStringLiteral("层高"), 12}, {QStringLiteral("楼层"), 5}, {QStringLiteral("房间数量"), 3},
          {QStringLiteral("登记月份"), QStringLiteral("20") + no.mid(4, 2) + QLatin1Char('-') + no.mid(6, 2)},
          {QStringLiteral("租售状态"), QStringLiteral("出租")}};
    // Applied last and without recalculation: overriding 楼层/层高, for example, leaves 楼层 and 层高 at 5
    // and 12.
    for (auto it = over.begin(); it != over.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Returns the value as text, or an invalid QVariant for NULL. After toString() NULL and empty text
// look alike, so a test that must tell them apart has to ask for quote() in its SQL.
inline QVariant scalar(const QString &sql, const QHash<QString, db::Value> &p = {})
{
    const db::Value v = tolvanerDMForm->mainADOC->scalar(sql, p);
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

// Opens a copy of the shipped database on the data module (created once).
class Database {
public:
    Database()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("brenit.wkd"));
        // Tests write to this copy in the temporary folder, so the shipped file keeps its content.
        testdb::copyShipped(m_path);
        // A data module that already exists is used as it is and left alive at the end; one made
        // here is also deleted here.
        if (!tolvanerDMForm) {
            tolvanerDMForm = new TtolvanerDMForm;
            m_ownsDataModule = true;
        }
        tolvanerDMForm->mainADOC->open(m_path, QString::fromLatin1(testdb::kKey));
    }
    ~Database()
    {
        // Closed here because m_dir removes its folder when the members are destroyed, after this
        // body, and an open file can keep a folder from being removed.
        tolvanerDMForm->mainADOC->close();
        // Replaces the time a test has set, so it does not carry over into the next one.
        db::Clock::setNow(QDateTime());
        // A program started later makes a data module of its own.
        if (m_ownsDataModule) {
            // The pointer is cleared as well, since the constructor tests it to decide whether to
            // make a new module.
            delete tolvanerDMForm;
            tolvanerDMForm = nullptr;
        }
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_ownsDataModule = false;
};

} // namespace listingstest
