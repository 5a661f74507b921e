/*
 * Ties named grid columns to one right: marking stores the check itself as a column's rule, and a
 * change of rights makes the grids apply their layouts again, which asks it anew.
 */
#include "secretdata.h"
#include "dbgrid.h"
#include "app/rightrule.h"

namespace ui {

bool SecretDataShown()
{
    return HasRight(rights::kSecretData);
}

QStringList OwnerSecretColumns()
{
    return {QStringLiteral("业主姓名"), QStringLiteral("联系电话"), QStringLiteral("联系手机"),
            QStringLiteral("具体位置"), QStringLiteral("备注说明")};
}

QStringList CustomerSecretColumns()
{
    return {QStringLiteral("客户姓名"), QStringLiteral("联系电话"), QStringLiteral("联系手机"),
            QStringLiteral("联系地址"), QStringLiteral("备注说明")};
}

void SecretRightChanged()
{
    DBGrid::applyAllColumnLayouts();
}

void MarkSecretColumns(GridLayout &layout, const QStringList &names)
{
    for (GridColumn &c : layout.columns) {
        // Names that match no column are ignored.
        if (names.contains(c.name))
            c.shownWhen = SecretDataShown;
    }
}

} // namespace ui
