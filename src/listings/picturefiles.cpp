/*
 * Decides which picture types are offered and loads a chosen file into a QImage.
 * OfferedPictureSuffixes feeds both the dialog filter and the loader's format check, so the two
 * agree. LoadPictureFile sends JPEGs to the JPEG layer and other files to QImageReader.
 */
#include "picturefiles.h"
#include "ui/jpeg.h"
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace listings {

QStringList OfferedPictureSuffixes()
{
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
    // With both optional readers present the first entry is "所有图片 (*.jpg *.jpeg *.bmp *.ico)";
    // ";;" separates the entries for Qt.
    parts << QStringLiteral("所有图片 (%1)").arg(all.join(QLatin1Char(' ')));
    parts << QStringLiteral("JPEG 图片 (*.jpg *.jpeg)");
    if (suffixes.contains(QStringLiteral("bmp")))
        parts << QStringLiteral("位图 (*.bmp)");
    if (suffixes.contains(QStringLiteral("ico")))
        parts << QStringLiteral("图标 (*.ico)");
    return parts.join(QStringLiteral(";;"));
}

static bool looksLikeJpeg(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file without a JPEG suffix still counts as one if it starts with FF D8 FF; fewer than
    // three bytes do not qualify.
    const QByteArray head = f.read(3);
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

bool LoadPictureFile(const QString &path, QImage *image, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("找不到图片文件“%1”。").arg(path);
        return false;
    }
    // This test comes before the suffix check, so JPEG data under an unlisted suffix still loads.
    if (looksLikeJpeg(path))
        return ui::loadJpegFile(path, image, error);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!OfferedPictureSuffixes().contains(suffix)) {
        *error = QStringLiteral("不能识别的图片格式：%1").arg(path);
        return false;
    }
    QImageReader reader(path);
    // The content picks the reader, so a wrong but offered suffix does not by itself make the read
    // fail.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull()) {
        *error = QStringLiteral("图片文件“%1”已损坏或格式不对：%2").arg(path, reader.errorString());
        return false;
    }
    *image = img;
    return true;
}

} // namespace listings
