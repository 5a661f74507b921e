#pragma once
// A realistic agency database for benchmarks: the shipped schema filled with
// generated listings and customers.
#include "db/connection.h"
#include "db/transaction.h"
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>

namespace benchdata {

inline const char *const kKey = "mq31kd94pzxa";

inline QStringList pick(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Copies the shipped file to path and fills it.
inline void make(const QString &path, int listings, int customers, unsigned seed = 42)
{
    QFile::remove(path);
    if (!QFile::copy(QString::fromUtf8(BRENIT_SHIPPED_DB), path)) {
        std::fprintf(stderr, "cannot copy the shipped database\n");
        std::exit(1);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection conn;
    conn.open(path, QString::fromLatin1(kKey));
    std::mt19937 rng(seed);
    auto r = [&](int n) { return int(rng() % unsigned(n)); };
    const QStringList districts = pick({"城东区", "城西区", "城南区", "城北区", "高新区", "开发区", "老城区", "滨江区"});
    const QStringList uses = pick({"住宅", "商住", "商铺", "写字楼", "厂房"});
    const QStringList kinds = pick({"多层", "小高层", "高层", "别墅", "平房"});
    const QStringList decos = pick({"毛坯", "简单装修", "中等装修", "精装修", "豪华装修"});
    const QStringList types = pick({"普通住宅", "公寓", "复式", "跃层"});
    const QStringList estates = pick({"阳光花园", "锦绣华庭", "翠湖苑", "金色家园", "Green Park", "世纪新城", "和平小区", "海景湾"});
    const QStringList agents = pick({"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊"});
    const QStringList states = pick({"正常状态", "正常状态", "正常状态", "已经成交", "已经失效"});
    db::Transaction t(&conn);
    sqlite3 *h = conn.handle();
    sqlite3_stmt *st = nullptr;
    const char *ins =
        "insert into [房源信息] ([房源编号],[登记日期],[房产来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],"
        "[装修程度],[具体地址],[所处区域],[建成年份],[户型结构],[房型],[建筑面积],[楼层/层高],[基础设施],[配套设施],"
        "[出租],[出租价格],[出租说明],[出售],[出售价格(万元)],[出售说明],[房源信息],[业主姓名],[联系电话],[联系手机],"
        "[具体位置],[备注说明],[层高],[楼层],[房间数量],[登记月份],[租售状态]) values "
        "(?1,?2,'中介推荐',?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,'普通住宅',?13,?14,'燃气;暖气;','电梯;车位;',?15,?16,'',"
        "?17,?18,'','房源详细信息',?19,'0571-88886666','13900001111',?20,'',?21,?22,?23,?24,?25)";
    if (sqlite3_prepare_v2(h, ins, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    auto text = [&](int i, const QString &s) {
        const QByteArray b = s.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    const QDate base(2024, 1, 1);
    for (int i = 0; i < listings; ++i) {
        const QDate d = base.addDays(i * 700 / std::max(1, listings));
        const int rooms = 1 + r(5), floors = 6 + r(28), floor = 1 + r(floors);
        const bool rent = r(3) != 0, sale = !rent || r(2);
        sqlite3_reset(st);
        text(1, QStringLiteral("FC%1%2").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(i % 10000, 4, 10, QLatin1Char('0')));
        text(2, d.toString(QStringLiteral("yyyy-MM-dd")));
        text(3, states[r(states.size())]);
        text(4, agents[r(agents.size())]);
        text(5, estates[r(estates.size())] + QString::number(1 + r(30)) + QStringLiteral("幢"));
        text(6, uses[r(uses.size())]);
        text(7, kinds[r(kinds.size())]);
        text(8, decos[r(decos.size())]);
        text(9, QStringLiteral("人民路%1号").arg(1 + r(999)));
        text(10, districts[r(districts.size())]);
        sqlite3_bind_int(st, 11, 1990 + r(35));
        text(12, QStringLiteral("%1室%2厅%3卫").arg(rooms).arg(1 + r(2)).arg(1 + r(2)));
        sqlite3_bind_double(st, 13, 30 + r(2000) / 10.0);
        text(14, QStringLiteral("%1/%2").arg(floor).arg(floors));
        sqlite3_bind_int(st, 15, rent);
        sqlite3_bind_double(st, 16, rent ? 800 + r(60) * 50 : 0);
        sqlite3_bind_int(st, 17, sale);
        sqlite3_bind_double(st, 18, sale ? 30 + r(400) : 0);
        text(19, QStringLiteral("业主%1").arg(i));
        text(20, QStringLiteral("%1单元%2室").arg(1 + r(6)).arg(101 + r(2000)));
        sqlite3_bind_int(st, 21, floors);
        sqlite3_bind_int(st, 22, floor);
        sqlite3_bind_int(st, 23, rooms);
        text(24, d.toString(QStringLiteral("yyyy-MM")));
        text(25, rent && sale ? QStringLiteral("租售") : (rent ? QStringLiteral("出租") : QStringLiteral("出售")));
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
    }
    sqlite3_finalize(st);
    const char *insc =
        "insert into [客户信息] ([客户编号],[登记日期],[客户来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],"
        "[装修程度],[具体地址],[所处区域],[房屋类型],[房间数量],[需求面积],[建成年份],[基础设施],[配套设施],[求租],"
        "[求租价格],[求租说明],[求购],[求购价格(万元)],[求购说明],[客户信息],[客户姓名],[联系电话],[联系手机],[联系地址],"
        "[备注说明],[求租价格1],[求租价格2],[求购价格1],[求购价格2],[建成年份1],[建成年份2],[房间数量1],[房间数量2],"
        "[建筑面积1],[建筑面积2],[登记月份],[租购状态]) values "
        "(?1,?2,'上门',?3,?4,?5,?6,?7,?8,'',?9,'不限',?10,?11,?12,'','',?13,'','',?14,'','','',?15,'','13800000000','',"
        "'',?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27)";
    if (sqlite3_prepare_v2(h, insc, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    for (int i = 0; i < customers; ++i) {
        const QDate d = base.addDays(i * 700 / std::max(1, customers));
        const int r1 = 1 + r(3), r2 = r1 + r(3);
        const double a1 = 40 + r(80), a2 = a1 + 20 + r(100);
        const int y1 = 1990 + r(20), y2 = y1 + r(20);
        const bool rent = r(2), buy = !rent || r(2);
        auto opt = [&](const QStringList &l) { return r(3) == 0 ? l[r(l.size())] : QStringLiteral("不限"); };
        sqlite3_reset(st);
        text(1, QStringLiteral("KH%1%2").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(i % 10000, 4, 10, QLatin1Char('0')));
        text(2, d.toString(QStringLiteral("yyyy-MM-dd")));
        text(3, QStringLiteral("有效客户"));
        text(4, agents[r(agents.size())]);
        text(5, r(4) == 0 ? estates[r(estates.size())] : QString());
        text(6, opt(uses));
        text(7, opt(kinds));
        text(8, opt(decos));
        text(9, opt(districts));
        text(10, QStringLiteral("%1-%2").arg(r1).arg(r2));
        text(11, QStringLiteral("%1-%2").arg(a1).arg(a2));
        text(12, QStringLiteral("%1-%2").arg(y1).arg(y2));
        sqlite3_bind_int(st, 13, rent);
        sqlite3_bind_int(st, 14, buy);
        text(15, QStringLiteral("客户%1").arg(i));
        const double p1 = 500 + r(40) * 50;
        sqlite3_bind_double(st, 16, rent ? p1 : 0);
        sqlite3_bind_double(st, 17, rent ? p1 + 500 + r(20) * 100 : 0);
        const double q1 = 30 + r(200);
        sqlite3_bind_double(st, 18, buy ? q1 : 0);
        sqlite3_bind_double(st, 19, buy ? q1 + 20 + r(200) : 0);
        sqlite3_bind_int(st, 20, y1);
        sqlite3_bind_int(st, 21, y2);
        sqlite3_bind_int(st, 22, r1);
        sqlite3_bind_int(st, 23, r2);
        sqlite3_bind_double(st, 24, a1);
        sqlite3_bind_double(st, 25, a2);
        text(26, d.toString(QStringLiteral("yyyy-MM")));
        text(27, rent && buy ? QStringLiteral("租购") : (rent ? QStringLiteral("求租") : QStringLiteral("求购")));
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
    }
    sqlite3_finalize(st);
    t.commit();
    conn.close();
}

} // namespace benchdata
