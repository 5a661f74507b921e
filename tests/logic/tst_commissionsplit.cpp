// The commission arithmetic: exact percentages and amounts, the stored
// fraction, the amounts of a split, the two-decimal totals.
#include "deals/commissionsplit.h"
#include "db/value.h"
#include <QRandomGenerator>
#include <QtTest>
#include <functional>

// Checks exact commission arithmetic by feeding decimal texts and stored fractions through Percent
// and Decimal and comparing whole cents or printed text. A method ending in _data fills a table,
// and the method of the same name runs once for each row, so a new case is a new row. Two tests
// carry no table and loop over their own input, one of them over random splits checked by rules
// instead of fixed answers. Failures of the arithmetic arrive as db::Error, whose message is
// compared word for word in the range tests. The declaration here lets a table column hold a
// callable, which those range tests need.
Q_DECLARE_METATYPE(std::function<void()>)

using deals::Decimal;
using deals::Percent;

class TestCommissionSplit : public QObject {
    Q_OBJECT
private slots:
    void shareAmount_data();
    void shareAmount();
    void storedFraction_data();
    void storedFraction();
    void sharesAddUpExactly_data();
    void sharesAddUpExactly();
    void splitAmounts_data();
    void splitAmounts();
    void fullSplitsPayTheTotal();
    void commissionTotal_data();
    void commissionTotal();
    void notANumberRaises();
    void beyondTwelveDigitsRaises_data();
    void beyondTwelveDigitsRaises();
};

void TestCommissionSplit::shareAmount_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("total");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole share") << "100" << "200.00" << qint64(20000) << "100";
    // 12.5 % of 100 cents is 12.5 cents, halfway between two cents; the tie goes to the even one,
    // 12. The next row has 37.5 cents and goes up to 38, so the pair rules out both plain rounding
    // up and cutting off.
    QTest::newRow("12.5 of 1.00 to the even cent") << "12.5" << "1.00" << qint64(12) << "12.5";
    QTest::newRow("37.5 of 1.00 to the even cent") << "37.5" << "1.00" << qint64(38) << "37.5";
    QTest::newRow("a third") << "33.33" << "100" << qint64(3333) << "33.33";
    // 12.345 % is 1234.5 hundredths, and this tie also goes to the even side, 1234, shown as
    // 12.34. Of 100 that makes 1234 cents.
    QTest::newRow("three decimals rounded to hundredths") << "12.345" << "100" << qint64(1234) << "12.34";
    QTest::newRow("no share") << "0" << "999.99" << qint64(0) << "0";
    // Digits followed by a bare point are accepted and the point is dropped from the shown text,
    // while a point alone is refused in notANumberRaises.
    QTest::newRow("trailing point") << "40." << "10" << qint64(400) << "40";
    QTest::newRow("loaded total without decimals") << "60" << "150" << qint64(9000) << "60";
}

void TestCommissionSplit::shareAmount()
{
    QFETCH(QString, percent);
    QFETCH(QString, total);
    QFETCH(qint64, cents);
    QFETCH(QString, shown);
    const Percent p = Percent::fromText(percent);
    // The amount and the text come from the same Percent, so what is shown and what is paid cannot
    // drift apart unnoticed.
    QCOMPARE(deals::shareAmountCents(p, Decimal::fromText(total)), cents);
    QCOMPARE(p.text(), shown);
}

void TestCommissionSplit::storedFraction_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("reloaded");
    QTest::newRow("33") << 33.0 << 0.33 << "33";
    QTest::newRow("12.5 kept") << 12.5 << 0.125 << "12.5";
    QTest::newRow("37.5 kept") << 37.5 << 0.375 << "37.5";
    QTest::newRow("a third kept") << 33.33 << 0.3333 << "33.33";
    QTest::newRow("hundredths kept") << 0.01 << 0.0001 << "0.01";
    // In doubles 0.29 * 100 gives 28.999999999999996, so a reload that cut off instead of rounding
    // to hundredths would show 28.99. The next row errs the other way: 0.55 * 100 gives
    // 55.00000000000001.
    QTest::newRow("29") << 29.0 << 0.29 << "29";
    QTest::newRow("55") << 55.0 << 0.55 << "55";
    QTest::newRow("100") << 100.0 << 1.0 << "100";
}

