/*
 * Decodes pictures that TPack looks up, choosing the decoder from the name's extension, and
 * encodes images as JPEG in memory.
 */
#include "platform/packed_bitmap.h"

#include <QBuffer>

#include "core/base/cp1251.h"
#include "core/files/archive.h"

namespace folio {

QImage LoadPackedBitmap(std::string_view name) {
  bool found = false;
  return LoadPackedBitmap(name, found);
}

QImage LoadPackedBitmap(std::string_view name, bool& found) {
  const std::size_t folder = name.find_last_of("\\/:");
  const std::size_t dot = name.rfind('.');
  // A dot counts only after the last separator: in "a.b\pic" the dot is in a folder name, so the
  // picture is read as JPEG.
  const bool hasExtension =
      dot != std::string_view::npos && (folder == std::string_view::npos || dot > folder);
  const bool isBitmap = hasExtension && LowerCp1251(name.substr(dot)) == ".bmp";

  const TPack pack(name);
  found = pack.Found();
  QImage image;
  // An empty or undecodable buffer leaves the image null, while found still tells whether the file
  // was there.
  image.loadFromData(QByteArrayView(pack.Bytes().data(), static_cast<qsizetype>(pack.Size())),
                     isBitmap ? "BMP" : "JPEG");
  return image;
}

QByteArray BitmapToJpeg(const QImage& picture, int quality) {
  QByteArray bytes;
  if (picture.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed save clears the bytes, so a caller gets empty data, never part of a JPEG.
  if (!picture.save(&buffer, "JPEG", quality)) bytes.clear();
  return bytes;
}

}  // namespace folio
