#pragma once
// The page number on a printed page, drawn by the page header while the preview's
// page numbers are on: Arial 8 pt (Cyrillic), no background, right-aligned on the
// reference point x = width - 5 - R(text width * print scale),
// y = R(30 * print scale) + 10 (R: nearest integer), y being the text's top, in
// the page units the header gets.

#include <QPointF>
#include <QString>

class QPainter;

namespace folio {

// The reference point (the text's top right corner) for a text of the given width.
QPointF PageNumberPoint(double pageWidth, double textWidth, double printScale);

void DrawPageNumber(QPainter& painter, int pageNumber, double pageWidth, double printScale);

}  // namespace folio
