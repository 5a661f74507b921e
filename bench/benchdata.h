/*
 * Builds the databases the benchmarks run on. make() looks for a cached file matching the sizes,
 * seed and stamp(), has generate() fill one if there is none, and hands the caller a private copy;
 * makeProgramFolder() puts such a copy where the program expects it. Texts supplies the random
 * values for the rows, all drawn from one seeded generator, so the sequence of calls decides the
 * data. addDeals() works on a finished copy, after make(), and its rows are never cached. Errors
 * end the process, so callers have no result to check.
 */
#pragma once
// A realistic agency database for benchmarks: the shipped schema filled with
// generated listings and customers whose texts have the length real ones
// have (addresses, names, terms, memos of a few hundred characters), so the
// file has a real agency's page count.
//
// Generated files are kept in a cache folder (BRENIT_BENCH_CACHE, else the
// build's bench/data) under a name that holds the sizes and a digest of the
// shipped file and of this generator, and copied from there.
#include "db/connection.h"
#include "db/transaction.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace benchdata {

// Opens the shipped file and therefore its copies too, since generate() fills them without
// changing the key. The benchmarks pass it to their own connections.
inline const char *const kKey = "mq31kd94pzxa";
// Raised whenever the generated rows change.
inline const int kGeneratorVersion = 2;

