/*
 * Reads and writes single entries of an INI text file, matching section and key names without
 * regard to case. Nothing is cached: each read or write loads the file anew through readLines.
 * writeString changes one line in that list and writes the whole list back as UTF-8 with CRLF line
 * ends, so comments and unrelated entries stay in place.
 */
#include "inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

namespace ui {

IniFile::IniFile(const QString &path) : m_path(path) {}

namespace {

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool isComment(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// Splits "key=value"; false when the line holds no "=".
bool splitEntry(const QString &line, QString *key, QString *value)
{
    // The first "=" splits the line and only the key is trimmed: "a = b=c" gives key "a" and value
    // " b=c", leading space included.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || isComment(line))
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1);
    return true;
}

} // namespace

QStringList IniFile::readLines() const
{
    QFile f(m_path);
    // A missing file reads as no lines, so readString falls back to the default and writeString
    // starts a new file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = f.readAll();
    // Left in place, the byte order mark would stick to the first line and hide a section header
    // there.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString text = QString::fromUtf8(data);
    // CRLF goes first; replacing single CRs before it would turn each CRLF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line break leaves an empty last element. writeString adds that break again, so
    // keeping the element would grow the file by a blank line at each write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    bool inSection = false;
    const QStringList lines = readLines();
    for (const QString &line : lines) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitEntry(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines();
    const QString entry = key + QLatin1Char('=') + value;
    int sectionLine = -1;
    int lastInSection = -1;
    bool inSection = false;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString s = sectionOf(lines.at(i));
        if (!s.isNull()) {
            // The search ends with the first section of that name; an entry added there is also
            // the first one readString meets.
            if (inSection)
                break;
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (splitEntry(lines.at(i), &k, &v)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
            }
        }
        // Remembers the last line that is not blank, so a new entry goes above the gap before the
        // next section. With "[A]", "x=1", "", "[B]" this is 1 and the entry is inserted at index
        // 2.
        if (!lines.at(i).trimmed().isEmpty())
            lastInSection = i;
    }
    if (!done) {
        if (sectionLine < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        } else {
            lines.insert(lastInSection + 1, entry);
        }
    }
    QSaveFile f(m_path);
    // Where no temporary file can be created beside the target, QSaveFile writes straight into the
    // file instead of failing.
    f.setDirectWriteFallback(true);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray data = (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
        ok = f.write(data) == data.size();
        // commit() stands first so that it runs even after a short write, whose failure is still
        // kept in ok.
        ok = f.commit() && ok;
    }
    if (!ok)
        throw FileError(QString::fromUtf8("无法写入文件 %1").arg(m_path));
}

QString iniPathFor(const QString &executablePath)
{
    const int slash = qMax(executablePath.lastIndexOf(QLatin1Char('/')),
                           executablePath.lastIndexOf(QLatin1Char('\\')));
    const int dot = executablePath.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last separator: "/opt/app.d/tool" has its dot at 8 and slash at
    // 10, so it becomes "/opt/app.d/tool.INI", while "/opt/tool.exe" becomes "/opt/tool.INI".
    const QString base = dot > slash ? executablePath.left(dot) : executablePath;
    return base + QLatin1String(".INI");
}

QString applicationIniPath()
{
    return iniPathFor(QCoreApplication::applicationFilePath());
}

} // namespace ui