void TestCommissionSplit::storedFraction()
{
    QFETCH(double, percent);
    QFETCH(double, fraction);
    QFETCH(QString, reloaded);
    const double stored = Percent::fromValue(percent).storedFraction();
    // QCOMPARE allows doubles a tiny relative difference, so the exact check is the next one: the
    // fraction has to come back as the very same percent text.
    QCOMPARE(stored, fraction);
    QCOMPARE(Percent::fromFraction(stored).text(), reloaded);
}

// Shares reloaded from their stored fractions leave exactly nothing over,
// where the floating sum of the percentages would not.
void TestCommissionSplit::sharesAddUpExactly_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    // In doubles, 100 less 55.00000000000001 less 45 ends just below 0. In hundredths it is 10000
    // - 5500 - 4500 = 0.
    QTest::newRow("55/45") << 0.55 << 0.45;
    QTest::newRow("29/71") << 0.29 << 0.71;
    QTest::newRow("57/43") << 0.57 << 0.43;
}

void TestCommissionSplit::sharesAddUpExactly()
{
    QFETCH(double, a);
    QFETCH(double, b);
    const Percent remain = Percent::whole(100) - Percent::fromFraction(a) - Percent::fromFraction(b);
    QCOMPARE(remain.hundredths(), qint64(0));
    // Each share may be kept as it is: its own percent is the limit.
    QVERIFY(!(Percent::fromFraction(a) > remain + Percent::fromFraction(a)));
    // A rest even slightly below 0 would make a share of 0 % count as too large.
    QVERIFY(!(Percent::whole(0) > remain));
}

// The amounts of a split: "percent percent ..." of a total, in cents.
void TestCommissionSplit::splitAmounts_data()
{
    QTest::addColumn<QString>("percents");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("cents");
    // Full splits pay the total; the last share takes the rest.
    QTest::newRow("0.03 halved") << "50 50" << "0.03" << "2 1";
    QTest::newRow("0.01 halved") << "50 50" << "0.01" << "0 1";
    QTest::newRow("37.5/37.5/25 of 50") << "37.5 37.5 25" << "50.00" << "1875 1875 1250";
    QTest::newRow("thirds of 100") << "33.33 33.33 33.34" << "100" << "3333 3333 3334";
    QTest::newRow("thirds of 0.10") << "33.33 33.33 33.34" << "0.10" << "3 3 4";
    QTest::newRow("a quarter each after a half") << "50 25 25" << "0.01" << "0 0 1";
    QTest::newRow("12.5/37.5/50 of 1.00") << "12.5 37.5 50" << "1.00" << "12 38 50";
    // The rest goes to the last share above 0 %, not simply to the last one: the second share
    // takes the cent and the 0 % share stays at 0.
    QTest::newRow("a 0 % share gets nothing") << "50 50 0" << "0.01" << "0 1 0";
    // Rounded one by one, 1.5, 1.5 and 1.9995 cents would pay 2 + 2 + 2 = 6 out of 5 and push the
    // last share below 0. Rounding the running sums 1.5, 3 and 4.9995 to 2, 3 and 5 gives the
    // steps 2, 1 and 2, with 0 left over.
    QTest::newRow("rounding up on every share") << "30 30 39.99 0.01" << "0.05" << "2 1 2 0";
    // Each exact part is 0.714 cents. The running sums 0.714, 1.428, 2.142, 2.856, 3.57 and 4.284
    // round to 1, 1, 2, 3, 4 and 4; the steps between them are the amounts, and the last share
    // takes 5 - 4 = 1.
    QTest::newRow("seven of 0.05") << "14.28 14.28 14.28 14.28 14.28 14.28 14.32" << "0.05" << "1 0 1 1 1 0 1";
    // Rows stored as whole percents may add up to more than 100.
    QTest::newRow("38/38/25 of 50") << "38 38 25" << "50" << "1900 1900 1200";
    // Below 100: no share above its exact part rounded, nor the total.
    QTest::newRow("60 % of 0.01") << "30 30" << "0.01" << "0 0";
    QTest::newRow("99.99 % of 0.05") << "30 30 39.99" << "0.05" << "2 1 2";
    // The shares come to 99.99 %, so nobody takes a rest: 9999 cents are paid and one cent stays
    // undistributed.
    QTest::newRow("thirds below 100") << "33.33 33.33 33.33" << "100" << "3333 3333 3333";
    QTest::newRow("12.5 and 37.5 of 1.00") << "12.5 37.5" << "1.00" << "12 38";
    // An empty text yields no shares, since empty parts are skipped, and the amounts must then be
    // an empty list even though the total is 10.
    QTest::newRow("no shares") << "" << "10" << "";
}