// Turns UTF-8 literals into a list. An entry given more than once is drawn more often by
// Texts::of(), which is how the state lists below are weighted.
inline QStringList pick(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Source of random texts. Its one changing state is the generator, and each draw moves it on, so
// an added, removed or reordered call shifts every later value for the same seed. Such a change in
// generate() calls for a higher kGeneratorVersion, or old cache files would still be used.
class Texts {
public:
    explicit Texts(unsigned seed) : m_rng(seed) {}

    // Gives 0 to n - 1, so n must be positive. The plain remainder is slightly uneven, which
    // doesn't matter for test data.
    int r(int n) { return int(m_rng() % unsigned(n)); }
    // Returns a reference into the list passed in, which must not be empty and must outlive the
    // use of the result.
    const QString &of(const QStringList &l) { return l[r(int(l.size()))]; }

    QString name()
    {
        QString s = of(m_surnames) + of(m_given);
        // Two names in three get a second given-name part.
        if (r(3))
            s += of(m_given);
        return s;
    }
    // The offset of 1000000 keeps the random part at seven digits without padding; mobile() does
    // the same with eight.
    QString phone() { return QStringLiteral("0571-8%1").arg(1000000 + r(9000000)); }
    QString mobile() { return QStringLiteral("13%1%2").arg(r(10)).arg(10000000 + r(90000000)); }
    QString estate() { return of(m_estates); }
    QString road() { return of(m_roads); }
    // District and estate come from the caller, so that the address agrees with the row's own
    // columns for them; the road and the numbers are drawn here.
    QString address(const QString &district, const QString &estate)
    {
        return QStringLiteral("杭州市%1%2%3号%4%5幢%6单元%7室")
            .arg(district, road())
            .arg(1 + r(999))
            .arg(estate)
            .arg(1 + r(30))
            .arg(1 + r(6))
            .arg(101 + r(3200));
    }
    // A ";"-terminated choice of items, as the facilities picker writes it.
    QString items(const QStringList &pool, int from, int to)
    {
        QString s;
        // The count lies between from and to, both included, and is cut to the pool's size by the
        // loop. Item i is entry i or its right neighbour, so the pool's order is roughly kept and
        // an entry can appear twice in a row: i = 2 may take entry 3 and i = 3 take it again.
        const int n = from + r(to - from + 1);
        for (int i = 0; i < int(pool.size()) && i < n; ++i)
            s += pool[(i + r(2)) % pool.size()] + QLatin1Char(';');
        return s;
    }
    QString basics() { return items(m_basics, 3, 8); }
    QString facilities() { return items(m_facilities, 2, 8); }
    // Sentences of the pool up to about the given number of characters.
    QString memo(int minChars, int maxChars)
    {
        // Picks a target length in the range and adds whole sentences until it is reached, so the
        // result can exceed maxChars by part of a sentence. Sentences may repeat. The pool must
        // hold some text, or the loop would not end.
        const int want = minChars + r(maxChars - minChars + 1);
        QString s;
        while (s.size() < want)
            s += of(m_sentences);
        return s;
    }
    QString terms() { return memo(15, 60); }
    // Builds the path text alone; no picture file is created.
    QString photo(const QString &key, int n)
    {
        return QStringLiteral("D:\\房源照片\\%1\\%1-%2.jpg").arg(key).arg(n);
    }

    // The pools are shared by listings, customers and deals, so values such as agents and
    // districts recur across the tables. Adding or removing an entry changes what every draw from
    // that pool gives.
    const QStringList districts = pick({"西湖区", "上城区", "拱墅区", "滨江区", "萧山区", "余杭区", "临平区", "钱塘区"});
    const QStringList uses = pick({"住宅", "商住", "商铺", "写字楼", "厂房"});
    const QStringList kinds = pick({"多层", "小高层", "高层", "别墅", "平房"});
    const QStringList decos = pick({"毛坯", "简单装修", "中等装修", "精装修", "豪华装修"});
    const QStringList types = pick({"普通住宅", "公寓", "复式", "跃层"});
    const QStringList agents = pick({"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏", "黄晓明", "周杰", "吴霞",
                                     "徐丽娟", "孙浩"});
    const QStringList sources = pick({"中介推荐", "上门", "电话", "网络", "报纸", "老客户介绍"});

private:
    std::mt19937 m_rng;
    const QStringList m_surnames = pick({"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙",
                                         "马", "朱", "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋",
                                         "唐", "许", "韩", "冯", "邓", "曹", "彭", "曾", "肖", "田", "董", "袁",
                                         "潘", "于", "蒋", "蔡", "欧阳", "司马"});
    const QStringList m_given = pick({"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳",
                                      "杰", "娟", "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "英", "华",
                                      "建", "国", "文", "辉", "玲", "斌", "宇", "浩", "凯", "鹏", "俊", "帆",
                                      "雪", "琳", "晨", "欣", "怡", "佳", "子", "涵", "梓", "轩", "博", "睿"});
    const QStringList m_estates = pick({"阳光花园", "锦绣华庭", "翠湖苑", "金色家园", "世纪新城", "和平小区",
                                        "海景湾", "绿城桂花园", "西溪诚园", "滨江金色海岸", "星洲花园", "东方郡",
                                        "春江花月", "万科良渚文化村", "蓝色钱江", "湖畔居", "亲亲家园", "嘉绿苑",
                                        "耀江文鼎苑", "金都华府", "九堡家苑", "彩虹城", "景芳三区", "三塘苑",
                                        "Green Park", "City Garden", "翡翠城", "白马湖山庄", "融创河滨之城",
                                        "保利东湾", "大华西溪风情", "理想家园"});
    const QStringList m_roads = pick({"文三路", "文二路", "天目山路", "莫干山路", "延安路", "解放路", "庆春路",
                                      "凤起路", "体育场路", "环城北路", "建国北路", "秋涛路", "江南大道",
                                      "滨盛路", "古墩路", "丰潭路", "紫金港路", "余杭塘路", "石桥路", "德胜路",
                                      "钱江路", "新塘路", "九堡大道", "之江路", "转塘街", "留和路"});
    const QStringList m_basics = pick({"水", "电", "燃气", "暖气", "有线电视", "宽带", "电话", "空调", "热水器",
                                       "冰箱", "洗衣机"});
    const QStringList m_facilities = pick({"电梯", "车位", "会所", "泳池", "超市", "学校", "医院", "银行",
                                           "公园", "地铁", "菜场", "幼儿园"});
    const QStringList m_sentences = pick({
        "房屋坐北朝南，南北通透，采光充足，户型方正，得房率高。",
        "小区绿化率高达百分之四十，环境优美，物业管理规范，二十四小时保安巡逻。",
        "周边配套齐全，步行五分钟到地铁站，附近有大型超市、菜场和银行网点。",
        "学区房，对口重点小学和初中，教育资源优质，适合有孩子的家庭居住。",
        "精装修，全屋实木地板，品牌橱柜和卫浴，家具家电齐全，拎包即可入住。",
        "业主诚心出售，价格可小议，产权清晰，满五唯一，税费少，随时可以看房。",
        "房屋保养很好，业主自住，从未出租，装修风格简约大方，温馨舒适。",
        "楼层适中，视野开阔，无遮挡，可远眺西湖景色，安静不临街。",
        "客厅连接大阳台，主卧带独立卫生间和飘窗，次卧朝南，书房可改儿童房。",
        "小区人车分流，地下车库直达电梯，车位充足，可另行购买或租用。",
        "交通便利，多条公交线路直达市中心，距离高速入口约十分钟车程。",
        "房东要求租客爱干净，不养宠物，押一付三，最短租期一年，水电燃气自理。",
        "厨房为开放式设计，配有燃气灶、油烟机和消毒柜，餐厅可放六人餐桌。",
        "附近有三甲医院和社区卫生服务中心，老人看病方便，生活十分便利。",
        "商业氛围浓厚，人流量大，适合开店经营餐饮、零售或者做办公使用。",
        "写字楼为甲级标准，中央空调，高速电梯，大堂挂牌，物业费含公共能耗。",
        "房屋目前空置，钥匙在本店，可随时预约看房，欢迎来电咨询。",
        "产权面积与实际使用面积相符，另赠送入户花园和储藏室，实用面积大。",
        "业主因工作调动急售，已在外地购房，希望尽快成交，价格低于市场价。",
        "租金包含物业费和宽带费，每月固定，房东人好，沟通方便，可以长租。",
    });
};

// Hex digest of the shipped file and the generator: the cache key.
inline QString stamp()
{
    QFile f(QString::fromUtf8(BRENIT_SHIPPED_DB));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the shipped database\n");
        std::exit(1);
    }
    // Hashing the whole shipped file means that any change to it leads to a new cache name; files
    // under the old names are left where they are. Twelve hex digits, 48 bits, keep the name
    // short.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(f.readAll());
    h.addData(QByteArray::number(kGeneratorVersion));
    return QString::fromLatin1(h.result().toHex().left(12));
}

