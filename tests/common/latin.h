#pragma once
// Whether a text a person reads holds a Latin letter, leaving out a name of
// the person's own (a file they chose) that it quotes.
#include <QRegularExpression>
#include <QString>

inline bool hasLatin(const QString &text, const QString &ownName = QString())
{
    QString rest = text;
    if (!ownName.isEmpty())
        rest.remove(ownName);
    return rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}
