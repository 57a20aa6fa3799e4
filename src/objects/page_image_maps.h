#pragma once
// Client-side image maps in the light renderer: a page's maps are read from its
// HTML when the page is shown and travel with its document (a kept page keeps
// them), because Qt's rich text drops `usemap` and `<map>`. A point of the page
// is on an area when it lies on a picture that uses a map and the map's area
// holds it, the area's coordinates scaled to the picture's drawn size.

#include <QPointF>
#include <QString>
#include <optional>

#include "core/html/image_map.h"

class QTextDocument;

namespace folio {

// Reads the maps of `html` and attaches them to `document` (replacing any).
void AttachImageMaps(QTextDocument& document, const QString& html);

// The area at `point` (document coordinates) of the picture at or just before
// text position `position` (the cursor nearest the point), if any.
std::optional<MapArea> ImageMapAreaAt(const QTextDocument& document, int position, QPointF point);

}  // namespace folio
