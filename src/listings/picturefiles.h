#pragma once
// Listing photos on disk: JPEG through the JPEG layer, the other offered
// formats through Qt's image readers.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>

namespace listings {

// The extensions the picture dialog offers: jpg and jpeg always, bmp and
// ico when an image reader for them is present. Enhanced and plain
// metafiles (emf, wmf) have no reader on this platform and are not offered.
QStringList OfferedPictureSuffixes();
// The picture dialog's filter text.
QString PictureDialogFilter();

// Why an image reader gave no picture, as a sentence for the person.
QString PictureReadSentence(QImageReader::ImageReaderError error);

// Loads a picture file; false with an error text when it cannot be read
// (missing, unreadable, damaged, or a format without a reader). The text
// names the file and says why in a sentence; a library's own text goes to
// the log.
bool LoadPictureFile(const QString &path, QImage *image, QString *error);

} // namespace listings
