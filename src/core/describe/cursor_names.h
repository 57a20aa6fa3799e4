#pragma once
// Cursor values of description files: a cursor identifier ("crDefault",
// "crHandPoint", ... matched without regard to case) or a cursor number. 140 to 144
// are the viewer's own cursors (magnifier, zoom in, zoom out, open and closed hand).

#include <string_view>

namespace folio {

inline constexpr int kCursorZoom = 140;
inline constexpr int kCursorZoomIn = 141;
inline constexpr int kCursorZoomOut = 142;
inline constexpr int kCursorHandOpened = 143;
inline constexpr int kCursorHandClosed = 144;

// The cursor number of an identifier or a number; throws ConversionError for
// anything else.
int CursorFromText(std::string_view value);

}  // namespace folio
