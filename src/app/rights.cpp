#include "rights.h"

#include "tolvanerDM.h"
#include "ui/seam.h"

QString CurrentOperator;

bool RightAllowed(const QString &op, const QString &function, const RightLookup &lookup)
{
    if (op == kSuperUser)
        return true;
    const std::optional<db::Value> right = lookup(op, function);
    if (!right || right->isNull())
        return false;
    return right->toBool();
}

QString RefusalMessage(const QString &function)
{
    if (function == QStringLiteral("操作权限"))
        return QStringLiteral("对不起，您无权进行操作权限设置！");
    return QStringLiteral("对不起，您无权进行") + function + QStringLiteral("操作！");
}

namespace {

std::optional<db::Value> lookupRightsTable(const QString &op, const QString &function)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_findgzqx;
    if (q->active())
        q->close();
    q->setParam(QStringLiteral("czry"), op);
    q->setParam(QStringLiteral("gnmc"), function);
    q->open();
    if (q->isEmpty())
        return std::nullopt;
    q->first();
    return q->fieldByName(QStringLiteral("操作权限")).value();
}

} // namespace

bool CheckRight(const QString &function, bool silent)
{
    if (silent)
        return RightAllowed(CurrentOperator, function, lookupRightsTable);
    return CheckRight(function, RefusalMessage(function));
}

bool CheckRight(const QString &function, const QString &refusalText)
{
    if (RightAllowed(CurrentOperator, function, lookupRightsTable))
        return true;
    ui::showMessage(refusalText, ui::MsgIcon::Error);
    return false;
}
