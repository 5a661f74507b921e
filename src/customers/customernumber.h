#pragma once
// The customer number: "KH" + day "yyyymmdd" + four-digit serial.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace customers {

// Raised when the day's serials are used up (serial 9999 reached).
class CustomerNumbersExhausted : public std::runtime_error {
public:
    CustomerNumbersExhausted() : std::runtime_error("customer numbers of the day used up") {}
};

// The message shown when the day's numbers are used up.
QString CustomerNumbersExhaustedMessage();

// One above the highest serial of the customers registered on the day, and
// above every number of the day that a customer, follow-up or signing row
// still carries in its [客户编号].
QString NextCustomerNumberFor(const QDate &day);
// The same for today.
QString NextCustomerNumber();

} // namespace customers
