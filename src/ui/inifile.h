#pragma once
// Windows-style INI files (UTF-8): "[section]" lines and "key=value" lines.
// Sections and keys match without regard to case; a value is the text after
// the first "=" as it stands (blanks kept). A missing file, section or key
// reads as the default. Writing keeps every other line of the file and
// creates the file and the section when missing.
#include "db/value.h"
#include <QString>
#include <QStringList>

namespace ui {

// A file that cannot be written; its sentence names the file.
class FileError : public db::Error {
public:
    explicit FileError(const QString &message) : db::Error(message) {}
};

class IniFile {
public:
    explicit IniFile(const QString &path);
    QString path() const { return m_path; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    // Raises FileError when the file cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QStringList readLines() const;
    QString m_path;
};

// The INI file of a program file: its full path with the extension replaced
// by ".INI" (appended when it has none).
QString iniPathFor(const QString &executablePath);
// The INI file of the running program.
QString applicationIniPath();

// The settings of this system: section and key of the input-method name.
inline const char *const kIniSection = "tolvaner";
inline const char *const kIniInputKey = "Input";

} // namespace ui
