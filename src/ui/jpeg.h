#pragma once
// JPEG pictures decoded through libjpeg. A truncated, damaged or non-JPEG
// input gives false and an error text for the caller to report.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace ui {

bool decodeJpeg(const QByteArray &data, QImage *image, QString *error);
bool loadJpegFile(const QString &path, QImage *image, QString *error);

} // namespace ui