void TestCommissionSplit::splitAmounts()
{
    QFETCH(QString, percents);
    QFETCH(QString, total);
    QFETCH(QString, cents);
    std::vector<Percent> shares;
    for (const QString &p : percents.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        shares.push_back(Percent::fromText(p));
    QStringList out;
    for (qint64 c : deals::splitAmountsCents(shares, Decimal::fromText(total)))
        out << QString::number(c);
    QCOMPARE(out.join(QLatin1Char(' ')), cents);
}

// Many splits of 100 % over many totals: the amounts add up to the total
// to the cent, none is below 0, and every share but the one taking the rest
// is paid at most its exact part rounded and less than a cent below it.
void TestCommissionSplit::fullSplitsPayTheTotal()
{
    // The fixed seed repeats the same splits on every run, so the round number printed by a failed
    // check leads back to its case.
    QRandomGenerator random(29);
    for (int round = 0; round < 2000; ++round) {
        const int n = 1 + int(random.bounded(8));
        std::vector<Percent> shares;
        qint64 left = 10000;
        for (int i = 0; i < n; ++i) {
            // Each share draws from 0 up to what is left and the last one takes the remainder, so
            // the shares come to exactly 10000 hundredths. Shares of 0 can turn up anywhere, also
            // at the end.
            const qint64 h = i == n - 1 ? left : qint64(random.bounded(quint32(left + 1)));
            shares.push_back(Percent::fromHundredths(h));
            left -= h;
        }
        // The first half of the rounds uses totals of 0 to 19 cents, where many shares are worth
        // less than a cent and rounding matters most; the second half goes up to 99999999 cents.
        const qint64 totalCents = qint64(random.bounded(round < 1000 ? 20u : 100000000u));
        // One cent is 10000 millionths, so 5 cents become 50000.
        const Decimal total = Decimal::fromMillionths(totalCents * 10000);
        const std::vector<qint64> cents = deals::splitAmountsCents(shares, total);
        // Finds the share expected to take the rest, the last one above 0. There is one in each
        // round because the shares add up to 10000.
        size_t rest = 0;
        for (size_t i = 0; i < shares.size(); ++i)
            if (shares[i].hundredths() > 0)
                rest = i;
        qint64 sum = 0;
        for (size_t i = 0; i < cents.size(); ++i) {
            // Exact part in 1/10000 of a cent: hundredths of a percent times cents.
            const qint64 exact = shares[i].hundredths() * totalCents;
            QVERIFY2(cents[i] >= 0, qPrintable(QString::number(round)));
            if (i != rest) {
                QVERIFY2(cents[i] <= deals::shareAmountCents(shares[i], total), qPrintable(QString::number(round)));
                // For 30 % of 5 cents the exact part is 3000 * 5 = 15000. Paying 1 cent leaves
                // 5000 and passes; paying 0 leaves 15000, more than a cent short.
                QVERIFY2(exact - cents[i] * 10000 < 10000, qPrintable(QString::number(round)));
            }
            sum += cents[i];
        }
        QCOMPARE(sum, totalCents);
    }
}

void TestCommissionSplit::commissionTotal_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("commission");
    QTest::newRow("1000 + 1000 at 10") << "1000" << "1000" << "10" << "2000.00" << "200.00";
    // 50 % of 0.05 is 0.025 and becomes 0.03. The total rounds ties away from zero, unlike the
    // share amounts, which would go to the even 0.02.
    QTest::newRow("halves away from zero") << "0.05" << "0" << "50" << "0.05" << "0.03";
    QTest::newRow("cents") << "1234.56" << "0.44" << "12.5" << "1235.00" << "154.38";
    QTest::newRow("nothing") << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
}

void TestCommissionSplit::commissionTotal()
{
    QFETCH(QString, customer);
    QFETCH(QString, owner);
    QFETCH(QString, rate);
    QFETCH(QString, sum);
    QFETCH(QString, commission);
    const Decimal total = Decimal::fromText(customer) + Decimal::fromText(owner);
    QCOMPARE(total.fixed2(), sum);
    // The commission is worked out from the two-decimal sum text, not from the sum object, so it
    // agrees with the figure shown: 12.5 % of 1235.00 is 154.375, giving 154.38.
    QCOMPARE(deals::commissionShare(Decimal::fromText(sum), Decimal::fromText(rate)).fixed2(), commission);
}

