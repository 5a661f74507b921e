#pragma once
// The listing number: "FC" + day "yyyymmdd" + four-digit serial.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace listings {

// Raised when the day's serials are used up (serial 9999 reached).
class ListingNumbersExhausted : public std::runtime_error {
public:
    ListingNumbersExhausted() : std::runtime_error("listing numbers of the day used up") {}
};

// The message shown when the day's numbers are used up.
QString ListingNumbersExhaustedMessage();

// One above the day's highest serial among the listings registered today,
// and above every number of the day that a listing, follow-up, signing or
// commission row still carries.
QString NextListingNumber();
// The same for a given day.
QString NextListingNumberFor(const QDate &day);

} // namespace listings
