#pragma once
// Today and now, settable by tests.
#include <QDateTime>

namespace db {

class Clock {
public:
    static QDate today();
    static QDateTime now();
    // Fixes the clock (tests); an invalid value returns to the real clock.
    static void setNow(const QDateTime &fixed);
};

} // namespace db
