#pragma once
// The rights rule: the built-in super user passes; any other operator needs
// a rights row for the function whose [操作权限] is true. No widgets here:
// the refusing check with its message box is CheckRight (rights.h).
#include "db/value.h"
#include <QString>
#include <functional>
#include <optional>

// The function names of [操作权限集合表], each written once.
namespace rights {
inline const QString kListingManagement = QStringLiteral("房源管理");
inline const QString kDealManagement = QStringLiteral("成交管理");
inline const QString kListingFollowUps = QStringLiteral("房源跟进");
inline const QString kPosters = QStringLiteral("门店招贴");
inline const QString kCustomerManagement = QStringLiteral("客户管理");
inline const QString kSigningQuery = QStringLiteral("签约查询");
inline const QString kCustomerFollowUps = QStringLiteral("客户跟进");
inline const QString kCallLog = QStringLiteral("来电记录");
inline const QString kListingQuery = QStringLiteral("房源查询");
inline const QString kClientSourceQuery = QStringLiteral("客源查询");
inline const QString kReminders = QStringLiteral("提醒管理");
inline const QString kStatistics = QStringLiteral("综合统计");
inline const QString kCommissionDetail = QStringLiteral("提成明细");
inline const QString kCommissionSummary = QStringLiteral("提成汇总");
inline const QString kCompanyInformation = QStringLiteral("公司信息");
inline const QString kEmployeeManagement = QStringLiteral("员工管理");
inline const QString kLookupSettings = QStringLiteral("参数设置");
inline const QString kContractTemplates = QStringLiteral("合同样本");
inline const QString kOperatorRights = QStringLiteral("操作权限");
inline const QString kBackup = QStringLiteral("数据备份");
inline const QString kRestore = QStringLiteral("数据恢复");
inline const QString kCompaction = QStringLiteral("数据压缩");
inline const QString kCleanup = QStringLiteral("数据清理");
inline const QString kNewListing = QStringLiteral("新增房源");
inline const QString kNewCustomer = QStringLiteral("新增客户");
inline const QString kFollowUpQuery = QStringLiteral("跟进查询");
inline const QString kPrintListings = QStringLiteral("打印房源");
inline const QString kSecretData = QStringLiteral("保密信息");

// The own wordings of the secret-data items.
inline const QString kCustomerSecretRefusal = QStringLiteral("对不起，您无权查看客户保密信息！");
inline const QString kOwnerSecretRefusal = QStringLiteral("对不起，您无权查看房源保密信息！");
} // namespace rights

// The operator on whose behalf the program acts (the login window's public
// field TLoginForm::CurrentOperator refers to this text).
extern QString CurrentOperator;

// The built-in operator who holds every right.
inline const QString kSuperUser = QStringLiteral("超级用户");

// What the rights table holds for (operator, function): no row, or the
// row's [操作权限] (possibly null).
using RightLookup =
    std::function<std::optional<db::Value>(const QString &op, const QString &function)>;

// The rule over a lookup; the lookup is not asked for the super user.
bool RightAllowed(const QString &op, const QString &function, const RightLookup &lookup);

// The rights table through tolvanerDMForm->ADOQ_findgzqx.
std::optional<db::Value> RightsTableLookup(const QString &op, const QString &function);

// The refusal text of a function: "对不起，您无权进行<function>操作！", or the
// own wording of 操作权限.
QString RefusalMessage(const QString &function);

// The silent check: the rule for CurrentOperator over the rights table; no
// message. The caller skips only the guarded part.
bool HasRight(const QString &function);
