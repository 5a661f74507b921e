/*
 * Loads JPEGs from the Qt resources by name, keeps the decoded images, and cuts stacked strips
 * into pieces.
 */
#include "pictures.h"

#include "ui/jpeg.h"

#include <QFile>
#include <QHash>

// Outside any namespace, as the resource system wants it.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace pictures {

QImage picture(const QString &name)
{
    static const bool registered = (initPictureResources(), true);
    Q_UNUSED(registered);
    static QHash<QString, QImage> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QImage image;
    QFile f(QStringLiteral(":/pictures/") + name);
    if (f.open(QIODevice::ReadOnly)) {
        QString error;
        if (!ui::decodeJpeg(f.readAll(), &image, &error))
            image = QImage();
    }
    // A failed load is stored as a null image too, so it is not tried again.
    cache.insert(name, image);
    return image;
}

QImage piece(const QString &name, int index, int count)
{
    const QImage all = picture(name);
    if (all.isNull() || count <= 0)
        return QImage();
    // Integer division: height 100 with count 3 gives 33-pixel pieces, and index 2 starts at row
    // 66.
    const int h = all.height() / count;
    return all.copy(0, index * h, all.width(), h);
}

} // namespace pictures
