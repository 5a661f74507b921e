#pragma once
// Typed values read from and bound to the database.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace db {

// A database or conversion error. The window layer turns it into the
// default error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message, bool damaged = false);
    QString message() const { return m_message; }
    // The database file was found damaged where it was read.
    bool damaged() const { return m_damaged; }

private:
    QString m_message;
    bool m_damaged = false;
};

// Declared column kinds of the shipped schema.
enum class ColumnType { Unknown, Text, Memo, Integer, Real, Boolean, Date, DateTime };

ColumnType columnTypeFromDecl(const char *decl);

class Value {
public:
    enum Kind { Null, Int, Real, Text, Bool, Date, DateTime };

    Value() = default;
    Value(int v) : m_kind(Int), m_int(v) {}
    Value(qint64 v) : m_kind(Int), m_int(v) {}
    Value(double v) : m_kind(Real), m_real(v) {}
    Value(bool v) : m_kind(Bool), m_int(v ? 1 : 0) {}
    Value(const QString &v) : m_kind(Text), m_text(v) {}
    Value(const char *utf8) : m_kind(Text), m_text(QString::fromUtf8(utf8)) {}
    Value(const QDate &v);
    Value(const QDateTime &v);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Null; }

    // Conversions as a field's AsString/AsInteger/... give them: null reads as
    // "", 0, 0.0, false or an invalid date; a text that is not a number or a
    // date raises db::Error.
    QString toString() const;
    qint64 toInt() const;
    double toDouble() const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    // The column's default display form (grids, reports, export).
    QString displayText() const;

    bool operator==(const Value &o) const;

private:
    Kind m_kind = Null;
    qint64 m_int = 0;
    double m_real = 0;
    QString m_text;      // Text
    QDateTime m_dt;      // Date (time part zero) and DateTime
};

// Stored forms of dates: 'yyyy-mm-dd' and 'yyyy-mm-dd hh:nn:ss'.
QString dateText(const QDate &d);
QString dateTimeText(const QDateTime &dt);
// Parses 'yyyy-mm-dd' optionally followed by ' hh:nn[:ss]'; invalid on failure.
QDateTime parseDateTime(const QString &text);

// Number conversions of box texts: "1.2." or a letter raises db::Error.
double textToFloat(const QString &text);
qint64 textToInt(const QString &text);

} // namespace db
