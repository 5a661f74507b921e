/*
 * Builds one table that describes the program's windows and lets callers handle them without
 * knowing their classes. The first call of windows() runs build(), where each row passes through
 * the template window(); it takes a typed global and stores closures that work on plain ui::Form
 * pointers. find() searches the same table by instance name. The closures act on the global
 * instances themselves, so they share state with code that uses those globals directly. A window
 * made through a row needs create first and formCreate after it, because formCreate reads the
 * global that create sets.
 */
#include "registry.h"

#include "main.h"
#include "rights.h"
#include "listings/homepage.h"
#include "ui/form.h"
#include "admin/bmgl.h"
#include "admin/bmxx.h"
#include "admin/bqxx.h"
#include "admin/cssz.h"
#include "admin/csszs.h"
#include "admin/czysz.h"
#include "admin/gsxx.h"
#include "admin/gzrysingle.h"
#include "admin/htxx.h"
#include "admin/htyb.h"
#include "admin/mypreview.h"
#include "admin/xtjs.h"
#include "admin/xzgw.h"
#include "admin/xzss.h"
#include "admin/yggl.h"
#include "admin/ygxx.h"
#include "admin/ygxxreport.h"
#include "app/changemm.h"
#include "app/login.h"
#include "app/main.h"
#include "app/relogin.h"
#include "app/srf.h"
#include "customers/khbmxx.h"
#include "customers/khcx.h"
#include "customers/khgl.h"
#include "customers/khxx.h"
#include "customers/khxxreport.h"
#include "customers/kycx.h"
#include "customers/ldjl.h"
#include "customers/ldjlreport.h"
#include "customers/ldtx.h"
#include "customers/xzkh.h"
#include "deals/cjgl.h"
#include "deals/cjxxreport.h"
#include "deals/fcxx.h"
#include "deals/qycx.h"
#include "deals/qyxx.h"
#include "deals/tchz.h"
#include "deals/tchzreport.h"
#include "deals/tcmx.h"
#include "deals/tcmxreport.h"
#include "deals/xzhtwb.h"
#include "deals/zhtj.h"
#include "followups/fygj.h"
#include "followups/fygjreport.h"
#include "followups/fygjxx.h"
#include "followups/gjcx.h"
#include "followups/kygj.h"
#include "followups/txgl.h"
#include "followups/txglreport.h"
#include "followups/txxx.h"
#include "listings/fycx.h"
#include "listings/fygl.h"
#include "listings/fyxx.h"
#include "listings/fyxxreport.h"
#include "listings/mdzt.h"
#include "listings/mdztreport.h"
#include "listings/photo.h"
#include "listings/zsfcx.h"
#include "maintenance/databackup.h"
#include "maintenance/datarestore.h"
#include "maintenance/selectdirecory.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/ysgc.h"

