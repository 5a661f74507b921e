#pragma once
// The texts of the home page's two detail memos for one listing row.
#include "db/value.h"
#include <QString>
#include <functional>

namespace db { class Dataset; }

namespace listings {

// Reads one column of the listing row by name.
using ListingRow = std::function<db::Value(const QString &column)>;

// The current row of a dataset (ADOQ_fybhxx) as a ListingRow.
ListingRow RowOf(const db::Dataset *ds);

// Memo1: rent and sale lines, facilities, description.
QString ListingPublicDetails(const ListingRow &row);
// Memo2: the owner's data (shown only with the right 保密信息).
QString ListingSecretDetails(const ListingRow &row);

} // namespace listings
