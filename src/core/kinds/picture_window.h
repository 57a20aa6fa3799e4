#pragma once
// Pure rules of the enlarged picture window: its caption file and its size.

#include <optional>
#include <string>
#include <string_view>

#include "core/base/geometry.h"

namespace folio {

// The caption file of a picture: the picture's name with its extension replaced by
// ".cap" (added when the name has no extension).
std::string CaptionFileName(std::string_view picture);

// The caption a caption file gives the window: its first line (lines end at CR LF,
// LF or a lone CR); nothing for a file without lines (empty).
std::optional<std::string> CaptionFromFile(std::string_view bytes);

// How the window shows a laid-out page of `page` size: the window needs the page
// plus its frame around the view (window size minus the view's client size) plus
// one pixel each way; it opens as a window when that fits the screen's work area,
// else full screen.
struct PictureWindowFit {
  Size needed;
  bool fitsScreen = false;
  bool operator==(const PictureWindowFit&) const = default;
};
PictureWindowFit FitPictureWindow(Size page, Size window, Size viewClient, Size workArea);

}  // namespace folio
