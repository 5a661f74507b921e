/*
 * Holds the program's single database connection and the named datasets that work through it. The
 * constructor gives the connection its required schema and builds the datasets with make(), which
 * records each one in m_members so that member() can find it by name. Nothing is opened here:
 * StartUp opens the connection afterwards, and the code using a dataset fills in its parameters,
 * or its whole text where none is given, before opening it. The datasets are shared objects, so a
 * text or parameter set by one user stays until the next one replaces it.
 */
#include "tolvanerDM.h"

#include <algorithm>

// The constructor does not set this pointer. StartUp assigns it, and it is null again after a
// failed connection or ShutDown.
TtolvanerDMForm *tolvanerDMForm = nullptr;

// UTF-8 text; schema() parses it to learn the columns of each table.
extern const char kShippedSchemaSql[];

namespace dmsql {
// The brackets are required, since names such as [楼层/层高] and [出售价格(万元)] contain characters that
// SQL would otherwise read as operators or calls.
const QString kListingList = QStringLiteral("select [房源编号],[登记日期],[当前状态],[物业名称],[户型结构],[建筑面积],[楼层/层高],[所处区域],[置业顾问],[物业用途],[物业类别],[装修程度],[建成年份],[具体地址],[出租],[出租价格],[出售],[出售价格(万元)],[基础设施],[业主姓名],[联系电话],[联系手机],[层高],[楼层] from [房源信息] order by [房源编号] DESC");
const QString kCustomerList = QStringLiteral("select [客户编号],[当前状态],[客户姓名],[登记日期],[物业名称],[需求面积],[所处区域],[物业用途],[物业类别],[房间数量],[装修程度],[置业顾问],[建成年份],[具体地址],[求租],[求购],[基础设施],[求租价格1],[求租价格2],[求购价格1],[求购价格2],[建成年份1],[建成年份2],[房间数量1],[房间数量2],[建筑面积1],[建筑面积2],[联系电话],[联系手机] from [客户信息] order by [客户编号] DESC");
// Carries the owner's name but, unlike kListingList, neither of the two phone columns.
const QString kCustomerMatchListings = QStringLiteral("select [房源编号],[业主姓名],[登记日期],[当前状态],[物业名称],[建筑面积],[楼层/层高],[所处区域],[物业用途],[物业类别],[户型结构],[置业顾问],[装修程度],[房型],[建成年份],[具体地址],[房间数量],[基础设施],[配套设施],[出租],[出租价格],[出售],[出售价格(万元)] from [房源信息] order by [房源编号] DESC");
// The same columns and sort as kCustomerList, in a different column order, so the two texts are
// not interchangeable for anything that goes by column position.
const QString kCustomerFollowUpList = QStringLiteral("select [客户编号],[置业顾问],[客户姓名],[登记日期],[当前状态],[所处区域],[物业名称],[物业用途],[物业类别],[房间数量],[需求面积],[装修程度],[建成年份],[具体地址],[求租],[求购],[基础设施],[求租价格1],[求租价格2],[求购价格1],[求购价格2],[建成年份1],[建成年份2],[房间数量1],[房间数量2],[建筑面积1],[建筑面积2],[联系电话],[联系手机] from [客户信息] order by [客户编号] DESC");
} // namespace dmsql

// The order here becomes the order of the entries in schema(). A name must match the shipped
// schema exactly, or its entry there has no columns.
QStringList TtolvanerDMForm::tableNames()
{
    return {
        QStringLiteral("房屋来源"), QStringLiteral("房源状态"), QStringLiteral("物业用途"),
        QStringLiteral("物业类别"), QStringLiteral("装修程度"), QStringLiteral("所处区域"),
        QStringLiteral("房屋类型"), QStringLiteral("配套设施"), QStringLiteral("客户状态"),
        QStringLiteral("跟进方式"), QStringLiteral("付款方式"), QStringLiteral("分成说明"),
        QStringLiteral("用户信息"), QStringLiteral("合同样本"), QStringLiteral("员工信息"),
        QStringLiteral("部门信息"), QStringLiteral("临时配套设施"), QStringLiteral("操作人员"),
        QStringLiteral("工作人员操作权限"), QStringLiteral("操作权限集合表"), QStringLiteral("房源信息"),
        QStringLiteral("临时房源匹配"), QStringLiteral("客户信息"), QStringLiteral("来电信息"),
        QStringLiteral("房源跟进"), QStringLiteral("签约信息"), QStringLiteral("签约提成"),
        QStringLiteral("临时签约提成"), QStringLiteral("提成汇总"),
    };
}

