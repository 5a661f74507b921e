/*
 * Turns declared column types, stored texts and typed texts into typed values and back. A Value
 * holds a kind and the member that goes with it, and every conversion switches on that kind. Texts
 * pass through parseNumber, parseInteger or parseDateTime, which report a bad form by their
 * result; the callers turn that into an Error naming the text.
 */
#include "value.h"
#include <QRegularExpression>
#include <cmath>

namespace db {

// what() carries the same message as UTF-8, for code that catches the standard exception.
Error::Error(const QString &message, bool damaged)
    : std::runtime_error(message.toStdString()), m_message(message), m_damaged(damaged)
{
}

ColumnType columnTypeFromDecl(const char *decl)
{
    if (!decl || !*decl)
        return ColumnType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    // The tests look for substrings, so their order decides: "DATETIME" also contains "DATE" and
    // would become a plain Date if that test came first.
    if (d.contains("DATETIME"))
        return ColumnType::DateTime;
    if (d.contains("DATE"))
        return ColumnType::Date;
    if (d.contains("MEMO"))
        return ColumnType::Memo;
    if (d.contains("BOOL"))
        return ColumnType::Boolean;
    if (d.contains("INT"))
        return ColumnType::Integer;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUMERIC")
        || d.contains("CURRENCY") || d.contains("DECIMAL"))
        return ColumnType::Real;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB"))
        return ColumnType::Text;
    return ColumnType::Unknown;
}

// An invalid date gives a Null value, so a Date kind always holds a valid day.
Value::Value(const QDate &v) : m_kind(v.isValid() ? Date : Null), m_dt(v.startOfDay()) {}

Value::Value(const QDateTime &v) : m_kind(v.isValid() ? DateTime : Null), m_dt(v) {}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString dateTimeText(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // Month, day and hour may have one digit: "2024-3-5 7:05" reads as 2024-03-05 07:05:00. The
    // pattern checks only the form; "2024-02-30" passes it and is refused by the isValid() test
    // below.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return {};
    QTime tm(0, 0, 0);
    // The length is 0 when the optional time part is absent; the time then stays midnight.
    if (m.capturedLength(4)) {
        tm = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                   m.capturedLength(6) ? m.captured(6).toInt() : 0);
        if (!tm.isValid())
            return {};
    }
    return QDateTime(d, tm);
}

// The whole text must be the number: no NUL or other character after it.
static bool parseNumber(const QString &text, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    static const QRegularExpression re(QStringLiteral("\\A[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\z"));
    if (!re.match(t).hasMatch())
        return false;
    // The form can be right and the number still too large, such as "1e999"; ok is false then.
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok;
}

static bool parseInteger(const QString &text, qint64 *out)
{
    const QString t = text.trimmed();
    static const QRegularExpression re(QStringLiteral("\\A[+-]?\\d+\\z"));
    if (!re.match(t).hasMatch())
        return false;
    // Digits beyond the 64-bit range match the pattern but fail here.
    bool ok = false;
    *out = t.toLongLong(&ok);
    return ok;
}

double textToFloat(const QString &text)
{
    double d = 0;
    if (!parseNumber(text, &d))
        throw Error(QStringLiteral("'%1'不是有效的浮点数").arg(text));
    return d;
}

qint64 textToInt(const QString &text)
{
    qint64 v = 0;
    if (!parseInteger(text, &v))
        throw Error(QStringLiteral("'%1'不是有效的整数").arg(text));
    return v;
}

static QString realText(double d)
{
    if (std::isnan(d) || std::isinf(d))
        return QString::number(d);
    // Whole numbers print without a point or exponent: 120000.0 gives "120000". Below 1e15 the
    // cast to qint64 cannot overflow.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Aims at 15 significant digits: 1234.5 has 4 whole digits, which leaves 11 decimals. Below 1
    // no whole digit is counted.
    const int intDigits = std::fabs(d) >= 1 ? int(std::floor(std::log10(std::fabs(d)))) + 1 : 0;
    int decimals = 15 - intDigits;
    // Reached from 1e15 up, where 16 or more whole digits leave no room for decimals.
    if (decimals < 0)
        return QString::number(d, 'g', 15);
    QString s = QString::number(d, 'f', decimals);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString Value::toString() const
{
    switch (m_kind) {
    case Null: return QString();
    case Int: return QString::number(m_int);
    case Real: return realText(m_real);
    case Text: return m_text;
    // toBool() reads both words back, as it ignores case.
    case Bool: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Date: return dateText(m_dt.date());
    case DateTime: return dateTimeText(m_dt);
    }
    return QString();
}

QString Value::displayText() const
{
    // A DateTime at exactly midnight shows as a date alone; toString() keeps its "00:00:00".
    if (m_kind == DateTime && m_dt.time() == QTime(0, 0))
        return dateText(m_dt.date());
    return toString();
}

qint64 Value::toInt() const
{
    switch (m_kind) {
    case Null: return 0;
    case Int:
    case Bool: return m_int;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    case Real: return qint64(std::llround(m_real));
    case Text: {
        qint64 v = 0;
        // The integer form is tried first because a double would lose digits of large numbers:
        // "9007199254740993" stays exact. Only other forms go through the double, so "2.5" gives
        // 3.
        if (parseInteger(m_text, &v))
            return v;
        double d = 0;
        if (!parseNumber(m_text, &d))
            throw Error(QStringLiteral("'%1'不是有效的整数").arg(m_text));
        return qint64(std::llround(d));
    }
    case Date:
    case DateTime: throw Error(QStringLiteral("无法把日期转换为整数"));
    }
    return 0;
}

double Value::toDouble() const
{
    switch (m_kind) {
    case Null: return 0;
    case Int:
    case Bool: return double(m_int);
    case Real: return m_real;
    case Text: return textToFloat(m_text);
    case Date:
    case DateTime: throw Error(QStringLiteral("无法把日期转换为浮点数"));
    }
    return 0;
}

bool Value::toBool() const
{
    switch (m_kind) {
    case Null: return false;
    case Int:
    case Bool: return m_int != 0;
    case Real: return m_real != 0;
    case Text: {
        // Stricter than the numeric kinds: an Int of 2 is true, but the text "2" raises. Blank
        // text counts as false.
        const QString t = m_text.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("-1") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("0") || t.isEmpty())
            return false;
        throw Error(QStringLiteral("'%1'不是有效的布尔值").arg(m_text));
    }
    case Date:
    case DateTime: throw Error(QStringLiteral("无法把日期转换为布尔值"));
    }
    return false;
}

QDate Value::toDate() const
{
    // Drops the time part; a Null gives an invalid date, and a bad text or a number raises in
    // toDateTime().
    return toDateTime().date();
}

QDateTime Value::toDateTime() const
{
    switch (m_kind) {
    case Null: return {};
    case Date:
    case DateTime: return m_dt;
    case Text: {
        const QDateTime dt = parseDateTime(m_text);
        if (!dt.isValid())
            throw Error(QStringLiteral("'%1'不是有效的日期").arg(m_text));
        return dt;
    }
    default: throw Error(QStringLiteral("无法把数值转换为日期"));
    }
}

bool Value::operator==(const Value &o) const
{
    // Kinds are not converted for the comparison: Int 1 differs from Real 1.0 and from Bool true.
    // Two Nulls are equal, unlike in SQL.
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case Null: return true;
    case Int:
    case Bool: return m_int == o.m_int;
    case Real: return m_real == o.m_real;
    case Text: return m_text == o.m_text;
    default: return m_dt == o.m_dt;
    }
}

} // namespace db
