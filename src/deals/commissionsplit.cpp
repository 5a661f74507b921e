#include "commissionsplit.h"
#include "db/value.h"
#include <QRegularExpression>
#include <cmath>

namespace deals {

namespace {

constexpr int kWholeDigits = 12;

__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// x / d rounded half to even, in full width (d > 0).
__int128 roundHalfEven128(__int128 x, __int128 d)
{
    const bool negative = x < 0;
    if (negative)
        x = -x;
    __int128 q = x / d;
    const __int128 r = x % d;
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        ++q;
    return negative ? -q : q;
}

[[noreturn]] void tooLarge(const QString &what)
{
    throw db::Error(what + QStringLiteral("超出范围：整数部分不能超过%1位！").arg(kWholeDigits));
}

// A value in 10^-scale units, refused when its whole part has more than
// kWholeDigits digits.
qint64 held(__int128 units, int scale, const QString &what)
{
    const __int128 limit = power10(kWholeDigits + scale);
    if (units >= limit || units <= -limit)
        tooLarge(what);
    return qint64(units);
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Exact parse of "[+-]digits[.digits]" scaled to 10^scale units; false when
// the text has another form. Digits beyond the scale round half to even; a
// whole part beyond kWholeDigits digits is refused.
bool parseScaled(const QString &text, int scale, qint64 *out)
{
    static const QRegularExpression re(QStringLiteral("\\A([+-]?)(\\d*)(?:\\.(\\d*))?\\z"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return false;
    QString ip = m.captured(2);
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0')))
        ip.remove(0, 1);
    if (ip.size() > kWholeDigits)
        tooLarge(quoted(text));
    const QString frac = m.captured(3);
    __int128 units = 0;
    for (QChar c : ip)
        units = units * 10 + (c.unicode() - '0');
    units *= power10(scale);
    // The fraction's digits as units of 10^-scale, the rest kept exact.
    __int128 fracValue = 0;
    __int128 den = 1;
    for (QChar c : frac) {
        fracValue = fracValue * 10 + (c.unicode() - '0');
        den *= 10;
        if (den > __int128(1) << 100)
            break;  // far beyond any rounding that matters
    }
    units += roundHalfEven128(fracValue * power10(scale), den);
    if (m.captured(1) == QLatin1String("-"))
        units = -units;
    *out = held(units, scale, quoted(text));
    return true;
}

QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

// A floating value in 10^scale units, rounded to the nearest. The refusal
// names what, or else the number named; its text is made only then.
qint64 scaledDouble(double v, int scale, double named, const QString *what = nullptr)
{
    const double x = v * std::pow(10.0, scale);
    if (!std::isfinite(x) || std::fabs(x) >= std::pow(10.0, kWholeDigits + scale))
        tooLarge(what ? *what : numberText(named));
    return qint64(std::llround(x));
}

qint64 scaledOf(const QString &text, int scale)
{
    qint64 v = 0;
    if (parseScaled(text, scale, &v))
        return v;
    // Other forms that are numbers (an exponent): through the float.
    const QString what = quoted(text);
    const double f = db::textToFloat(text);
    return scaledDouble(f, scale, f, &what);
}

} // namespace

qint64 roundHalfEven(__int128 x, __int128 d)
{
    return qint64(roundHalfEven128(x, d));
}

Decimal Decimal::fromText(const QString &text)
{
    return Decimal(scaledOf(text, 6));
}

Decimal Decimal::fromDouble(double v)
{
    return Decimal(scaledDouble(v, 6, v));
}

Decimal Decimal::operator+(Decimal o) const
{
    return Decimal(held(__int128(m_m) + o.m_m, 6, QStringLiteral("计算结果")));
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
    return Percent(scaledDouble(percent, 2, percent));
}

Percent Percent::fromFraction(double fraction)
{
    return Percent(scaledDouble(fraction * 100.0, 2, fraction));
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
    return double(m_h) / 10000.0;
}

Decimal commissionShare(Decimal total, Decimal ratePercent)
{
    // (t / 1e6) × (r / 1e6) / 100, in millionths.
    const __int128 product = __int128(total.millionths()) * ratePercent.millionths();
    return Decimal::fromMillionths(
        held(roundHalfEven128(product, __int128(100) * 1000000), 6, QStringLiteral("计算结果")));
}

qint64 shareAmountCents(Percent share, Decimal total)
{
    // (h / 100) × (t / 1e6) is the amount in cents before rounding.
    const __int128 product = __int128(share.hundredths()) * total.millionths();
    return held(roundHalfEven128(product, __int128(100) * 1000000), 2, QStringLiteral("计算结果"));
}

std::vector<qint64> splitAmountsCents(const std::vector<Percent> &shares, Decimal total)
{
    const qint64 whole = Percent::whole(100).hundredths();
    qint64 sum = 0;
    size_t last = shares.size();  // the share that takes the rest of a full split
    for (size_t i = 0; i < shares.size(); ++i) {
        sum += shares[i].hundredths();
        if (shares[i].hundredths() > 0)
            last = i;
    }
    const bool full = sum >= whole;
    std::vector<qint64> out;
    out.reserve(shares.size());
    qint64 running = 0;
    qint64 paid = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        const Percent p = shares[i];
        running = qMin(running + qMax(p.hundredths(), qint64(0)), whole);
        qint64 amount = 0;
        if (full && i == last)
            amount = shareAmountCents(Percent::whole(100), total) - paid;
        else if (p.hundredths() > 0)
            amount = qMin(shareAmountCents(p, total),
                          shareAmountCents(Percent::fromHundredths(running), total) - paid);
        out.push_back(amount);
        paid += amount;
    }
    return out;
}

} // namespace deals
