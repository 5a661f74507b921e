/*
 * Composes the combined display texts of a listing, splits the layout text again, and formats
 * numbers so that a null shows as empty. The functions keep no state and don't call one another.
 */
#include "listingtexts.h"

namespace listings {

QString LayoutText(const QString &rooms, const QString &halls, const QString &baths,
                   const QString &balconies)
{
    // The parts are not checked: an empty count leaves just its marker, which SplitLayoutText
    // reads back as an empty part.
    return rooms + QStringLiteral("室") + halls + QStringLiteral("厅") + baths
           + QStringLiteral("卫") + balconies + QStringLiteral("阳");
}

std::array<QString, 4> SplitLayoutText(const QString &layout)
{
    static const QChar markers[4] = {QChar(0x5BA4), QChar(0x5385), QChar(0x536B), QChar(0x9633)};
    std::array<QString, 4> parts;
    int pos = 0;
    for (int i = 0; i < 4; ++i) {
        // For "3室1卫" the first part is "3" and pos becomes 2; 厅 is not found, so pos stays and 卫
        // still yields "1".
        const int at = layout.indexOf(markers[i], pos);
        if (at < 0)
            continue;
        parts[i] = layout.mid(pos, at - pos);
        pos = at + 1;
    }
    return parts;
}

QString FloorText(const QString &floor, const QString &totalFloors)
{
    return floor.trimmed() + QLatin1Char('/') + totalFloors.trimmed();
}

QString RegistrationMonth(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM"));
}

QString RentSaleState(bool rent, bool sale)
{
    if (rent && sale)
        return QStringLiteral("租售");
    if (rent)
        return QStringLiteral("出租");
    if (sale)
        return QStringLiteral("出售");
    return QString();
}

QString GeneralNumberText(const db::Value &v)
{
    if (v.isNull())
        return QString();
    // Going through double gives whole and fractional values one common form, whatever type the
    // value was stored in.
    return db::Value(v.toDouble()).toString();
}

QString WholeNumberText(const db::Value &v)
{
    // The empty text keeps a missing value distinct from a stored 0.
    if (v.isNull())
        return QString();
    return QString::number(v.toInt());
}

} // namespace listings