void TestCommissionSplit::notANumberRaises()
{
    // Covers a second point, no text, a point without digits, and letters. The flag is reset for
    // each text, so one refusal cannot vouch for the next.
    for (const char *text : {"1.2.3", "", ".", "abc"}) {
        bool raised = false;
        try {
            Percent::fromText(QString::fromLatin1(text));
        } catch (const db::Error &) {
            raised = true;
        }
        QVERIFY2(raised, text);
    }
}

// Amounts with more than 12 digits before the point, and results that would
// have them, are refused with a message, never wrapped round.
void TestCommissionSplit::beyondTwelveDigitsRaises_data()
{
    QTest::addColumn<std::function<void()>>("compute");
    QTest::addColumn<QString>("message");  // empty: held
    // The rows take this helper by value, because their callables run long after this function has
    // returned.
    const auto text = [](const char *t) { return QString::fromLatin1(t); };
    // A QCOMPARE that fails in here leaves only the callable, but the failure is recorded and the
    // row still counts as failed.
    QTest::newRow("12 digits held") << std::function<void()>([=] {
        QCOMPARE(Decimal::fromText(text("999999999999.99")).fixed2(), text("999999999999.99"));
    }) << QString();
    QTest::newRow("13 digits") << std::function<void()>([=] { Decimal::fromText(text("9999999999999")); })
                               << QString::fromUtf8("'9999999999999'超出范围：整数部分不能超过12位！");
    QTest::newRow("13 digits, negative") << std::function<void()>([=] { Decimal::fromText(text("-9999999999999")); })
                                         << QString::fromUtf8("'-9999999999999'超出范围：整数部分不能超过12位！");
    // The limit is on the value, not on the length of the text: the zeros in front are not counted
    // and 1.50 comes out.
    QTest::newRow("leading zeros do not count") << std::function<void()>([=] {
        QCOMPARE(Decimal::fromText(text("0000000000001.5")).fixed2(), text("1.50"));
    }) << QString();
    QTest::newRow("exponent") << std::function<void()>([=] { Decimal::fromText(text("1e13")); })
                              << QString::fromUtf8("'1e13'超出范围：整数部分不能超过12位！");
    QTest::newRow("percent") << std::function<void()>([=] { Percent::fromText(text("99999999999999")); })
                             << QString::fromUtf8("'99999999999999'超出范围：整数部分不能超过12位！");
    // 1e19 lies above the largest qint64, about 9.22e18, so the range has to be tested before any
    // conversion to an integer.
    QTest::newRow("stored number") << std::function<void()>([] { Decimal::fromDouble(1e19); })
                                   << QString::fromUtf8("1e+19超出范围：整数部分不能超过12位！");
    // Both operands are within the limit; their sum, 1000000000000, has 13 digits. The message
    // therefore speaks of a result and quotes no input.
    QTest::newRow("sum") << std::function<void()>([=] {
        Decimal::fromText(text("999999999999")) + Decimal::fromText(text("1"));
    }) << QString::fromUtf8("计算结果超出范围：整数部分不能超过12位！");
    QTest::newRow("commission") << std::function<void()>([=] {
        deals::commissionShare(Decimal::fromText(text("999999999999")), Decimal::fromText(text("1000")));
    }) << QString::fromUtf8("计算结果超出范围：整数部分不能超过12位！");
    // The product is about 1e22 and does not fit a qint64 in any unit, so the refusal has to come
    // before such an overflow can wrap the value into range.
    QTest::newRow("share") << std::function<void()>([=] {
        deals::shareAmountCents(Percent::fromText(text("999999999999")), Decimal::fromText(text("999999999999")));
    }) << QString::fromUtf8("计算结果超出范围：整数部分不能超过12位！");
}

void TestCommissionSplit::beyondTwelveDigitsRaises()
{
    QFETCH(std::function<void()>, compute);
    QFETCH(QString, message);
    QString raised;
    try {
        compute();
    } catch (const db::Error &e) {
        raised = e.message();
    }
    // One comparison covers both kinds of row: nothing raised leaves the text empty, which is what
    // the rows marked as held expect.
    QCOMPARE(raised, message);
}

QTEST_APPLESS_MAIN(TestCommissionSplit)
#include "tst_commissionsplit.moc"
