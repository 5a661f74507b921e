#include "secretdata.h"
#include "dbgrid.h"
#include "app/rightrule.h"

namespace ui {

bool SecretDataShown()
{
    return HasRight(rights::kSecretData);
}

void MarkSecretColumns(GridLayout &layout, const QStringList &names)
{
    for (GridColumn &c : layout.columns) {
        if (names.contains(c.name))
            c.shownWhen = SecretDataShown;
    }
}

} // namespace ui
