/*
 * Builds the two multi-line texts that describe a listing. The builders take their columns by name
 * through a reader function, so they don't depend on where the row comes from; RowOf makes such a
 * reader from a dataset.
 */
#include "listingdetails.h"
#include "listingtexts.h"
#include "db/dataset.h"

namespace listings {

static const QString kCrLf = QStringLiteral("\r\n");

// The reader keeps only the pointer and looks the field up at each call. It therefore follows the
// dataset to another row, and the dataset must outlive it.
ListingRow RowOf(const db::Dataset *ds)
{
    return [ds](const QString &column) { return ds->fieldByName(column).value(); };
}

static QString text(const ListingRow &row, const char *column)
{
    return row(QString::fromUtf8(column)).toString();
}

QString ListingPublicDetails(const ListingRow &row)
{
    QString s;
    // The rent and sale lines are independent: a listing with both flags gets two lines, one with
    // neither starts with the blank line below.
    if (row(QStringLiteral("出租")).toBool())
        s += QStringLiteral("此房出租：出租价格：") + GeneralNumberText(row(QStringLiteral("出租价格")))
             + QStringLiteral("元/月：") + text(row, "出租说明") + kCrLf;
    if (row(QStringLiteral("出售")).toBool())
        s += QStringLiteral("此房出售：出售价格：")
             + GeneralNumberText(row(QStringLiteral("出售价格(万元)"))) + QStringLiteral("万元：")
             + text(row, "出售说明") + kCrLf;
    s += kCrLf;
    s += QStringLiteral("基础设施：") + text(row, "基础设施") + kCrLf;
    s += QStringLiteral("配套设施：") + text(row, "配套设施") + kCrLf;
    s += kCrLf;
    s += QStringLiteral("详细信息：") + text(row, "房源信息");
    return s;
}

QString ListingSecretDetails(const ListingRow &row)
{
    return QStringLiteral("业主姓名：") + text(row, "业主姓名") + kCrLf
           + QStringLiteral("联系电话：") + text(row, "联系电话") + kCrLf
           + QStringLiteral("联系手机：") + text(row, "联系手机") + kCrLf
           + QStringLiteral("具体位置：") + text(row, "具体位置") + kCrLf
           + QStringLiteral("备注说明：") + text(row, "备注说明") + kCrLf;
}

} // namespace listings
