#pragma once
// Customer matching: which valid customers' wishes a listing fits, and the
// refill of [临时房源匹配] with them.
#include <QString>
#include <functional>

namespace db { class Dataset; }

namespace listings {

// What the matcher reads of a listing ([房源信息]).
struct ListingOffer {
    double rooms = 0;      // [房间数量]
    double area = 0;       // [建筑面积]
    double yearBuilt = 0;  // [建成年份]
    QString use, category, decoration, district, houseType;  // [房型] last
    QString estate, address;  // [物业名称], [具体地址]
    bool forRent = false;  // [出租]
    double rent = 0;       // [出租价格]
    bool forSale = false;  // [出售]
    double price = 0;      // [出售价格(万元)]
};

// What the matcher reads of a customer ([客户信息]).
struct CustomerWish {
    double rooms1 = 0, rooms2 = 0;  // [房间数量1], [房间数量2]
    double area1 = 0, area2 = 0;    // [建筑面积1], [建筑面积2]
    double year1 = 0, year2 = 0;    // [建成年份1], [建成年份2]
    QString use, category, decoration, district, houseType;  // "不限" = any
    QString estate, address;        // empty = any
    bool wantsRent = false, wantsBuy = false;  // [求租], [求购]
    double rent1 = 0, rent2 = 0;    // [求租价格1], [求租价格2]
    double price1 = 0, price2 = 0;  // [求购价格1], [求购价格2]
};

// The rule, tests in this order (the first failing one rejects): rooms,
// area, year built (inclusive bounds), the five choices ("不限" passes), the
// two wanted texts (substring; empty passes), the wishes.
bool CustomerFitsListing(const CustomerWish &c, const ListingOffer &l);

// Row images. A null number reads as 0, a null text as empty, a null flag
// as false, as the fields read them.
ListingOffer ListingOfferFromRow(const db::Dataset &listing);
CustomerWish CustomerWishFromRow(const db::Dataset &customer);

// Runs a change of [临时房源匹配] in one transaction (a savepoint inside
// another); on failure it is rolled back and ADODS_tmpfypp reopened on what
// the table holds.
void RunMatchRefill(const std::function<void()> &body);

// Steps of MatchCustomersToListing that need no grid:
// empties [临时房源匹配] and reopens ADODS_tmpfypp (steps 1 to 3);
void EmptyCustomerMatches();
// tests every valid customer against the listing open in ADOQ_fybhxx and
// appends the matches, in customer-number order (steps 5 to 13).
void FillCustomerMatches();

} // namespace listings