namespace registry {

namespace {

// Turns literals into a string list in the order given; an empty list gives an empty result.
// Latin-1 decoding is enough for the plain ASCII object names passed here, but Chinese text would
// come out garbled, so captions must not go through it.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Makes one Launcher per pair of handler name and source objects, keeping their order. The third
// member, run, is left empty; build() later fills it for a single row, the listing window. For
// example {"N8Click", names({"N8", "SpeedButton32"})} becomes one launcher with two sources, so
// the menu item and the navigation button share one handler.
QList<Launcher> launchers(std::initializer_list<std::pair<const char *, QStringList>> list)
{
    QList<Launcher> out;
    for (const auto &[handler, sources] : list)
        out.append({QString::fromLatin1(handler), sources, {}});
    return out;
}

// Fills one row. W is deduced from the global, so the compiler ties the closures to the right
// class, but instance, class, folder and unit are plain text that nothing here compares with W. A
// misspelt name still compiles and shows up only when something looks for it, so copy these
// strings from the declarations with care.
template <typename W>
Window window(ui::Instance<W> &global, const char *instance, const char *className, const char *folder,
              const char *unit, const char *caption, const char *role, const QString &right,
              QList<Launcher> launchers, QStringList boxes)
{
    Window w;
    w.instance = QString::fromLatin1(instance);
    w.className = QString::fromLatin1(className);
    w.folder = QString::fromLatin1(folder);
    w.unit = QString::fromLatin1(unit);
    // Caption and role are decoded as UTF-8 because captions hold Chinese text. Read as Latin-1,
    // the four characters of 房源管理 would turn into twelve meaningless ones, one for each byte.
    w.caption = QString::fromUtf8(caption);
    w.role = QString::fromUtf8(role);
    w.right = right;
    w.launchers = std::move(launchers);
    w.inputBoxes = std::move(boxes);
    // The closures live on in the row after this function returns, so they capture by value: the
    // address of the global, which lasts as long as the program, and copies of the strings.
    // Capturing a local variable or w by reference would leave them dangling.
    ui::Instance<W> *g = &global;
    const QString name = w.instance;
    // The constructor finishes before the global is assigned, so code inside a constructor can't
    // reach its own window through the global. FormCreate isn't called here; the separate
    // formCreate closure does that once the global points to the new window. The form is made
    // without a parent, so its lifetime is not tied to another widget by this step.
    w.create = [g, name]() -> ui::Form * {
        W *form = new W();
        *g = form;
        form->setObjectName(name);
        return form;
    };
    // The requires test is settled at compile time for each W: a class without a callable
    // FormCreate gets a closure that does nothing instead of a compile error. Because of this,
    // renaming FormCreate in a window silently drops the call. The closure uses the result of
    // existing() without a null test, so an instance must already be there.
    w.formCreate = [g] {
        if constexpr (requires(W *f) { f->FormCreate(); })
            g->existing()->FormCreate();
    };
    w.instanceNow = [g]() -> ui::Form * { return g->get(); };
    w.existing = [g]() -> ui::Form * { return g->existing(); };
    w.setMaker = [g](std::function<void()> make) { g->setMaker(std::move(make)); };
    // Resets only the global pointer; the closure itself has no delete, so ending the form's life
    // remains a separate matter for whoever calls it.
    w.clearGlobal = [g] { *g = nullptr; };
    // The order matters. The right is checked first, so a refused operator returns before get() is
    // asked for the window. Next, a class that has PrepareForLaunch may still stop the launch by
    // returning false, before anything is shown. Only then does the window run modally. An empty
    // right skips the check, and a class without PrepareForLaunch goes straight to ShowModal.
    w.launch = [g, right] {
        if (!right.isEmpty() && !CheckRight(right))
            return;
        W *form = g->get();
        if constexpr (requires(W *f) { f->PrepareForLaunch(); }) {
            if (!form->PrepareForLaunch())
                return;
        }
        form->ShowModal();
    };
    return w;
}

// Lists the rows by hand. The arguments run: global, instance, class, folder, unit, caption, role,
// right, launchers, input boxes. Instance names must stay unique, since find() returns the first
// match and would hide a second row of the same name. Captions may repeat: 客户信息 belongs to both
// khxxForm and xzkhForm, so a caption can't identify a window.
QList<Window> build()
{
    // The empty right, which makes the launch closure skip CheckRight.
    const QString none;
    QList<Window> all;
    all << window(LoginForm, "LoginForm", "TLoginForm", "app", "login", "欢迎使用Quorvel房产中介管理系统",
                  "login window", none, {},
                  {});
    // This row has no launchers: the main window is not opened from its own menu, and its help and
    // exit buttons are handled by its own methods.
    all << window(mainForm, "mainForm", "TmainForm", "app", "main", "Quorvel房产中介管理系统",
                  "main window (frame, navigation, launchers, exit)", none, {},
                  names({"Edit1"}));
    all << window(fyglForm, "fyglForm", "TfyglForm", "listings", "fygl", "房源管理",
                  "listing management", rights::kListingManagement, launchers({{"N8Click", names({"N8", "SpeedButton32"})}}),
                  names({"Edit1"}));
    all << window(cjglForm, "cjglForm", "TcjglForm", "deals", "cjgl", "成交管理",
                  "deal management", rights::kDealManagement, launchers({{"N9Click", names({"N9", "SpeedButton33"})}}),
                  names({"Edit1", "Edit26"}));
    all << window(fygjForm, "fygjForm", "TfygjForm", "followups", "fygj", "房源跟进",
                  "listing follow-ups", rights::kListingFollowUps, launchers({{"N10Click", names({"N10", "SpeedButton34"})}}),
                  names({"Edit1", "Edit26"}));
    all << window(mdztForm, "mdztForm", "TmdztForm", "listings", "mdzt", "门店招贴单",
                  "shop-window posters", rights::kPosters, launchers({{"N11Click", names({"N11", "SpeedButton35"})}}),
                  names({"Edit1"}));
    all << window(khglForm, "khglForm", "TkhglForm", "customers", "khgl", "客户管理",
                  "customer management", rights::kCustomerManagement, launchers({{"N12Click", names({"N12", "SpeedButton2"})}}),
                  names({"Edit1"}));
    all << window(qycxForm, "qycxForm", "TqycxForm", "deals", "qycx", "签约查询",
                  "signing query", rights::kSigningQuery, launchers({{"N13Click", names({"N13", "SpeedButton3"})}}),
                  names({"Edit1"}));
    // The unit name can differ from the instance name: khgjForm lives in kygj, and further down
    // czszForm lives in czysz and backupForm in databackup. Neither can be derived from the other,
    // so both are spelled out.
    all << window(khgjForm, "khgjForm", "TkhgjForm", "followups", "kygj", "客户跟进",
                  "customer follow-ups", rights::kCustomerFollowUps, launchers({{"N14Click", names({"N14", "SpeedButton4"})}}),
                  names({"Edit1", "Edit26"}));
    all << window(ldjlForm, "ldjlForm", "TldjlForm", "customers", "ldjl", "来电记录",
                  "call log", rights::kCallLog, launchers({{"N15Click", names({"N15", "SpeedButton5"})}}),
                  names({"Edit1"}));
    all << window(fycxForm, "fycxForm", "TfycxForm", "listings", "fycx", "房源查询",
                  "listing query", rights::kListingQuery, launchers({{"N16Click", names({"N16", "SpeedButton6"})}}),
                  names({"Edit1"}));
    all << window(kycxForm, "kycxForm", "TkycxForm", "customers", "kycx", "客源查询",
                  "client-source query", rights::kClientSourceQuery, launchers({{"N17Click", names({"N17", "SpeedButton7"})}}),
                  names({"Edit1"}));
    all << window(txglForm, "txglForm", "TtxglForm", "followups", "txgl", "提醒管理",
                  "reminders", rights::kReminders, launchers({{"N18Click", names({"N18", "SpeedButton8"})}}),
                  names({"Edit1"}));
    // Menu and button numbers don't run in step. N18 goes with SpeedButton8, but N19 goes with
    // SpeedButton10, N21 with SpeedButton11 and N20 with SpeedButton9. The handler takes the
    // number of the menu item, so a pair can't be filled in by counting on.
    all << window(tcmxForm, "tcmxForm", "TtcmxForm", "deals", "tcmx", "提成明细",
                  "commission detail", rights::kCommissionDetail, launchers({{"N19Click", names({"N19", "SpeedButton10"})}}),
                  names({"Edit1"}));
    all << window(tchzForm, "tchzForm", "TtchzForm", "deals", "tchz", "提成汇总",
                  "commission summary", rights::kCommissionSummary, launchers({{"N21Click", names({"N21", "SpeedButton11"})}}),
                  names({"Edit1"}));
    all << window(zhtjForm, "zhtjForm", "TzhtjForm", "deals", "zhtj", "综合统计",
                  "statistics with charts", rights::kStatistics, launchers({{"N20Click", names({"N20", "SpeedButton9"})}}),
                  {});
    all << window(csszForm, "csszForm", "TcsszForm", "admin", "cssz", "参数设置",
                  "lookup table editor", rights::kLookupSettings, launchers({{"N22Click", names({"N22", "SpeedButton14"})}}),
                  {});
    // Two handlers open this window: N23Click, shared by the menu item and a navigation button,
    // and SpeedButton29Click for the toolbar. The right belongs to the row and not to a launcher,
    // so the launch closure checks the same one for both.
    all << window(gsxxForm, "gsxxForm", "TgsxxForm", "admin", "gsxx", "公司信息",
                  "company information", rights::kCompanyInformation, launchers({{"N23Click", names({"N23", "SpeedButton12"})}, {"SpeedButton29Click", names({"SpeedButton29"})}}),
                  names({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}));
    all << window(htybForm, "htybForm", "ThtybForm", "admin", "htyb", "合同样本设置",
                  "contract templates", rights::kContractTemplates, launchers({{"N24Click", names({"N24", "SpeedButton15"})}}),
                  {});
    all << window(ygglForm, "ygglForm", "TygglForm", "admin", "yggl", "员工管理",
                  "employee management", rights::kEmployeeManagement, launchers({{"N25Click", names({"N25", "SpeedButton13"})}}),
                  names({"Edit1"}));
    all << window(fyxxForm, "fyxxForm", "TfyxxForm", "listings", "fyxx", "房源信息",
                  "listing window (listing record)", rights::kNewListing, launchers({{"SpeedButton23Click", names({"SpeedButton23"})}}),
                  names({"Edit3", "Edit4", "Edit13", "Edit14", "Edit16", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Memo1", "Memo2"}));
    // Rows with an empty right and no launchers, like this one, describe windows that no menu item
    // or button of the table opens. They still get the full set of closures, but their launch
    // closure checks no right.
    all << window(zsfcxForm, "zsfcxForm", "TzsfcxForm", "listings", "zsfcx", "租售房查询",
                  "advanced rent/sale query", none, {},
                  names({"Edit7", "Edit8"}));
    all << window(qyxxForm, "qyxxForm", "TqyxxForm", "deals", "qyxx", "签约信息",
                  "signing dialog with commission split", none, {},
                  names({"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit14"}));
    all << window(khxxForm, "khxxForm", "TkhxxForm", "customers", "khxx", "客户信息",
                  "customer window (customer record)", rights::kNewCustomer, launchers({{"SpeedButton24Click", names({"SpeedButton24"})}}),
                  names({"Edit3", "Edit4", "Edit11", "Edit12", "Edit15", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Memo1", "Memo2"}));
    all << window(csszsForm, "csszsForm", "TcsszsForm", "admin", "csszs", "参数设置",
                  "lookup value dialog", none, {},
                  names({"Edit1"}));
    all << window(ygxxForm, "ygxxForm", "TygxxForm", "admin", "ygxx", "员工信息",
                  "employee dialog (employee record)", none, {},
                  names({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Memo1"}));
    all << window(DovrPreview, "DovrPreview", "TDovrPreview", "admin", "mypreview", "打印预览",
                  "print preview", none, {},
                  {});
    all << window(ygxxreportForm, "ygxxreportForm", "TygxxreportForm", "admin", "ygxxreport", "员工信息",
                  "employee report", none, {},
                  {});
    all << window(bmglForm, "bmglForm", "TbmglForm", "admin", "bmgl", "部门管理",
                  "department management", none, {},
                  {});
    all << window(bmxxForm, "bmxxForm", "TbmxxForm", "admin", "bmxx", "部门信息",
                  "department dialog", none, {},
                  names({"Edit1", "Edit2"}));
    all << window(htxxForm, "htxxForm", "ThtxxForm", "admin", "htxx", "合同信息",
                  "contract template dialog", none, {},
                  names({"Edit1"}));
    all << window(xzgwForm, "xzgwForm", "TxzgwForm", "admin", "xzgw", "置业顾问",
                  "agent picker", none, {},
                  {});
    all << window(xzssForm, "xzssForm", "TxzssForm", "admin", "xzss", "配套设施",
                  "facilities picker", none, {},
                  {});
    all << window(photoForm, "photoForm", "TphotoForm", "listings", "photo", "房产图片",
                  "listing photo viewer", none, {},
                  {});
    all << window(fyxxreportForm, "fyxxreportForm", "TfyxxreportForm", "listings", "fyxxreport", "房源信息表",
                  "listing report", none, {},
                  {});
    all << window(khbmxxForm, "khbmxxForm", "TkhbmxxForm", "customers", "khbmxx", "客户保密信息",
                  "secret-data viewer", none, {},
                  {});
    all << window(khcxForm, "khcxForm", "TkhcxForm", "customers", "khcx", "客户查询",
                  "customer query dialog", none, {},
                  names({"Edit5", "Edit6"}));
    all << window(khxxreportForm, "khxxreportForm", "TkhxxreportForm", "customers", "khxxreport", "客户信息表",
                  "customer report", none, {},
                  {});
    all << window(fygjxxForm, "fygjxxForm", "TfygjxxForm", "followups", "fygjxx", "跟进信息",
                  "follow-up editor", none, {},
                  names({"Memo1"}));
    all << window(fygjreportForm, "fygjreportForm", "TfygjreportForm", "followups", "fygjreport", "跟进记录",
                  "follow-up report", none, {},
                  {});
    all << window(xzkhForm, "xzkhForm", "TxzkhForm", "customers", "xzkh", "客户信息",
                  "customer picker", none, {},
                  names({"Edit1"}));
    all << window(fcxxForm, "fcxxForm", "TfcxxForm", "deals", "fcxx", "分成信息",
                  "commission share dialog", none, {},
                  {});
    all << window(xzhtwbForm, "xzhtwbForm", "TxzhtwbForm", "deals", "xzhtwb", "选择合同文本",
                  "contract text chooser", none, {},
                  {});
    all << window(cjxxreportForm, "cjxxreportForm", "TcjxxreportForm", "deals", "cjxxreport", "成交信息",
                  "deal report", none, {},
                  {});
    all << window(mdztreportForm, "mdztreportForm", "TmdztreportForm", "listings", "mdztreport", "门店招贴单",
                  "poster report", none, {},
                  {});
    all << window(ldtxForm, "ldtxForm", "TldtxForm", "customers", "ldtx", "来电提醒",
                  "incoming-call dialog", none, {},
                  names({"Edit1", "Memo1"}));
    all << window(ldjlreportForm, "ldjlreportForm", "TldjlreportForm", "customers", "ldjlreport", "来电记录",
                  "call report", none, {},
                  {});
    all << window(txxxForm, "txxxForm", "TtxxxForm", "followups", "txxx", "提醒信息",
                  "reminder dialog", none, {},
                  names({"Memo1"}));
    all << window(txglreportForm, "txglreportForm", "TtxglreportForm", "followups", "txglreport", "提醒信息",
                  "reminder report", none, {},
                  {});
    all << window(tcmxreportForm, "tcmxreportForm", "TtcmxreportForm", "deals", "tcmxreport", "提成明细",
                  "commission detail report", none, {},
                  {});
    all << window(tchzreportForm, "tchzreportForm", "TtchzreportForm", "deals", "tchzreport", "提成汇总",
                  "commission summary report", none, {},
                  {});
    all << window(gjcxForm, "gjcxForm", "TgjcxForm", "followups", "gjcx", "跟进查询",
                  "follow-up query", rights::kFollowUpQuery, launchers({{"SpeedButton25Click", names({"SpeedButton25"})}}),
                  names({"Edit1", "Edit2"}));
    all << window(czszForm, "czszForm", "TczszForm", "admin", "czysz", "操作人员权限设置",
                  "operators and their rights", rights::kOperatorRights, launchers({{"N26Click", names({"N26"})}}),
                  {});
    all << window(sjysForm, "sjysForm", "TsjysForm", "maintenance", "sjys", "数据压缩",
                  "database compaction", rights::kCompaction, launchers({{"N29Click", names({"N29"})}}),
                  {});
    all << window(sjqlForm, "sjqlForm", "TsjqlForm", "maintenance", "sjql", "数据清理",
                  "data cleanup", rights::kCleanup, launchers({{"N30Click", names({"N30"})}}),
                  {});
    all << window(ysgcForm, "ysgcForm", "TysgcForm", "maintenance", "ysgc", "压缩数据",
                  "compaction progress", none, {},
                  {});
    all << window(restoreForm, "restoreForm", "TrestoreForm", "maintenance", "datarestore", "数据恢复",
                  "database restore", rights::kRestore, launchers({{"N28Click", names({"N28"})}}),
                  {});
    all << window(backupForm, "backupForm", "TbackupForm", "maintenance", "databackup", "数据备份",
                  "database backup", rights::kBackup, launchers({{"N27Click", names({"N27"})}}),
                  {});
    all << window(selctdirectoryForm, "selctdirectoryForm", "TselctdirectoryForm", "maintenance", "selectdirecory", "硬盘备份路径选择",
                  "backup folder chooser", none, {},
                  {});
    all << window(gzrysingleForm, "gzrysingleForm", "TgzrysingleForm", "admin", "gzrysingle", "操作人员",
                  "operator dialog", none, {},
                  names({"Edit1"}));
    // This row and the four after it have launchers but no right, so their launch closures open
    // the window without asking CheckRight.
    all << window(xtjsForm, "xtjsForm", "TxtjsForm", "admin", "xtjs", "软件简介",
                  "introduction box", none, launchers({{"N33Click", names({"N33"})}}),
                  {});
    all << window(bqxxForm, "bqxxForm", "TbqxxForm", "admin", "bqxx", "版权信息",
                  "about box", none, launchers({{"N31Click", names({"N31"})}}),
                  {});
    all << window(changemmForm, "changemmForm", "TchangemmForm", "app", "changemm", "更改密码",
                  "password change", none, launchers({{"SpeedButton28Click", names({"SpeedButton28"})}}),
                  {});
    all << window(reloginForm, "reloginForm", "TreloginForm", "app", "relogin", "换班登录",
                  "shift change", none, launchers({{"SpeedButton30Click", names({"SpeedButton30"})}}),
                  {});
    all << window(srfForm, "srfForm", "TsrfForm", "app", "srf", "设置输入法",
                  "input-method setting", none, launchers({{"N7Click", names({"N7"})}}),
                  {});
    // The toolbar's 新增房源 runs the home page's 新增房源, which checks the
    // right and prepares the listing window itself.
    for (Window &w : all) {
        // The row is found by name, so it may move within the list, but it must keep
        // SpeedButton23Click as its first launcher: index 0 is used without a size check. The loop
        // variable is a reference, as a copy would lose the change. mainForm and homePage are read
        // when the launcher runs, not while the table is built, so the main window need not exist
        // yet at this point.
        if (w.instance == QStringLiteral("fyxxForm"))
            w.launchers[0].run = [] { mainForm->homePage->BitBtn3Click(); };
    }
    return all;
}

} // namespace

// The table is built on the first call and then kept unchanged until the program ends, so
// references to it and pointers to its rows stay valid. The language guarantees that only one
// thread builds it. Nothing that build() runs may call windows() or find(), because that would
// re-enter the static while it is still being initialised.
const QList<Window> &windows()
{
    static const QList<Window> all = build();
    return all;
}

// Compares the whole instance name, with case, row by row. "khgjForm" finds its row, while the
// unit name "kygj" or an empty string gives nullptr, so callers must test the result. The pointer
// leads into the shared table and must not be deleted.
const Window *find(const QString &instance)
{
    for (const Window &w : windows()) {
        if (w.instance == instance)
            return &w;
    }
    return nullptr;
}

} // namespace registry
