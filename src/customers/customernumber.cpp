/*
 * Works out the next free customer number of a day from the highest serial still found in the
 * customer, follow-up and signing tables. Nothing is reserved: the same number comes back until a
 * row carrying it is stored.
 */
#include "customernumber.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/connection.h"

namespace customers {

QString CustomerNumbersExhaustedMessage()
{
    return QStringLiteral("今天的客户编号已经用完（每天最多9999个），不能再新增客户！");
}

QString NextCustomerNumberFor(const QDate &day)
{
    // Two letters and eight digits make ten characters, which is why the serial starts at
    // character 11.
    const QString prefix = QStringLiteral("KH") + day.toString(QStringLiteral("yyyyMMdd"));
    // Characters 11 to 14 of each number are its serial.
    const db::Value highest = tolvanerDMForm->mainADOC->scalar(
        QStringLiteral("select max(cast(substr(n,11,4) as integer)) from ("
                       "select max([客户编号]) as n from [客户信息] where [登记日期]=:djrq"
                       " union all select max([客户编号]) from [客户信息] where [客户编号] glob :khqz"
                       " union all select max([客户编号]) from [房源跟进] where [客户编号] glob :khqz"
                       " union all select max([客户编号]) from [签约信息] where [客户编号] glob :khqz)"),
        {{QStringLiteral("djrq"), db::Value(day)},
         {QStringLiteral("khqz"), prefix + QStringLiteral("[0-9][0-9][0-9][0-9]")}});
    // The maximum is null when no row matches, so the day's first serial is 1.
    const qint64 serial = highest.isNull() ? 0 : highest.toInt();
    // A serial of 10000 would need five digits and no longer fit the four-character substr and
    // glob patterns above.
    if (serial >= 9999)
        throw CustomerNumbersExhausted();
    // Padded with zeros to four digits: a highest serial of 41 gives 0042.
    return prefix + QStringLiteral("%1").arg(serial + 1, 4, 10, QLatin1Char('0'));
}

QString NextCustomerNumber()
{
    return NextCustomerNumberFor(db::Clock::today());
}

} // namespace customers