inline void fail(sqlite3 *h)
{
    std::fprintf(stderr, "generator: %s\n", sqlite3_errmsg(h));
    std::exit(1);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the buffer dies on return.
// A null QString is stored as empty text, not as NULL.
inline void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Fills a copy of the shipped file at path.
inline void generate(const QString &path, int listings, int customers, unsigned seed)
{
    // QFile::copy() does not overwrite, so an earlier file has to go first. The copy also takes
    // over the source's permissions, hence the explicit write permission below before the database
    // is opened.
    QFile::remove(path);
    if (!QFile::copy(QString::fromUtf8(BRENIT_SHIPPED_DB), path)) {
        std::fprintf(stderr, "cannot copy the shipped database\n");
        std::exit(1);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection conn;
    conn.open(path, QString::fromLatin1(kKey));
    Texts t(seed);
    const QStringList states = pick({"正常状态", "正常状态", "正常状态", "已经成交", "已经失效"});
    // One transaction around all rows; without it SQLite would commit each insert by itself, which
    // is far slower. It is declared after the connection, so it is also destroyed before it.
    db::Transaction tx(&conn);
    sqlite3 *h = conn.handle();
    sqlite3_stmt *st = nullptr;
    const char *ins =
        "insert into [房源信息] ([房源编号],[登记日期],[房产来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],"
        "[装修程度],[具体地址],[所处区域],[建成年份],[户型结构],[房型],[建筑面积],[楼层/层高],[基础设施],[配套设施],"
        "[出租],[出租价格],[出租说明],[出售],[出售价格(万元)],[出售说明],[房源信息],[业主姓名],[联系电话],[联系手机],"
        "[具体位置],[备注说明],[照片1],[照片2],[照片3],[照片4],[照片5],[层高],[楼层],[房间数量],[登记月份],[租售状态]) "
        "values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,"
        "?28,?29,?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40)";
    if (sqlite3_prepare_v2(h, ins, -1, &st, nullptr) != SQLITE_OK)
        fail(h);
    const QDate base(2024, 1, 1);
    for (int i = 0; i < listings; ++i) {
        // Spreads the rows in order over 700 days from the base date. For 10000 listings, row 5000
        // falls on day 350, 2024-12-16, and gets the number FC202412165000. The product is taken
        // in long long because i * 700 passes the int range at about three million rows.
        const QDate d = base.addDays(int((long long)i * 700 / std::max(1, listings)));
        const int rooms = 1 + t.r(5), floors = 6 + t.r(28), floor = 1 + t.r(floors);
        // Each listing is for rent, for sale or both, never neither: sale is forced when rent is
        // false. The three cases are about equally likely. The floor is drawn from the building's
        // own floors, so it can't lie above the top one.
        const bool rent = t.r(3) != 0, sale = !rent || t.r(2);
        const QString key =
            QStringLiteral("FC%1%2").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(i % 10000, 4, 10, QLatin1Char('0'));
        const QString district = t.of(t.districts), estate = t.estate();
        // Reset makes the statement ready for new values but keeps the old bindings, so every
        // parameter has to be bound for each row or it would carry over from the row before.
        sqlite3_reset(st);
        bindText(st, 1, key);
        bindText(st, 2, d.toString(QStringLiteral("yyyy-MM-dd")));
        bindText(st, 3, t.of(t.sources));
        bindText(st, 4, states[t.r(int(states.size()))]);
        bindText(st, 5, t.of(t.agents));
        bindText(st, 6, estate);
        bindText(st, 7, t.of(t.uses));
        bindText(st, 8, t.of(t.kinds));
        bindText(st, 9, t.of(t.decos));
        bindText(st, 10, t.address(district, estate));
        bindText(st, 11, district);
        sqlite3_bind_int(st, 12, 1990 + t.r(35));
        bindText(st, 13, QStringLiteral("%1室%2厅%3卫").arg(rooms).arg(1 + t.r(2)).arg(1 + t.r(2)));
        bindText(st, 14, t.of(t.types));
        sqlite3_bind_double(st, 15, 30 + t.r(2000) / 10.0);
        bindText(st, 16, QStringLiteral("%1/%2").arg(floor).arg(floors));
        bindText(st, 17, t.basics());
        bindText(st, 18, t.facilities());
        sqlite3_bind_int(st, 19, rent);
        sqlite3_bind_double(st, 20, rent ? 800 + t.r(60) * 50 : 0);
        bindText(st, 21, rent ? t.terms() : QString());
        sqlite3_bind_int(st, 22, sale);
        sqlite3_bind_double(st, 23, sale ? 30 + t.r(400) : 0);
        bindText(st, 24, sale ? t.terms() : QString());
        bindText(st, 25, t.memo(150, 400));
        bindText(st, 26, t.name());
        bindText(st, 27, t.phone());
        bindText(st, 28, t.mobile());
        bindText(st, 29, QStringLiteral("%1单元%2室，靠近%3").arg(1 + t.r(6)).arg(101 + t.r(3200)).arg(t.road()));
        bindText(st, 30, t.memo(20, 120));
        const int photos = t.r(4);
        // The first slots are filled and the rest left empty: with photos = 2, parameters 31 and
        // 32 get paths and 33 to 35 empty text. At most three of the five are used.
        for (int p = 0; p < 5; ++p)
            bindText(st, 31 + p, p < photos ? t.photo(key, p + 1) : QString());
        sqlite3_bind_int(st, 36, floors);
        sqlite3_bind_int(st, 37, floor);
        sqlite3_bind_int(st, 38, rooms);
        bindText(st, 39, d.toString(QStringLiteral("yyyy-MM")));
        bindText(st, 40, rent && sale ? QStringLiteral("租售") : (rent ? QStringLiteral("出租") : QStringLiteral("出售")));
        if (sqlite3_step(st) != SQLITE_DONE)
            fail(h);
    }
    sqlite3_finalize(st);
    const char *insc =
        "insert into [客户信息] ([客户编号],[登记日期],[客户来源],[当前状态],[置业顾问],[物业名称],[物业用途],[物业类别],"
        "[装修程度],[具体地址],[所处区域],[房屋类型],[房间数量],[需求面积],[建成年份],[基础设施],[配套设施],[求租],"
        "[求租价格],[求租说明],[求购],[求购价格(万元)],[求购说明],[客户信息],[客户姓名],[联系电话],[联系手机],[联系地址],"
        "[备注说明],[求租价格1],[求租价格2],[求购价格1],[求购价格2],[建成年份1],[建成年份2],[房间数量1],[房间数量2],"
        "[建筑面积1],[建筑面积2],[登记月份],[租购状态]) values "
        "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,?27,?28,?29,"
        "?30,?31,?32,?33,?34,?35,?36,?37,?38,?39,?40,?41)";
    if (sqlite3_prepare_v2(h, insc, -1, &st, nullptr) != SQLITE_OK)
        fail(h);
    // Repeats act as weights: four customers in six are valid, and one in six falls to each of the
    // other two states.
    const QStringList custStates = pick({"有效客户", "有效客户", "有效客户", "有效客户", "已签约", "已失效"});
    for (int i = 0; i < customers; ++i) {
        const QDate d = base.addDays(int((long long)i * 700 / std::max(1, customers)));
        // Each upper bound is built from its lower one, so no range is reversed. Rooms may be
        // equal, such as 2-2, while areas differ by at least 20.
        const int r1 = 1 + t.r(3), r2 = r1 + t.r(3);
        const double a1 = 40 + t.r(80), a2 = a1 + 20 + t.r(100);
        const int y1 = 1990 + t.r(20), y2 = y1 + t.r(20);
        const bool rent = t.r(2), buy = !rent || t.r(2);
        // Two wishes in three are left open as 不限, and the rest name a value from the pool.
        auto opt = [&](const QStringList &l) { return t.r(3) == 0 ? t.of(l) : QStringLiteral("不限"); };
        const double p1 = 500 + t.r(40) * 50, p2 = p1 + 500 + t.r(20) * 100;
        const double q1 = 30 + t.r(200), q2 = q1 + 20 + t.r(200);
        sqlite3_reset(st);
        bindText(st, 1, QStringLiteral("KH%1%2").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(i % 10000, 4, 10, QLatin1Char('0')));
        bindText(st, 2, d.toString(QStringLiteral("yyyy-MM-dd")));
        bindText(st, 3, t.of(t.sources));
        bindText(st, 4, custStates[t.r(int(custStates.size()))]);
        bindText(st, 5, t.of(t.agents));
        // One customer in four names an estate, and just by its first two to four characters; the
        // others leave it empty.
        bindText(st, 6, t.r(4) == 0 ? t.estate().left(2 + t.r(3)) : QString());
        bindText(st, 7, opt(t.uses));
        bindText(st, 8, opt(t.kinds));
        bindText(st, 9, opt(t.decos));
        bindText(st, 10, t.r(8) == 0 ? t.road() : QString());
        bindText(st, 11, opt(t.districts));
        bindText(st, 12, opt(t.types));
        bindText(st, 13, QStringLiteral("%1-%2").arg(r1).arg(r2));
        bindText(st, 14, QStringLiteral("%1-%2").arg(a1).arg(a2));
        bindText(st, 15, QStringLiteral("%1-%2").arg(y1).arg(y2));
        bindText(st, 16, t.basics());
        bindText(st, 17, t.facilities());
        sqlite3_bind_int(st, 18, rent);
        bindText(st, 19, rent ? QStringLiteral("%1-%2").arg(p1).arg(p2) : QString());
        bindText(st, 20, rent ? t.terms() : QString());
        sqlite3_bind_int(st, 21, buy);
        bindText(st, 22, buy ? QStringLiteral("%1-%2").arg(q1).arg(q2) : QString());
        bindText(st, 23, buy ? t.terms() : QString());
        bindText(st, 24, t.memo(100, 300));
        bindText(st, 25, t.name());
        bindText(st, 26, t.phone());
        bindText(st, 27, t.mobile());
        bindText(st, 28, t.address(t.of(t.districts), t.estate()));
        bindText(st, 29, t.memo(20, 120));
        // The same bounds that went into the range texts above are stored again as numbers. Both
        // forms have to come from the same variables to agree; for a side the customer doesn't
        // want, the text is empty and the numbers are 0.
        sqlite3_bind_double(st, 30, rent ? p1 : 0);
        sqlite3_bind_double(st, 31, rent ? p2 : 0);
        sqlite3_bind_double(st, 32, buy ? q1 : 0);
        sqlite3_bind_double(st, 33, buy ? q2 : 0);
        sqlite3_bind_int(st, 34, y1);
        sqlite3_bind_int(st, 35, y2);
        sqlite3_bind_int(st, 36, r1);
        sqlite3_bind_int(st, 37, r2);
        sqlite3_bind_double(st, 38, a1);
        sqlite3_bind_double(st, 39, a2);
        bindText(st, 40, d.toString(QStringLiteral("yyyy-MM")));
        bindText(st, 41, rent && buy ? QStringLiteral("租购") : (rent ? QStringLiteral("求租") : QStringLiteral("求购")));
        if (sqlite3_step(st) != SQLITE_DONE)
            fail(h);
    }
    sqlite3_finalize(st);
    // The statement is finalized before the commit and the connection closed after it, so the file
    // is complete on disk before make() renames it.
    tx.commit();
    conn.close();
}

// A filled copy of the shipped file at path: listings and customers (a
// sixth of them signed or lapsed, the rest valid).
inline void make(const QString &path, int listings, int customers, unsigned seed = 42)
{
    QString cacheDir = qEnvironmentVariable("BRENIT_BENCH_CACHE");
    if (cacheDir.isEmpty())
        cacheDir = QString::fromUtf8(BRENIT_BENCH_CACHE);
    QDir().mkpath(cacheDir);
    const QString cached = QDir(cacheDir).filePath(
        QStringLiteral("agency-%1-%2-%3-%4.wkd").arg(listings).arg(customers).arg(seed).arg(stamp()));
    if (!QFileInfo::exists(cached)) {
        std::fprintf(stderr, "generating %d listings and %d customers...\n", listings, customers);
        // The rows are written under a name with the process id, so two benchmarks started
        // together don't write into one file, and a run that breaks off leaves no half-filled file
        // under the cached name.
        const QString part = cached + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
        generate(part, listings, customers, seed);
        QFile::remove(cached);
        // Rename fails if the target exists. That is accepted when another process has stored the
        // file meanwhile, as the same name means the same sizes, seed and stamp.
        if (!QFile::rename(part, cached) && !QFileInfo::exists(cached)) {
            std::fprintf(stderr, "cannot store the generated database\n");
            std::exit(1);
        }
        // Deletes the leftover when the rename was lost to another process; after a successful one
        // there is nothing under this name.
        QFile::remove(part);
    }
    // The caller gets a copy and may write to it, so the cached file stays as generated.
    QFile::remove(path);
    if (!QFile::copy(cached, path)) {
        std::fprintf(stderr, "cannot copy the generated database\n");
        std::exit(1);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Adds a year of signed deals to a file that make() filled: `signings`
// signings of distinct listings (every listing in turn when there are
// fewer), spread evenly over the days of `year`, each with `sharesPer`
// commission shares of its agents, written at the signing day's time.
inline void addDeals(const QString &path, int signings, int sharesPer, int year = 2025, unsigned seed = 7)
{
    db::Connection conn;
    conn.open(path, QString::fromLatin1(kKey));
    Texts t(seed);
    sqlite3 *h = conn.handle();
    struct Listing {
        QString no, estate, owner, use;
        double area;
    };
    std::vector<Listing> listings;
    std::vector<std::pair<QString, QString>> customers;
    sqlite3_stmt *st = nullptr;
    // Captures st by reference, so it reads from whichever statement st holds at the time and
    // serves both selects.
    const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))); };
    if (sqlite3_prepare_v2(h, "select [房源编号],[物业名称],[业主姓名],[物业用途],[建筑面积] from [房源信息]", -1, &st,
                           nullptr) != SQLITE_OK)
        fail(h);
    while (sqlite3_step(st) == SQLITE_ROW)
        listings.push_back({text(0), text(1), text(2), text(3), sqlite3_column_double(st, 4)});
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(h, "select [客户编号],[客户姓名] from [客户信息]", -1, &st, nullptr) != SQLITE_OK)
        fail(h);
    while (sqlite3_step(st) == SQLITE_ROW)
        customers.emplace_back(text(0), text(1));
    sqlite3_finalize(st);
    // Both lists are indexed by a remainder of their size below, which would divide by zero if one
    // were empty.
    if (listings.empty() || customers.empty()) {
        std::fprintf(stderr, "generator: no listings or customers for the deals\n");
        std::exit(1);
    }

    db::Transaction tx(&conn);
    sqlite3_stmt *deal = nullptr, *share = nullptr;
    const char *insDeal =
        "insert into [签约信息] ([租售],[房源编号],[物业名称],[业主姓名],[客户类型],[客户编号],[客户姓名],[联系手机],"
        "[联系电话],[身份证号],[联系地址],[合同编号],[交易金额],[付款方式],[客户佣金],[业主佣金],[佣金总额],[提成比例],"
        "[提成总额],[备注],[置业顾问],[物业用途],[面积],[签约日期],[合同到期日],[签约月份]) values "
        "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26)";
    const char *insShare =
        "insert into [签约提成] ([房源编号],[员工编号],[合同编号],[交易类型],[此单佣金],[此单总提成],[分成比例],"
        "[分成金额],[分成说明],[提成时间],[操作员]) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)";
    if (sqlite3_prepare_v2(h, insDeal, -1, &deal, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(h, insShare, -1, &share, nullptr) != SQLITE_OK)
        fail(h);
    const QDate first(year, 1, 1);
    // Counts to the next 1 January, so it is 365 or 366. With 20000 signings in 2025, number 10000
    // falls on day 182, 2 July, and the last on day 364, 31 December; none leaves the year.
    const int days = first.daysTo(QDate(year + 1, 1, 1));
    const QStringList payments = pick({"一次性付款", "按揭贷款", "分期付款"});
    const QStringList notes = pick({"主谈", "协助", "带看", "签单"});
    for (int i = 0; i < signings; ++i) {
        const QDate d = first.addDays(int((long long)i * days / std::max(1, signings)));
        const Listing &l = listings[size_t(i) % listings.size()];
        const auto &c = customers[size_t(t.r(int(customers.size())))];
        const bool rent = t.r(3) != 0;
        // A sale is drawn in units of ten thousand, like the listings' sale price, and multiplied
        // out; a rent is used as drawn. The amount is drawn afresh and not taken from the listing.
        const double amount = rent ? 800 + t.r(60) * 50 : (30 + t.r(400)) * 10000.0;
        // A rental brings one month's rent, half from each party; a sale brings 1% from the
        // customer and 0.5% from the owner. A sale of 1,000,000 gives 10,000 + 5,000 = 15,000, and
        // at 30 percent a commission of 4,500.
        const double fromCustomer = rent ? amount / 2 : amount * 0.01, fromOwner = rent ? amount / 2 : amount * 0.005;
        const double total = fromCustomer + fromOwner, percent = 20 + t.r(21), commission = total * percent / 100;
        const QString contract = QStringLiteral("KH%1%2").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(i % 10000, 4, 10, QLatin1Char('0'));
        const QString agent = t.of(t.agents);
        sqlite3_reset(deal);
        bindText(deal, 1, rent ? QStringLiteral("出租") : QStringLiteral("出售"));
        bindText(deal, 2, l.no);
        bindText(deal, 3, l.estate);
        bindText(deal, 4, l.owner);
        bindText(deal, 5, QStringLiteral("老客户"));
        bindText(deal, 6, c.first);
        bindText(deal, 7, c.second);
        bindText(deal, 8, t.mobile());
        bindText(deal, 9, t.phone());
        // The constant lies beyond the range of int, so the LL suffix keeps the sum in 64 bits.
        bindText(deal, 10, QStringLiteral("3301%1").arg(10000000000000LL + t.r(90000000)));
        bindText(deal, 11, t.address(t.of(t.districts), t.estate()));
        bindText(deal, 12, contract);
        sqlite3_bind_double(deal, 13, amount);
        bindText(deal, 14, t.of(payments));
        sqlite3_bind_double(deal, 15, fromCustomer);
        sqlite3_bind_double(deal, 16, fromOwner);
        sqlite3_bind_double(deal, 17, total);
        sqlite3_bind_double(deal, 18, percent);
        sqlite3_bind_double(deal, 19, commission);
        bindText(deal, 20, t.terms());
        bindText(deal, 21, agent);
        bindText(deal, 22, l.use);
        sqlite3_bind_double(deal, 23, l.area);
        bindText(deal, 24, d.toString(QStringLiteral("yyyy-MM-dd")));
        // A rental ends a year after signing and a sale three months after. QDate moves a missing
        // day back to the month's end, so 2025-11-30 plus three months becomes 2026-02-28.
        bindText(deal, 25, d.addYears(rent ? 1 : 0).addMonths(rent ? 0 : 3).toString(QStringLiteral("yyyy-MM-dd")));
        bindText(deal, 26, d.toString(QStringLiteral("yyyy-MM")));
        if (sqlite3_step(deal) != SQLITE_DONE)
            fail(h);
        // A time from 09:00 to 17:59, padded with zeros so that the texts sort in time order.
        const QString at = d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:00")
                                                                       .arg(9 + t.r(9), 2, 10, QLatin1Char('0'))
                                                                       .arg(t.r(60), 2, 10, QLatin1Char('0'));
        double left = 100;
        for (int k = 0; k < sharesPer; ++k) {
            // The last share takes whatever is left, so the percentages always add up to 100. With
            // two shares and a first draw of 40, a commission of 900 splits into 360 and 540. With
            // many shares the rest can reach 0 early, and the later ones are then 0.
            const double part = k + 1 == sharesPer ? left : std::min(left, double(10 * (1 + t.r(6))));
            left -= part;
            sqlite3_reset(share);
            bindText(share, 1, l.no);
            // The first share goes to the agent named on the signing; the others are drawn freely
            // and may name the same agent again.
            bindText(share, 2, k == 0 ? agent : t.of(t.agents));
            bindText(share, 3, contract);
            bindText(share, 4, rent ? QStringLiteral("出租") : QStringLiteral("出售"));
            sqlite3_bind_double(share, 5, total);
            sqlite3_bind_double(share, 6, commission);
            sqlite3_bind_double(share, 7, part);
            sqlite3_bind_double(share, 8, commission * part / 100);
            bindText(share, 9, t.of(notes));
            bindText(share, 10, at);
            bindText(share, 11, QStringLiteral("超级用户"));
            if (sqlite3_step(share) != SQLITE_DONE)
                fail(h);
        }
    }
    sqlite3_finalize(deal);
    sqlite3_finalize(share);
    tx.commit();
    conn.close();
}

// A program folder under root holding data/brenit.wkd filled as make()
// does; returns the folder with its trailing separator.
inline QString makeProgramFolder(const QString &root, int listings, int customers)
{
    // Callers append names such as "brenit" directly to the result, so the separator has to stay.
    // The data folder is created first because the copy in make() does not create folders.
    const QString folder = root + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("data"));
    make(folder + QStringLiteral("data/brenit.wkd"), listings, customers);
    return folder;
}

} // namespace benchdata
