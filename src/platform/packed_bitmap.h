#pragma once
// Pictures read by name through the archive lookup.

#include <QByteArray>
#include <QImage>
#include <string_view>

namespace folio {

// Loads the picture `name` through the lookup: a ".bmp" name (any case) is read
// as a bitmap, every other name as JPEG. A picture that cannot be decoded gives a
// null image (the lookup has already reported a missing file).
QImage LoadPackedBitmap(std::string_view name);
// The same, telling whether the lookup found the file (so a caller can report a
// file that is there but does not decode).
QImage LoadPackedBitmap(std::string_view name, bool& found);

// The picture compressed as JPEG with the given quality (0-100); empty for a null
// picture.
QByteArray BitmapToJpeg(const QImage& picture, int quality);

}  // namespace folio
