// Stored form of operator passwords.
#include "app/password.h"

#include <QRegularExpression>
#include <QtTest>

// The tests need no fixture: each one calls EncodePassword and PasswordMatches directly. Together
// they cover three kinds of stored text: an encoded form, an old row holding the password in
// clear, and a form that starts like an encoded one but is damaged.
class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void encodedFormHasMarkerFactorSaltAndHash();
    void saltIsFreshEveryTime();
    void encodedRoundTrip_data();
    void encodedRoundTrip();
    void shippedSuperUserRow();
    void legacyClearRows_data();
    void legacyClearRows();
    void nullMatchesNothing();
    void damagedStoredFormMatchesNothing_data();
    void damagedStoredFormMatchesNothing();
};

void TestPassword::encodedFormHasMarkerFactorSaltAndHash()
{
    const QString stored = EncodePassword(QStringLiteral("7306"));
    // Four fields joined by dollar signs. The salt is 32 hex digits, which is 16 bytes, and the
    // hash is 64 hex digits, which is 32 bytes. The anchors reject anything before or after them.
    static const QRegularExpression form(
        QStringLiteral("^pbkdf2_sha256\\$600000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    QVERIFY2(form.match(stored).hasMatch(), qPrintable(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("7306")));
}

void TestPassword::saltIsFreshEveryTime()
{
    // The second argument is the work factor. A factor of 10 instead of the default 600000 keeps
    // the two encodings quick.
    const QString a = EncodePassword(QStringLiteral("same"), 10);
    const QString b = EncodePassword(QStringLiteral("same"), 10);
    QVERIFY(a != b);
    // Fields count from zero, so in marker$10$salt$hash field 2 is the salt. This ties the
    // difference between the two texts to the salt itself.
    QVERIFY(a.section(u'$', 2, 2) != b.section(u'$', 2, 2));
    QVERIFY(PasswordMatches(a, QStringLiteral("same")));
    QVERIFY(PasswordMatches(b, QStringLiteral("same")));
}

void TestPassword::encodedRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "abc123" << "abc123" << true;
    QTest::newRow("trailing blank typed") << "abc123" << "abc123 " << false;
    QTest::newRow("case differs") << "Abc123" << "abc123" << false;
    QTest::newRow("chinese") << "房产 密码" << "房产 密码" << true;
    // An empty password is encoded like any other and is matched by empty input only, as the next
    // row shows from the other side.
    QTest::newRow("empty password") << "" << "" << true;
    QTest::newRow("empty typed") << "x" << "" << false;
}

void TestPassword::encodedRoundTrip()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // The factor 50 must reappear in the prefix checked below, because matching has to repeat the
    // work with the factor written in the row.
    const QString stored = EncodePassword(password, 50);
    QVERIFY(stored != password);
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2_sha256$50$")));
    QCOMPARE(PasswordMatches(stored, typed), matches);
}

void TestPassword::shippedSuperUserRow()
{
    // The stored form the shipped database holds for 超级用户.
    const QString shipped = QStringLiteral(
        "pbkdf2_sha256$600000$a039160874ad0abd0dee048a680fe26a$"
        "3903c3cddb21a0201b612356091abf3b75ebffefdf60fe6d5da2305c823ab383");
    QVERIFY(PasswordMatches(db::Value(shipped), QStringLiteral("7306")));
    QVERIFY(!PasswordMatches(db::Value(shipped), QStringLiteral("7306 ")));
    // Typing the stored text itself must fail. A comparison as clear text would accept it.
    QVERIFY(!PasswordMatches(db::Value(shipped), shipped));
}

void TestPassword::legacyClearRows_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << "abc" << "abc" << true;
    QTest::newRow("trailing blank typed") << "abc" << "abc " << false;
    QTest::newRow("leading blank typed") << "abc" << " abc" << false;
    QTest::newRow("blank stored") << "abc " << "abc" << false;
    QTest::newRow("case") << "ABC" << "abc" << false;
    QTest::newRow("both empty") << "" << "" << true;
    // The marker alone, without a dollar sign, still counts as a clear password. With the dollar
    // sign it is a damaged encoded form, as in the "no parts" row further down.
    QTest::newRow("marker without dollar") << "pbkdf2_sha256" << "pbkdf2_sha256" << true;
}

void TestPassword::legacyClearRows()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(PasswordMatches(stored, typed), matches);
    // The same answer is required when the text arrives wrapped in a db::Value.
    QCOMPARE(PasswordMatches(db::Value(stored), typed), matches);
}

void TestPassword::nullMatchesNothing()
{
    // Null is not the same as empty: the "both empty" row above matches, but a null value refuses
    // even an empty password.
    QVERIFY(!PasswordMatches(db::Value(), QString()));
    QVERIFY(!PasswordMatches(db::Value(), QStringLiteral("")));
}

void TestPassword::damagedStoredFormMatchesNothing_data()
{
    QTest::addColumn<QString>("stored");
    // This salt and hash are the pair that accepts 7306 at factor 600000 in shippedSuperUserRow,
    // so the rows built from them fail because of the part that was changed.
    const QString salt = QStringLiteral("a039160874ad0abd0dee048a680fe26a");
    const QString hash = QStringLiteral("3903c3cddb21a0201b612356091abf3b75ebffefdf60fe6d5da2305c823ab383");
    QTest::newRow("no parts") << "pbkdf2_sha256$";
    QTest::newRow("factor not a number") << "pbkdf2_sha256$abc$" + salt + "$" + hash;
    QTest::newRow("factor zero") << "pbkdf2_sha256$0$" + salt + "$" + hash;
    // Cuts the salt from 32 digits to 30.
    QTest::newRow("short salt") << "pbkdf2_sha256$600000$" + salt.left(30) + "$" + hash;
    QTest::newRow("upper-case hash") << "pbkdf2_sha256$600000$" + salt + "$" + hash.toUpper();
    QTest::newRow("extra part") << "pbkdf2_sha256$600000$" + salt + "$" + hash + "$x";
    // The true hash of 7306 at a work factor beyond ten times the one
    // written: refused without being worked out.
    QTest::newRow("factor above the ceiling")
        << "pbkdf2_sha256$6000001$" + salt + "$8453b1a300789427ed45898062a82798cf9773ac51b136e521361ce183a21e1b";
}

void TestPassword::damagedStoredFormMatchesNothing()
{
    QFETCH(QString, stored);
    QVERIFY(!PasswordMatches(stored, QStringLiteral("7306")));
    // A damaged form must not fall back to the clear comparison, which would accept its own text.
    QVERIFY(!PasswordMatches(stored, stored));
}

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
