#pragma once
// Stored form of operator passwords: a salted PBKDF2-HMAC-SHA256 hash,
//   pbkdf2_sha256$<iterations>$<salt, 32 hex digits>$<key, 64 hex digits>
// Any stored text without the marker is a legacy clear password.
#include "db/value.h"
#include <QString>

// Work factor of every newly stored password.
inline constexpr int kPasswordIterations = 600000;

// The stored form of a password, with a fresh 16-byte random salt.
// iterations is for tests only; the program always uses the default.
QString EncodePassword(const QString &password, int iterations = kPasswordIterations);

// True when the typed text is the password of the stored value: a stored
// form is hashed again with its own salt and work factor and compared in
// constant time; a legacy clear text must equal the typed text exactly.
// A null stored value matches nothing.
bool PasswordMatches(const db::Value &stored, const QString &typed);
bool PasswordMatches(const QString &stored, const QString &typed);

// True when the text has the marker of the stored form.
bool IsEncodedPassword(const QString &stored);
