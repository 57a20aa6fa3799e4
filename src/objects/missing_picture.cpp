/*
 * Produces what a page shows for a picture that is not there. DeclaredPictureSize scans the
 * document's image fragments for the first use of the name and reads the width and height given to
 * it. MissingPicturePlaceholder then draws a white image of that size, bounded, with a grey frame
 * and a crossed mark when there is room.
 */
#include "objects/missing_picture.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <algorithm>
#include <cmath>

namespace folio {

QSize DeclaredPictureSize(const QTextDocument& document, const QUrl& name) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QTextImageFormat image = format.toImageFormat();
      // Only the first image fragment with this name counts; later uses with other sizes are not
      // looked at.
      if (QUrl(image.name()) != name) continue;
      // A side that is not above 0 counts as not given and becomes 0. Other sides are rounded, so
      // 99.6 gives 100.
      const auto side = [](double value) { return value > 0 ? static_cast<int>(std::lround(value)) : 0; };
      return {side(image.width()), side(image.height())};
    }
  }
  return {};
}

QImage MissingPicturePlaceholder(QSize declared) {
  const auto side = [](int value) {
    // For example, a declared size of 0 by 5000 gives an image 32 wide and 2000 high.
    return value > 0 ? std::min(value, kMissingPictureMaxSide) : kMissingPictureSide;
  };
  const int width = side(declared.width());
  const int height = side(declared.height());
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QColor(kMissingPictureFrame));
  painter.drawRect(0, 0, width - 1, height - 1);
  // A small crossed square in the middle, where there is room for it.
  const int mark = std::min({12, width - 8, height - 8});
  if (mark >= 6) {
    const QRect square((width - mark) / 2, (height - mark) / 2, mark, mark);
    painter.setPen(QColor(0xC0, 0x40, 0x40));
    // The square is shrunk by one pixel so the outline stays within the mark's own width and
    // height.
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    painter.drawLine(square.topLeft(), square.bottomRight());
    painter.drawLine(square.topRight(), square.bottomLeft());
  }
  return image;
}

}  // namespace folio
