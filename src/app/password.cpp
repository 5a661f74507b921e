/*
 * Turns passwords into salted PBKDF2 text and checks typed text against it. EncodePassword draws a
 * salt and derive() computes the key; PasswordMatches splits the stored text, checks each part and
 * repeats derive() with the stored salt and count, so writer and reader must agree on the layout.
 * An OpenSSL failure surfaces as std::runtime_error, while malformed stored text just gives false.
 */
#include "password.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

const QString kMarker = QStringLiteral("pbkdf2_sha256$");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Bound on a stored work factor, ten times what is written, so that a damaged
// row cannot stall a login.
constexpr qint64 kMaxIterations = 10LL * kPasswordIterations;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    // The key depends on these exact bytes, so changing the encoding would invalidate stored
    // non-ASCII passwords.
    const QByteArray pw = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kKeyBytes,
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

bool isLowerHex(const QString &s, int length)
{
    if (s.size() != length)
        return false;
    for (QChar c : s) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

} // namespace

bool IsEncodedPassword(const QString &stored)
{
    return stored.startsWith(kMarker);
}

QString EncodePassword(const QString &password, int iterations)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random salt");
    const QByteArray key = derive(password, salt, iterations);
    return kMarker + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toHex()) + u'$'
           + QString::fromLatin1(key.toHex());
}

bool PasswordMatches(const QString &stored, const QString &typed)
{
    if (!IsEncodedPassword(stored))
        return stored == typed;

    // A damaged stored form matches nothing.
    const QStringList parts = stored.mid(kMarker.size()).split(u'$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const qint64 iterations = parts[0].toLongLong(&ok);
    // The cap, 6,000,000, also keeps the later int() cast in range. toLongLong accepts a leading
    // plus that QString::number never writes, hence the extra test.
    if (!ok || iterations < 1 || iterations > kMaxIterations || parts[0].startsWith(u'+'))
        return false;
    // fromHex skips characters that are not hex digits, so 32 and 64 digits are demanded first;
    // that guarantees the 32 key bytes CRYPTO_memcmp reads.
    if (!isLowerHex(parts[1], 2 * kSaltBytes) || !isLowerHex(parts[2], 2 * kKeyBytes))
        return false;

    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray actual = derive(typed, salt, int(iterations));
    return CRYPTO_memcmp(actual.constData(), expected.constData(), kKeyBytes) == 0;
}

bool PasswordMatches(const db::Value &stored, const QString &typed)
{
    if (stored.isNull())
        return false;
    return PasswordMatches(stored.toString(), typed);
}
