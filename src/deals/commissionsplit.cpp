#include "commissionsplit.h"
#include "db/value.h"
#include <QRegularExpression>
#include <cmath>

namespace deals {

namespace {

// Exact parse of "[+-]digits[.digits]" scaled to 10^scale units; nothing
// when the text has another form. Digits beyond the scale round half to
// even; an integer part too long to hold is not taken.
bool parseScaled(const QString &text, int scale, qint64 *out)
{
    static const QRegularExpression re(QStringLiteral("\\A([+-]?)(\\d*)(?:\\.(\\d*))?\\z"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return false;
    QString ip = m.captured(2);
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0')))
        ip.remove(0, 1);
    if (ip.size() > 12)
        return false;
    const QString frac = m.captured(3);
    __int128 units = 0;
    for (QChar c : ip)
        units = units * 10 + (c.unicode() - '0');
    __int128 den = 1;
    for (int i = 0; i < scale; ++i)
        units *= 10;
    // The fraction's digits as units of 10^-scale, the rest kept exact.
    __int128 fracValue = 0;
    for (QChar c : frac) {
        fracValue = fracValue * 10 + (c.unicode() - '0');
        den *= 10;
        if (den > __int128(1) << 100)
            break;  // far beyond any rounding that matters
    }
    __int128 scaleUnits = 1;
    for (int i = 0; i < scale; ++i)
        scaleUnits *= 10;
    qint64 v = qint64(units) + roundHalfEven(fracValue * scaleUnits, den);
    if (m.captured(1) == QLatin1String("-"))
        v = -v;
    *out = v;
    return true;
}

qint64 scaledOf(const QString &text, int scale)
{
    qint64 v = 0;
    if (parseScaled(text, scale, &v))
        return v;
    // Other forms that are numbers (an exponent): through the float.
    const double d = db::textToFloat(text);
    return qint64(std::llround(d * std::pow(10.0, scale)));
}

} // namespace

qint64 roundHalfEven(__int128 x, __int128 d)
{
    const bool negative = x < 0;
    if (negative)
        x = -x;
    __int128 q = x / d;
    const __int128 r = x % d;
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        ++q;
    return qint64(negative ? -q : q);
}

Decimal Decimal::fromText(const QString &text)
{
    return Decimal(scaledOf(text, 6));
}

Decimal Decimal::fromDouble(double v)
{
    return Decimal(qint64(std::llround(v * 1e6)));
}

QString Decimal::fixed2() const
{
    // Halves away from zero, as a formatted number reads.
    const qint64 a = m_m < 0 ? -m_m : m_m;
    const qint64 cents = (a + 5000) / 10000;
    const QString body = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return m_m < 0 && cents != 0 ? QLatin1Char('-') + body : body;
}

Percent Percent::fromText(const QString &text)
{
    return Percent(scaledOf(text, 2));
}

Percent Percent::fromValue(double percent)
{
    return Percent(qint64(std::llround(percent * 100.0)));
}

Percent Percent::fromFraction(double fraction)
{
    return Percent(qint64(std::llround(fraction * 10000.0)));
}

QString Percent::text() const
{
    const qint64 a = m_h < 0 ? -m_h : m_h;
    QString t = QString::number(a / 100);
    if (a % 100 != 0) {
        QString f = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        t += QLatin1Char('.') + f;
    }
    return m_h < 0 ? QLatin1Char('-') + t : t;
}

double Percent::storedFraction() const
{
    return double(roundHalfEven(m_h, 100)) / 100.0;
}

Decimal commissionShare(Decimal total, Decimal ratePercent)
{
    // (t / 1e6) × (r / 1e6) / 100, in millionths.
    const __int128 product = __int128(total.millionths()) * ratePercent.millionths();
    return Decimal::fromMillionths(roundHalfEven(product, __int128(100) * 1000000));
}

qint64 shareAmountCents(Percent share, Decimal total)
{
    // (h / 100) × (t / 1e6) is the amount in cents before rounding.
    const __int128 product = __int128(share.hundredths()) * total.millionths();
    return roundHalfEven(product, __int128(100) * 1000000);
}

} // namespace deals
