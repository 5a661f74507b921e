/*
 * Decides whether an operator may use a function. HasRight gives CurrentOperator and
 * RightsTableLookup to RightAllowed, which accepts any lookup and so can run without a database.
 */
#include "rightrule.h"

#include "tolvanerDM.h"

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
    if (function == rights::kOperatorRights)
        return QStringLiteral("对不起，您无权进行操作权限设置！");
    return QStringLiteral("对不起，您无权进行") + function + QStringLiteral("操作！");
}

std::optional<db::Value> RightsTableLookup(const QString &op, const QString &function)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_findgzqx;
    // A lookup leaves the query open, so the next one closes it before setting new parameters.
    if (q->active())
        q->close();
    q->setParam(QStringLiteral("czry"), op);
    q->setParam(QStringLiteral("gnmc"), function);
    q->open();
    // No row becomes nullopt, which RightAllowed refuses just like a null value.
    if (q->isEmpty())
        return std::nullopt;
    q->first();
    return q->fieldByName(QStringLiteral("操作权限")).value();
}

bool HasRight(const QString &function)
{
    return RightAllowed(CurrentOperator, function, RightsTableLookup);
}
