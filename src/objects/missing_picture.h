#pragma once
// What a page shows in place of a picture it names that is not there: a thin
// frame of the size the page gives the picture (or a modest default), with a
// small mark in its middle, drawn at that size so that it stays sharp instead
// of a tiny icon stretched to the picture's size.

#include <QImage>
#include <QSize>
#include <QUrl>

class QTextDocument;

namespace folio {

// The size of a missing picture's place when the page gives none.
inline constexpr int kMissingPictureSide = 32;
// A place larger than this in either direction is drawn this large (Qt scales it).
inline constexpr int kMissingPictureMaxSide = 2000;
// The colour of the placeholder's frame.
inline constexpr QRgb kMissingPictureFrame = qRgb(0x9A, 0x9A, 0x9A);

// The width and height the document gives the picture `name` (its first use, the
// name as Qt asks for it); 0 for what it does not give.
QSize DeclaredPictureSize(const QTextDocument& document, const QUrl& name);

// The placeholder for a place of `declared` size (0 or less: the default).
QImage MissingPicturePlaceholder(QSize declared);

}  // namespace folio
