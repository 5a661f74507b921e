/*
 * Finds the next listing number of a day by taking the highest serial already in use and adding
 * one. The maximum comes from the listings registered on that day and from the numbers with that
 * day's prefix in four tables. The code only reads and reserves nothing, so the same number comes
 * back until a row carrying it is stored.
 */
#include "listingnumber.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/connection.h"

namespace listings {

QString ListingNumbersExhaustedMessage()
{
    return QStringLiteral("今天的房源编号已经用完（每天最多9999个），不能再新增房源！");
}

static int serialOf(const QString &number)
{
    // Characters 11 to 14 (from 1): the four digits after the prefix.
    const QString serial = number.mid(10, 4);
    // No rows give an empty maximum, which counts as serial 0, so the first number of a day ends
    // in 0001. Non-numeric characters count as 0 as well.
    if (serial.isEmpty())
        return 0;
    bool ok = false;
    const int n = serial.toInt(&ok);
    return ok ? n : 0;
}

static QString maxText(const QString &sql, const QString &param, const db::Value &value)
{
    return tolvanerDMForm->mainADOC->scalar(sql, {{param, value}}).toString();
}

QString NextListingNumberFor(const QDate &day)
{
    const QString prefix = QStringLiteral("FC") + day.toString(QStringLiteral("yyyyMMdd"));

    // Selected by registration date alone, so a number with a different prefix still contributes
    // its serial.
    int serial = serialOf(maxText(
        QStringLiteral("select max([房源编号]) from [房源信息] where [登记日期]=:djrq"),
        QStringLiteral("djrq"), db::Value(day)));

    // Numbers of the day still carried by any row (a deleted listing's
    // follow-ups and signing keep theirs).
    static const char *const tables[] = {"房源信息", "房源跟进", "签约信息", "签约提成"};
    // Four digits exactly, after a common prefix, make the text maximum the numeric maximum too.
    const QString pattern = prefix + QStringLiteral("[0-9][0-9][0-9][0-9]");
    for (const char *t : tables) {
        const QString sql = QStringLiteral("select max([房源编号]) from [%1] where [房源编号] glob :fyqz")
                                .arg(QString::fromUtf8(t));
        serial = std::max(serial, serialOf(maxText(sql, QStringLiteral("fyqz"), db::Value(pattern))));
    }

    // One more would need a fifth digit and break the fixed length that serialOf and the pattern
    // rely on.
    if (serial >= 9999)
        throw ListingNumbersExhausted();
    // Padded with zeros to four digits: a highest serial of 41 gives 0042.
    return prefix + QStringLiteral("%1").arg(serial + 1, 4, 10, QLatin1Char('0'));
}

QString NextListingNumber()
{
    return NextListingNumberFor(db::Clock::today());
}

} // namespace listings
