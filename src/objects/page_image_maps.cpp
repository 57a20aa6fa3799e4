/*
 * Keeps the client-side image maps of a page with its QTextDocument as a dynamic property that
 * holds a shared pointer. AttachImageMaps parses the HTML once when a page is shown.
 * ImageMapAreaAt later finds the picture fragment at a text position, works out where and how
 * large the picture is drawn from its format, its resource and the line it stands on, and asks the
 * map's area lookup with the point inside the picture and the scale from natural to drawn size.
 */
#include "objects/page_image_maps.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "platform/qt_text.h"

// Lets the shared pointer to the maps be stored in and read from a QVariant document property.
Q_DECLARE_METATYPE(std::shared_ptr<const folio::PageImageMaps>)

namespace folio {
namespace {

constexpr char kMapsProperty[] = "folioImageMaps";

std::shared_ptr<const PageImageMaps> MapsOf(const QTextDocument& document) {
  const QVariant value = document.property(kMapsProperty);
  // No property means the page has no maps, either because it has no "usemap" or because its maps
  // came out empty.
  if (!value.isValid()) return nullptr;
  return value.value<std::shared_ptr<const PageImageMaps>>();
}

QSizeF NaturalSize(const QTextDocument& document, const QString& name) {
  // The natural size comes from the document's resource as an image or a pixmap; it is empty when
  // neither gives a picture.
  const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(name));
  if (picture.canConvert<QImage>()) {
    const QImage image = picture.value<QImage>();
    if (!image.isNull()) return image.size();
  }
  if (picture.canConvert<QPixmap>()) {
    const QPixmap pixmap = picture.value<QPixmap>();
    if (!pixmap.isNull()) return pixmap.size();
  }
  return {};
}

// The size a picture is drawn at: the page's width and height, one of them with
// the other in proportion, or the picture's own.
QSizeF DrawnSize(const QTextImageFormat& format, QSizeF natural) {
  const double width = format.width(), height = format.height();
  // For example, width 200 with no height and a natural size of 100 by 50 gives 200 by 100; with
  // neither given, the natural size is used.
  if (width > 0 && height > 0) return {width, height};
  if (width > 0 && natural.width() > 0) return {width, natural.height() * width / natural.width()};
  if (height > 0 && natural.height() > 0) return {natural.width() * height / natural.height(), height};
  return natural;
}

const MappedPicture* PictureNamed(const PageImageMaps& maps, const QString& name) {
  const std::string written = FromQString(name);
  // An exact match of the name as written is tried first, then a match without regard to case. For
  // example, "Map.GIF" finds "map.gif" only in the second pass.
  for (const MappedPicture& picture : maps.pictures) {
    if (picture.source == written) return &picture;
  }
  for (const MappedPicture& picture : maps.pictures) {
    if (QString::compare(ToQString(picture.source), name, Qt::CaseInsensitive) == 0) return &picture;
  }
  return nullptr;
}

}  // namespace

void AttachImageMaps(QTextDocument& document, const QString& html) {
  // A page without "usemap" skips parsing, and its property is cleared so a reused document keeps
  // no maps from an earlier page.
  if (!html.contains(QLatin1String("usemap"), Qt::CaseInsensitive)) {
    document.setProperty(kMapsProperty, QVariant());
    return;
  }
  auto maps = std::make_shared<const PageImageMaps>(ParseImageMaps(FromQString(html)));
  // An empty result is stored as no property, so MapsOf gives null for it.
  document.setProperty(kMapsProperty, maps->Empty() ? QVariant() : QVariant::fromValue(maps));
}

std::optional<MapArea> ImageMapAreaAt(const QTextDocument& document, int position, QPointF point) {
  const std::shared_ptr<const PageImageMaps> maps = MapsOf(document);
  if (!maps) return std::nullopt;
  // The cursor nearest the point stands before or after the picture.
  for (const int at : {position, position - 1}) {
    if (at < 0) continue;
    const QTextBlock block = document.findBlock(at);
    if (!block.isValid() || block.layout() == nullptr) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // When the text at this position is not a picture, the next candidate position is tried.
      if (!fragment.contains(at) || !fragment.charFormat().isImageFormat()) continue;
      const QTextImageFormat format = fragment.charFormat().toImageFormat();
      const MappedPicture* picture = PictureNamed(*maps, format.name());
      const ImageMap* map = picture ? FindImageMap(*maps, picture->mapName) : nullptr;
      // A picture with no map, or whose map is not found, ends the lookup without trying the other
      // position.
      if (map == nullptr) return std::nullopt;
      const QSizeF natural = NaturalSize(document, format.name());
      const QSizeF drawn = DrawnSize(format, natural);
      if (drawn.isEmpty()) return std::nullopt;
      // A picture stands on its line's base line, from its left edge on.
      const int inBlock = at - block.position();
      const QTextLine line = block.layout()->lineForTextPosition(inBlock);
      if (!line.isValid()) return std::nullopt;
      const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
      const QPointF corner(blockRect.left() + line.cursorToX(inBlock),
                           blockRect.top() + line.y() + line.ascent() - drawn.height());
      const QPointF inPicture = point - corner;
      // A point outside the drawn picture is on no area, even when the cursor stands next to the
      // picture.
      if (inPicture.x() < 0 || inPicture.y() < 0 || inPicture.x() >= drawn.width() ||
          inPicture.y() >= drawn.height()) {
        return std::nullopt;
      }
      // Map coordinates are in the picture's own pixels. A picture of natural width 100 drawn at
      // 200 scales them by 2.0, and with no natural size the scale is 1.0.
      const double scaleX = natural.isEmpty() ? 1.0 : drawn.width() / natural.width();
      const double scaleY = natural.isEmpty() ? 1.0 : drawn.height() / natural.height();
      const MapArea* area = AreaAt(*map, inPicture.x(), inPicture.y(), scaleX, scaleY);
      if (area == nullptr) return std::nullopt;
      return *area;
    }
  }
  return std::nullopt;
}

}  // namespace folio
