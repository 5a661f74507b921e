#pragma once
// Exact arithmetic of a deal's commission and its split among employees.
// Box texts are read as exact decimals, percentages are held in integer
// hundredths, so that shares such as 55 + 45 or 29 + 71 add up to 100
// exactly.
#include <QString>
#include <QtGlobal>
#include <compare>
#include <vector>

namespace deals {

// x / d brought to the nearest whole number, a value exactly halfway going
// to the even neighbour (d > 0).
qint64 roundHalfEven(__int128 x, __int128 d);

// A decimal number held in millionths (prices, commissions, rates), with at
// most 12 digits before the point: a text, a stored number or a result
// beyond that raises db::Error ("...超出范围：整数部分不能超过12位！").
class Decimal {
public:
    constexpr Decimal() = default;
    static constexpr Decimal fromMillionths(qint64 m) { return Decimal(m); }
    // A box text ("1000", "0.5", "12.30"); digits beyond the sixth decimal
    // are rounded half to even. A text that is not a number raises db::Error
    // with the conversion message.
    static Decimal fromText(const QString &text);
    // A stored number, rounded to millionths.
    static Decimal fromDouble(double v);

    qint64 millionths() const { return m_m; }
    double toDouble() const { return double(m_m) / 1e6; }
    // Two decimals ("0.00"), halves away from zero.
    QString fixed2() const;

    Decimal operator+(Decimal o) const;
    auto operator<=>(const Decimal &) const = default;

private:
    constexpr explicit Decimal(qint64 m) : m_m(m) {}
    qint64 m_m = 0;
};

// A percentage held in hundredths of a percent (12.5 % is 1250), with at
// most 12 digits before the point as a Decimal.
class Percent {
public:
    constexpr Percent() = default;
    static constexpr Percent fromHundredths(qint64 h) { return Percent(h); }
    static constexpr Percent whole(qint64 p) { return Percent(p * 100); }
    // A typed percent ("40", "40.5"); more than two decimals are rounded
    // half to even. A text that is not a number raises db::Error.
    static Percent fromText(const QString &text);
    // A percent read back from the split list.
    static Percent fromValue(double percent);
    // A stored fraction of [签约提成].[分成比例] (0.3333 is 33.33 %; a
    // whole-percent fraction such as 0.38 is read as it is).
    static Percent fromFraction(double fraction);

    qint64 hundredths() const { return m_h; }
    // The value written into the split list.
    double value() const { return double(m_h) / 100.0; }
    // Plain decimal text: "0", "40", "12.5", "33.33".
    QString text() const;
    // The stored fraction: the percent divided by 100, exact to the
    // hundredth of a percent (12.5 % gives 0.125, 33.33 % gives 0.3333), so
    // that a reloaded split reads as it was entered.
    double storedFraction() const;

    Percent operator+(Percent o) const { return Percent(m_h + o.m_h); }
    Percent operator-(Percent o) const { return Percent(m_h - o.m_h); }
    auto operator<=>(const Percent &) const = default;

private:
    constexpr explicit Percent(qint64 h) : m_h(h) {}
    qint64 m_h = 0;
};

// 佣金总额 × 提成比例 / 100 (exact, in millionths, halves to even).
Decimal commissionShare(Decimal total, Decimal ratePercent);

// A share's amount in cents: its percent of the total rounded to the cent,
// halves to the even cent (12.5 % of 1.00 is 0.12, 37.5 % is 0.38).
qint64 shareAmountCents(Percent share, Decimal total);
inline double centsValue(qint64 cents) { return double(cents) / 100.0; }

// The amounts in cents of a deal's shares, in list order, for 提成总额
// total. Each share is paid its exact part rounded (shareAmountCents), but
// never more than the running total of the percentages up to and including
// it (at most 100) leaves after the shares before it, so that no share is
// paid below 0 and the shares never pay more than the total. When the
// percentages add up to 100 (or more, as rows stored as whole percents
// may), the last share whose percentage is above 0 takes the rest instead:
// the shares pay exactly the total rounded to the cent, and the rounding
// difference goes to that share.
std::vector<qint64> splitAmountsCents(const std::vector<Percent> &shares, Decimal total);

} // namespace deals
