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

// The listing as the matcher reads it. A null number reads as 0, a null
// text as empty, a null flag as false, as the fields read them.
ListingOffer ListingOfferFromRow(const db::Dataset &listing);

// Runs a change of [临时房源匹配] in one transaction (a savepoint inside
// another); on failure it is rolled back and ADODS_tmpfypp reopened on what
// the table holds.
void RunMatchRefill(const std::function<void()> &body);

// The two halves of MatchCustomersToListing that need no grid:
// empties [临时房源匹配] and reopens ADODS_tmpfypp;
void EmptyCustomerMatches();
// (DeleteCustomerMatches empties it and leaves ADODS_tmpfypp closed, for a
// fill that follows at once: the empty table is never shown)
// tests every valid customer, read afresh from [客户信息], against the
// listing open in ADOQ_fybhxx and appends the matches, in customer-number
// order. The rule (rooms, area, year built with inclusive
// bounds; the five choices, "不限" passing; the two wanted texts as
// substrings, empty passing; the wishes) is applied here and nowhere else.
void FillCustomerMatches();
void DeleteCustomerMatches();

} // namespace listings
