#pragma once
// The listings that fit one customer: a client-side filter on the candidate
// listings ADODS_khpp built from the customer's wishes.
#include <QString>

namespace db { class Dataset; }
namespace listings { struct CustomerWish; }

namespace customers {

// The filter text for a customer: rooms, area and year built within the
// bounds (inclusive, compared as numbers); offered for rent within the rent
// bounds when he wants to rent, offered for sale within the price bounds
// when he wants to buy; name and address containing his texts (taken
// literally) when given; the five choices equal unless "不限".
QString ListingFitFilterText(const listings::CustomerWish &c);

// Opens ADOQ_khbhxx on one customer and moves to his row; false when he is
// not stored.
bool OpenCustomerRow(const QString &number);

// The candidates filter that shows nothing ("[物业名称]='XXXYYYZZZ'").
QString NoListingFilterText();

// Empties the matched-listing list: the NoRowKey filter on ADODS_khpp.
void EmptyMatchedListings();
// Filters ADODS_khpp to the listings that fit the customer open in
// ADOQ_khbhxx.
void MatchListingsToCustomer();

} // namespace customers
