/*
 * Finds the highest contract number stored for a day and forms the next one from its serial.
 */
#include "contractnumber.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/connection.h"

namespace deals {

QString ContractNumbersExhaustedMessage()
{
    return QStringLiteral("今天的合同编号已经用完（每天最多9999个），不能再签约！");
}

QString NextContractNumberFor(const QDate &day)
{
    const db::Value highest = tolvanerDMForm->mainADOC->scalar(
        QStringLiteral("select max([合同编号]) from [签约信息] where [签约日期]=:qyrq"),
        {{QStringLiteral("qyrq"), db::Value(day)}});
    const QString text = highest.toString();
    // "KH" and the date take positions 0 to 9, so "KH202403050012" gives "0012" and the next
    // serial is 0013. With no row the maximum is null, reads as empty text and counts as 0.
    const qint64 serial = text.isEmpty() ? 0 : db::textToInt(text.mid(10, 4));
    if (serial >= 9999)
        throw ContractNumbersExhausted();
    return QStringLiteral("KH") + day.toString(QStringLiteral("yyyyMMdd"))
         + QStringLiteral("%1").arg(serial + 1, 4, 10, QLatin1Char('0'));
}

QString NextContractNumber()
{
    return NextContractNumberFor(db::Clock::today());
}

} // namespace deals
