#pragma once
// The listings that fit one customer: a client-side filter on the candidate
// listings ADODS_khpp built from the customer's wishes.
#include <QString>

namespace db { class Dataset; }

namespace customers {

// What the filter reads of a customer ([客户信息]).
struct CustomerDemand {
    double rooms1 = 0, rooms2 = 0;  // [房间数量1], [房间数量2]
    double area1 = 0, area2 = 0;    // [建筑面积1], [建筑面积2]
    double year1 = 0, year2 = 0;    // [建成年份1], [建成年份2]
    bool wantsRent = false, wantsBuy = false;  // [求租], [求购]
    double rent1 = 0, rent2 = 0;    // [求租价格1], [求租价格2]
    double price1 = 0, price2 = 0;  // [求购价格1], [求购价格2]
    QString estate, address;        // [物业名称], [具体地址]; empty = any
    QString use, category, decoration, district, houseType;  // "不限" = any
};

// The current row of a customer dataset; a null number reads as 0, a null
// text as empty, a null flag as false.
CustomerDemand CustomerDemandFromRow(const db::Dataset &customer);

// The filter text for a customer: rooms, area and year built within the
// bounds (inclusive, compared as numbers); offered for rent within the rent
// bounds when he wants to rent, offered for sale within the price bounds
// when he wants to buy; name and address containing his texts (taken
// literally) when given; the five choices equal unless "不限".
QString ListingFitFilterText(const CustomerDemand &c);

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