// Built once, at the first call, and then returned by reference, so later calls do not parse the
// SQL again.
const db::Schema &TtolvanerDMForm::schema()
{
    // The tables of the list, each with its columns in the shipped schema.
    static const db::Schema required = [] {
        const db::Schema shipped = db::schemaOf(QString::fromUtf8(kShippedSchemaSql));
        db::Schema out;
        for (const QString &name : tableNames()) {
            const auto t = std::find_if(shipped.begin(), shipped.end(),
                                        [&](const db::TableColumns &c) { return c.table == name; });
            // A name not found in the shipped schema is kept with an empty column list instead of
            // being dropped, so the result has one entry for each name of tableNames().
            out.append(db::TableColumns{name, t == shipped.end() ? QStringList() : t->columns});
        }
        return out;
    }();
    return required;
}

// mainADOC has to exist before the first make(), because make() hands it to the dataset it
// creates.
TtolvanerDMForm::TtolvanerDMForm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("tolvanerDMForm"));
    mainADOC = new db::Connection(this);
    mainADOC->setObjectName(QStringLiteral("mainADOC"));
    // Set before StartUp opens the file. StartUp later passes the same schema to the background
    // file check.
    mainADOC->setRequiredSchema(schema());
    // An empty text means that the caller sets the SQL before opening, as the shift change does
    // with ADODS_list.
    ADOQ_change = make(QStringLiteral("ADOQ_change"), QString());
    ADODS_list = make(QStringLiteral("ADODS_list"), QString());
    // Both parameters must be set before opening: the operator in :czry and the function name,
    // such as 房源管理, in :gnmc. No row and a null [操作权限] are different results here, though neither
    // grants the right.
    ADOQ_findgzqx = make(QStringLiteral("ADOQ_findgzqx"), QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"));
    ADODS_gzqx = make(QStringLiteral("ADODS_gzqx"), QStringLiteral("select * from [操作权限集合表]"));
    ADOQ_findsamery = make(QStringLiteral("ADOQ_findsamery"), QStringLiteral("select * from [操作人员] where [操作人员]=:czry"));
    // Leaves out the built-in operator, who passes the rights rule without any rows. The literal
    // must stay equal to kSuperUser.
    ADODS_gzry = make(QStringLiteral("ADODS_gzry"), QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"), QStringLiteral("操作人员"));
    // Names a write table but no key column, as ADODS_gzry does; the lookup lists that follow name
    // both.
    ADOQ_czqx = make(QStringLiteral("ADOQ_czqx"), QStringLiteral("select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry"), QStringLiteral("工作人员操作权限"));
    // This and the following lookup lists share one pattern: the whole table is read, and changes
    // go back to the same table by [编号]. There is no order by, so the SQL promises no particular
    // row order.
    ADODS_fwly = make(QStringLiteral("ADODS_fwly"), QStringLiteral("select * from [房屋来源]"), QStringLiteral("房屋来源"), QStringLiteral("编号"));
    ADODS_fyzt = make(QStringLiteral("ADODS_fyzt"), QStringLiteral("select * from [房源状态]"), QStringLiteral("房源状态"), QStringLiteral("编号"));
    ADODS_wyyt = make(QStringLiteral("ADODS_wyyt"), QStringLiteral("select * from [物业用途]"), QStringLiteral("物业用途"), QStringLiteral("编号"));
    ADODS_wylb = make(QStringLiteral("ADODS_wylb"), QStringLiteral("select * from [物业类别]"), QStringLiteral("物业类别"), QStringLiteral("编号"));
    ADODS_zxcd = make(QStringLiteral("ADODS_zxcd"), QStringLiteral("select * from [装修程度]"), QStringLiteral("装修程度"), QStringLiteral("编号"));
    ADODS_scqy = make(QStringLiteral("ADODS_scqy"), QStringLiteral("select * from [所处区域]"), QStringLiteral("所处区域"), QStringLiteral("编号"));
    ADODS_fwlx = make(QStringLiteral("ADODS_fwlx"), QStringLiteral("select * from [房屋类型]"), QStringLiteral("房屋类型"), QStringLiteral("编号"));
    ADODS_ptss = make(QStringLiteral("ADODS_ptss"), QStringLiteral("select * from [配套设施]"), QStringLiteral("配套设施"), QStringLiteral("编号"));
    ADODS_khzt = make(QStringLiteral("ADODS_khzt"), QStringLiteral("select * from [客户状态]"), QStringLiteral("客户状态"), QStringLiteral("编号"));
    ADODS_gjfs = make(QStringLiteral("ADODS_gjfs"), QStringLiteral("select * from [跟进方式]"), QStringLiteral("跟进方式"), QStringLiteral("编号"));
    ADODS_fkfs = make(QStringLiteral("ADODS_fkfs"), QStringLiteral("select * from [付款方式]"), QStringLiteral("付款方式"), QStringLiteral("编号"));
    ADODS_fcsm = make(QStringLiteral("ADODS_fcsm"), QStringLiteral("select * from [分成说明]"), QStringLiteral("分成说明"), QStringLiteral("编号"));
    // Employees are keyed by [员工编号] and not [编号], and departments below likewise by [部门编号].
    ADODS_ygxx = make(QStringLiteral("ADODS_ygxx"), QStringLiteral("select * from [员工信息] order by [员工编号]"), QStringLiteral("员工信息"), QStringLiteral("员工编号"));
    ADOQ_ygbhxx = make(QStringLiteral("ADOQ_ygbhxx"), QStringLiteral("select * from [员工信息] where [员工编号]=:ygbh"));
    ADODS_bmxx = make(QStringLiteral("ADODS_bmxx"), QStringLiteral("select * from [部门信息]"), QStringLiteral("部门信息"), QStringLiteral("部门编号"));
    ADODS_htyb = make(QStringLiteral("ADODS_htyb"), QStringLiteral("select * from [合同样本]"), QStringLiteral("合同样本"), QStringLiteral("编号"));
    ADODS_zygw = make(QStringLiteral("ADODS_zygw"), QStringLiteral("select [员工编号],[员工姓名] from [员工信息] order by [员工编号]"));
    ADODS_tmpptss = make(QStringLiteral("ADODS_tmpptss"), QStringLiteral("select * from [临时配套设施]"), QStringLiteral("临时配套设施"));
    ADODS_mainfyxx = make(QStringLiteral("ADODS_mainfyxx"), QString());
    // The write target is fixed here while the select text is left to the caller. A text set later
    // therefore needs [房源编号] among its columns if rows are to be written back by that key.
    ADODS_fyxx = make(QStringLiteral("ADODS_fyxx"), QString(), QStringLiteral("房源信息"), QStringLiteral("房源编号"));
    ADOQ_fybhxx = make(QStringLiteral("ADOQ_fybhxx"), QStringLiteral("select * from [房源信息] where [房源编号]=:fybh"));
    ADODS_tmpfypp = make(QStringLiteral("ADODS_tmpfypp"), QStringLiteral("select * from [临时房源匹配]"), QStringLiteral("临时房源匹配"));
    // The status is compared as literal text, so renaming 有效客户 in the data would empty this list
    // without an error.
    ADODS_listyxkh = make(QStringLiteral("ADODS_listyxkh"), QStringLiteral("select * from [客户信息] where [当前状态]='有效客户' order by [客户编号]"));
    // Prices appear under aliases, so code reading this result must ask for 租价(元) and 售价(万元), not
    // the table's own column names. Both ends of the date range are included, and a listing with a
    // null [登记日期] matches no range.
    ADOQ_mdzt = make(QStringLiteral("ADOQ_mdzt"), QStringLiteral("select [房源编号],[登记日期],[所处区域],[物业名称],[户型结构],[楼层/层高],[建筑面积],[装修程度],[房型],[建成年份],[基础设施],[具体地址],[出租价格] as [租价(元)],[出售价格(万元)] as [售价(万元)],[置业顾问],[业主姓名],[联系电话],[联系手机],[出租],[出售],[当前状态] from [房源信息] where [当前状态]='正常状态' and [登记日期]>=:time1 and [登记日期]<=:time2 order by [登记日期]"));
    ADOQ_fycx = make(QStringLiteral("ADOQ_fycx"), QStringLiteral("select [房源编号],[登记日期],[房产来源],[业主姓名],[当前状态],[所处区域],[物业名称],[建筑面积],[房型],[楼层/层高],[置业顾问],[物业用途],[物业类别],[户型结构],[装修程度],[建成年份],[具体地址],[联系电话],[具体位置],[出租],[出售] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 order by [房源编号] DESC"));
    ADODS_khxx = make(QStringLiteral("ADODS_khxx"), QString(), QStringLiteral("客户信息"), QStringLiteral("客户编号"));
    ADODS_khpp = make(QStringLiteral("ADODS_khpp"), QString());
    ADOQ_khbhxx = make(QStringLiteral("ADOQ_khbhxx"), QStringLiteral("select * from [客户信息] where [客户编号]=:khbh"));
    ADODS_xzkh = make(QStringLiteral("ADODS_xzkh"), QStringLiteral("select [客户编号],[当前状态],[客户姓名],[登记日期],[置业顾问],[联系电话],[联系手机],[联系地址] from [客户信息] order by [客户编号] DESC"));
    ADOQ_khcx = make(QStringLiteral("ADOQ_khcx"), QStringLiteral("select [客户编号],[登记日期],[客户来源],[当前状态],[客户姓名],[物业名称],[需求面积],[所处区域],[物业用途],[物业类别],[房间数量],[装修程度],[置业顾问],[建成年份],[具体地址],[联系电话],[联系地址],[求租],[求购] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 order by [客户编号] DESC"));
    // The upper bound is compared with the full stored value. If :time2 is the 31st at 00:00, a
    // call stored as the 31st at 09:30 falls outside, so the caller's bound has to cover the end
    // of the day.
    ADOQ_ldxx = make(QStringLiteral("ADOQ_ldxx"), QStringLiteral("select * from [来电信息] where [来电时间]>=:time1 and [来电时间]<=:time2 order by [来电时间] DESC"), QStringLiteral("来电信息"), QStringLiteral("编号"));
    // Listing and customer follow-ups share the table 房源跟进. This query and the next differ only in
    // the number they filter by, and both write back by [编号].
    ADOQ_fygj = make(QStringLiteral("ADOQ_fygj"), QStringLiteral("select * from [房源跟进] where [房源编号]=:fybh order by [跟进时间] DESC"), QStringLiteral("房源跟进"), QStringLiteral("编号"));
    ADOQ_khgj = make(QStringLiteral("ADOQ_khgj"), QStringLiteral("select * from [房源跟进] where [客户编号]=:khbh order by [跟进时间] DESC"), QStringLiteral("房源跟进"), QStringLiteral("编号"));
    ADODS_fygjgl = make(QStringLiteral("ADODS_fygjgl"), QString());
    ADODS_khgjgl = make(QStringLiteral("ADODS_khgjgl"), QString());
    // The test against '' keeps the rows that belong to a listing; a null number fails it too. The
    // next query does the same for customers, so a row carrying both numbers appears in both
    // results.
    ADOQ_fygjcx = make(QStringLiteral("ADOQ_fygjcx"), QStringLiteral("select [房源编号],[跟进时间],[跟进人],[跟进方式],[跟进内容],[出租],[出售] from [房源跟进] where [跟进时间]>=:time1 and [跟进时间]<=:time2 and [房源编号]<>'' order by [跟进时间] DESC"));
    ADOQ_khgjcx = make(QStringLiteral("ADOQ_khgjcx"), QStringLiteral("select [客户编号],[跟进时间],[跟进人],[跟进方式],[跟进内容],[出租],[出售] from [房源跟进] where [跟进时间]>=:time1 and [跟进时间]<=:time2 and [客户编号]<>'' order by [跟进时间] DESC"));
    // Reminders are follow-up rows shown under other names: 提醒对象 is the column [跟进人] and 提醒内容 is
    // [跟进内容]. Writes still go to 房源跟进, which is why [编号] is selected. The test <>0 accepts a true
    // value stored as 1 or as -1.
    ADOQ_txgl = make(QStringLiteral("ADOQ_txgl"), QStringLiteral("select [编号],[跟进人] as [提醒对象],[联系方式],[提醒类型],[提醒日期],[提醒时间],[跟进内容] as [提醒内容] from [房源跟进] where [提醒日期]>=:time1 and [提醒日期]<=:time2 and [需要提醒]<>0 order by [提醒日期] DESC"), QStringLiteral("房源跟进"), QStringLiteral("编号"));
    // Writes to the same table and key as ADODS_fyxx, so the two datasets can hold separate copies
    // of one listing row.
    ADODS_cjgl = make(QStringLiteral("ADODS_cjgl"), QString(), QStringLiteral("房源信息"), QStringLiteral("房源编号"));
    ADOQ_qycx = make(QStringLiteral("ADOQ_qycx"), QStringLiteral("select [合同编号],[租售],[房源编号],[物业名称],[业主姓名],[客户编号],[客户姓名],[物业用途],[面积],[置业顾问],[签约日期],[合同到期日] from [签约信息] where [签约日期]>=:time1 and [签约日期]<=:time2 order by [合同编号] DESC"));
    ADOQ_qyfybhxx = make(QStringLiteral("ADOQ_qyfybhxx"), QStringLiteral("select * from [签约信息] where [房源编号]=:fybh"));
    ADOQ_qytcxx = make(QStringLiteral("ADOQ_qytcxx"), QStringLiteral("select * from [签约提成] where [合同编号]=:htbh order by [编号]"));
    // The temporary rows are keyed by [行号], whereas ADOQ_qytcxx sorts the lasting ones by [编号].
    ADODS_tmpqytc = make(QStringLiteral("ADODS_tmpqytc"), QStringLiteral("select * from [临时签约提成]"), QStringLiteral("临时签约提成"), QStringLiteral("行号"));
    ADOQ_tcmx = make(QStringLiteral("ADOQ_tcmx"), QStringLiteral("select * from [签约提成] where [提成时间]>=:time1 and [提成时间]<=:time2 order by [提成时间] DESC"));
    ADODS_tchz = make(QStringLiteral("ADODS_tchz"), QStringLiteral("select * from [提成汇总] order by [员工编号]"));
    ADOQ_tchzxx = make(QStringLiteral("ADOQ_tchzxx"), QStringLiteral("select * from [提成汇总] where [员工编号]=:ygbh"));
    // The equality on [合同编号] joins each contract to its commission rows, and dropping it would
    // pair every contract with every commission. The range applies to [提成时间], not to the signing
    // date used for sorting. There is no distinct: a contract with two commission rows for :ygbh
    // in the range is listed twice.
    ADOQ_tchzmx = make(QStringLiteral("ADOQ_tchzmx"), QStringLiteral("select [签约信息].[合同编号],[租售],[签约信息].[房源编号],[物业名称],[业主姓名],[客户编号],[客户姓名],[物业用途],[面积],[置业顾问],[签约日期],[合同到期日] from [签约信息],[签约提成] where [签约信息].[合同编号]=[签约提成].[合同编号] and [员工编号]=:ygbh and [提成时间]>=:time1 and [提成时间]<=:time2 order by [签约日期] DESC"));
    // In the grouped counts, count of a column skips nulls. With three rows of one source and two
    // with a null source, the result is 3 for that source and 0 for the null group.
    ADOQ_fwlytj = make(QStringLiteral("ADOQ_fwlytj"), QStringLiteral("select [房产来源] as [房屋来源],count([房产来源]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [房产来源]"));
    ADOQ_fyzttj = make(QStringLiteral("ADOQ_fyzttj"), QStringLiteral("select [当前状态] as [房源状态],count([当前状态]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [当前状态]"));
    ADOQ_wyyttj = make(QStringLiteral("ADOQ_wyyttj"), QStringLiteral("select [物业用途],count([物业用途]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [物业用途]"));
    ADOQ_wylbtj = make(QStringLiteral("ADOQ_wylbtj"), QStringLiteral("select [物业类别],count([物业类别]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [物业类别]"));
    ADOQ_scqytj = make(QStringLiteral("ADOQ_scqytj"), QStringLiteral("select [所处区域],count([所处区域]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [所处区域]"));
    ADOQ_khlytj = make(QStringLiteral("ADOQ_khlytj"), QStringLiteral("select [客户来源],count([客户来源]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [客户来源]"));
    ADOQ_khzttj = make(QStringLiteral("ADOQ_khzttj"), QStringLiteral("select [当前状态] as [客户状态],count([当前状态]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [当前状态]"));
    ADOQ_xqyttj = make(QStringLiteral("ADOQ_xqyttj"), QStringLiteral("select [物业用途] as [需求用途],count([物业用途]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [物业用途]"));
    ADOQ_xqlbtj = make(QStringLiteral("ADOQ_xqlbtj"), QStringLiteral("select [物业类别] as [需求类别],count([物业类别]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [物业类别]"));
    ADOQ_xqqytj = make(QStringLiteral("ADOQ_xqqytj"), QStringLiteral("select [所处区域] as [需求区域],count([所处区域]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [所处区域]"));
    // Rows fall into one group only when their stored [登记日期] values are equal, so a differing time
    // of day would split a day.
    ADOQ_rzfytj = make(QStringLiteral("ADOQ_rzfytj"), QStringLiteral("select [登记日期],count([登记日期]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [登记日期]"));
    // Groups by the stored month column but filters by the date. A range from the 10th to the 20th
    // gives a month's row that counts only those eleven days.
    ADOQ_yzfytj = make(QStringLiteral("ADOQ_yzfytj"), QStringLiteral("select [登记月份],count([登记月份]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [登记月份]"));
    ADOQ_rzkytj = make(QStringLiteral("ADOQ_rzkytj"), QStringLiteral("select [登记日期],count([登记日期]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [登记日期]"));
    ADOQ_yzkytj = make(QStringLiteral("ADOQ_yzkytj"), QStringLiteral("select [登记月份],count([登记月份]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [登记月份]"));
    // sum ignores null commissions, and a day whose commissions are all null gets a null amount
    // instead of 0.
    ADOQ_ryyetj = make(QStringLiteral("ADOQ_ryyetj"), QStringLiteral("select [签约日期] as [日期],sum([佣金总额]) as [金额(元)] from [签约信息] where [签约日期]>=:time1 and [签约日期]<=:time2 group by [签约日期]"));
    ADOQ_yyyetj = make(QStringLiteral("ADOQ_yyyetj"), QStringLiteral("select [签约月份] as [月份],sum([佣金总额]) as [金额(元)] from [签约信息] where [签约日期]>=:time1 and [签约日期]<=:time2 group by [签约月份]"));
    ADOQ_czcstj = make(QStringLiteral("ADOQ_czcstj"), QStringLiteral("select [租售状态] as [出租出售],count([租售状态]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [租售状态]"));
    ADOQ_qzqgtj = make(QStringLiteral("ADOQ_qzqgtj"), QStringLiteral("select [租购状态] as [求租求购],count([租购状态]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [租购状态]"));
    // One row per adviser and state: an adviser with 4 listings in one state and 2 in another gets
    // two rows. A combination without listings has no row at all, so a reader must supply the
    // zero.
    ADOQ_fysltj = make(QStringLiteral("ADOQ_fysltj"), QStringLiteral("select [置业顾问] as [员工编号],[租售状态],count([租售状态]) as [数量] from [房源信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [置业顾问],[租售状态]"));
    ADOQ_kysltj = make(QStringLiteral("ADOQ_kysltj"), QStringLiteral("select [置业顾问] as [员工编号],[租购状态],count([租购状态]) as [数量] from [客户信息] where [登记日期]>=:time1 and [登记日期]<=:time2 group by [置业顾问],[租购状态]"));
    // The aliases give the first two columns the same names as in ADOQ_fysltj, but the count is
    // called 成交数量 and the range is on the signing date.
    ADOQ_cjsltj = make(QStringLiteral("ADOQ_cjsltj"), QStringLiteral("select [置业顾问] as [员工编号],[租售] as [租售状态],count([租售]) as [成交数量] from [签约信息] where [签约日期]>=:time1 and [签约日期]<=:time2 group by [置业顾问],[租售]"));
}

// The new dataset is a child of this object, which frees it, so callers must not delete the
// returned pointer. A writeKey given without a writeTable is ignored.
db::Dataset *TtolvanerDMForm::make(const QString &name, const QString &sql, const QString &writeTable,
                                   const QString &writeKey)
{
    auto *ds = new db::Dataset(mainADOC, name, this);
    if (!sql.isEmpty())
        ds->setCommandText(sql);
    if (!writeTable.isEmpty())
        ds->setWriteTarget(writeTable, writeKey);
    m_members.append(ds);
    return ds;
}

// Compares names exactly, including case, and returns the first match in order of creation. The
// result is null for an unknown name and also for mainADOC, which is not in m_members.
db::Dataset *TtolvanerDMForm::member(const QString &name) const
{
    for (db::Dataset *ds : m_members)
        if (ds->name() == name)
            return ds;
    return nullptr;
}
