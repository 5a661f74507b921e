#pragma once
// The contract number of a signing: "KH" + day "yyyymmdd" + four-digit
// serial, one above the serial of the highest number among the signings
// dated that day.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace deals {

// Raised when the day's serials are used up (serial 9999 reached).
class ContractNumbersExhausted : public std::runtime_error {
public:
    ContractNumbersExhausted() : std::runtime_error("contract numbers of the day used up") {}
};

// The message shown when the day's numbers are used up.
QString ContractNumbersExhaustedMessage();

// The next number for a day: characters 11 to 14 of the largest [合同编号]
// among the rows whose [签约日期] is that day, plus one; 1 when there is
// none. A signing changed on the day counts as of that day.
QString NextContractNumberFor(const QDate &day);
// The same for today.
QString NextContractNumber();

} // namespace deals
