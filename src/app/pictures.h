#pragma once
// The pictures built into the program (JPEG resources decoded through the
// JPEG layer).
#include <QImage>
#include <QString>

namespace pictures {

// A built-in picture by name ("splash.jpg", "nav1.jpg", ...); a null image
// when it is missing or cannot be decoded.
QImage picture(const QString &name);

// The piece `index` of a picture made of equal pieces stacked vertically.
QImage piece(const QString &name, int index, int count);

} // namespace pictures
