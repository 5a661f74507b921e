/*
 * Gives the system time unless a valid fixed time is set; today() derives from now(), so both
 * follow it.
 */
#include "clock.h"

namespace db {

static QDateTime g_fixed;

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime &fixed)
{
    g_fixed = fixed;
}

} // namespace db
