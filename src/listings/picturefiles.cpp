/*
 * Decides which picture types the file dialog offers and loads a chosen file into a QImage,
 * turning each kind of failure into a sentence for the user. LoadPictureFile reads the whole file
 * into memory, then sends JPEG data to ui::decodeJpeg and the rest to Qt's reader. The dialog
 * filter and the loader share OfferedPictureSuffixes, so they agree on what is accepted.
 */
#include "picturefiles.h"
#include "ui/jpeg.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace listings {

QStringList OfferedPictureSuffixes()
{
    // The JPEG suffixes are listed unconditionally because those files go to ui::decodeJpeg; bmp
    // and ico depend on the formats Qt reports as readable.
    QStringList suffixes{QStringLiteral("jpg"), QStringLiteral("jpeg")};
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const char *s : {"bmp", "ico"}) {
        if (readable.contains(QByteArray(s)))
            suffixes << QString::fromLatin1(s);
    }
    return suffixes;
}

QString PictureDialogFilter()
{
    const QStringList suffixes = OfferedPictureSuffixes();
    QStringList all, parts;
    for (const QString &s : suffixes)
        all << QStringLiteral("*.") + s;
    // With every format present this gives (*.jpg *.jpeg *.bmp *.ico).
    parts << QStringLiteral("所有图片 (%1)").arg(all.join(QLatin1Char(' ')));
    parts << QStringLiteral("JPEG 图片 (*.jpg *.jpeg)");
    if (suffixes.contains(QStringLiteral("bmp")))
        parts << QStringLiteral("位图 (*.bmp)");
    if (suffixes.contains(QStringLiteral("ico")))
        parts << QStringLiteral("图标 (*.ico)");
    return parts.join(QStringLiteral(";;"));
}

QString PictureReadSentence(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("找不到该文件。");
    case QImageReader::DeviceError:
        return QStringLiteral("读取文件时出错（可能没有读取它的权限，或磁盘出错）。");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("文件的内容不是能识别的图片格式。");
    case QImageReader::InvalidDataError:
        return QStringLiteral("图片数据已损坏。");
    case QImageReader::UnknownError:
    default:
        return QStringLiteral("无法读出其中的图片。");
    }
}

static bool looksLikeJpeg(const QString &path, const QByteArray &head)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return true;
    // The casts matter: where char is signed, the byte 0xFF would read as -1 and never equal 0xFF.
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

static QString cannotShow(const QString &path, const QString &why)
{
    // Both values go into one arg call, so a path that itself contains %2 is not taken for a
    // placeholder.
    return QStringLiteral("图片文件“%1”无法显示：%2").arg(path, why);
}

// Both pointers must be valid. On false, *error holds the sentence to show.
bool LoadPictureFile(const QString &path, QImage *image, QString *error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("找不到图片文件“%1”。").arg(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("picture %s: %s", qUtf8Printable(path), qUtf8Printable(f.errorString()));
        *error = cannotShow(path, info.isReadable() ? QStringLiteral("无法打开该文件。")
                                                    : QStringLiteral("没有读取该文件的权限。"));
        return false;
    }
    const QByteArray data = f.readAll();
    // readAll returns whatever it got and signals no failure itself, so a broken read shows only
    // in the file's error state.
    if (f.error() != QFileDevice::NoError) {
        qWarning("picture %s: %s", qUtf8Printable(path), qUtf8Printable(f.errorString()));
        *error = cannotShow(path, QStringLiteral("读取文件时出错（磁盘可能有故障）。"));
        return false;
    }
    QString why;
    // Tested before the suffix check, so JPEG data under another suffix, such as photo.png, still
    // reaches the JPEG decoder.
    if (looksLikeJpeg(path, data.left(3))) {
        if (ui::decodeJpeg(data, image, &why))
            return true;
        *error = cannotShow(path, why);
        return false;
    }
    const QString suffix = info.suffix().toLower();
    if (!OfferedPictureSuffixes().contains(suffix)) {
        *error = QStringLiteral("不能识别的图片格式：%1").arg(path);
        return false;
    }
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, suffix.toLatin1());
    // The content outranks the suffix, so a file named .bmp that holds another format Qt can read
    // still loads.
    reader.setDecideFormatFromContent(true);
    // Read into a local first, so on this path a failure leaves the caller's image unchanged.
    QImage img = reader.read();
    if (img.isNull()) {
        qWarning("picture %s: %s", qUtf8Printable(path), qUtf8Printable(reader.errorString()));
        *error = cannotShow(path, PictureReadSentence(reader.error()));
        return false;
    }
    *image = img;
    return true;
}

} // namespace listings
