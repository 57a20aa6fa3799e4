/*
 * Pure helpers behind the enlarged picture window: the caption file name derived from a picture's
 * name, the caption read from that file's first line, and the window size a laid-out page needs.
 */
#include "core/kinds/picture_window.h"

#include <cstdint>
#include <vector>

#include "core/html/link_classification.h"
#include "core/kinds/contents_file.h"

namespace folio {

std::string CaptionFileName(std::string_view picture) {
  const std::string extension = FileExtension(picture);
  std::string name(picture.substr(0, picture.size() - extension.size()));
  return name + ".cap";
}

std::optional<std::string> CaptionFromFile(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitContentsLines(bytes);
  if (lines.empty()) return std::nullopt;
  return std::string(lines.front());
}

PictureWindowFit FitPictureWindow(Size page, Size window, Size viewClient, Size workArea) {
  const auto need = [](int pageSide, int windowSide, int clientSide) {
    // Summed in 64 bits and then clamped, so huge sides cannot overflow; e.g. page 800, window 820
    // and view client 800 give 800 + 20 + 1 = 821.
    return ClampToInt(std::int64_t{pageSide} + windowSide - clientSide + 1);
  };
  PictureWindowFit fit;
  fit.needed = {need(page.width, window.width, viewClient.width),
                need(page.height, window.height, viewClient.height)};
  fit.fitsScreen = fit.needed.width <= workArea.width && fit.needed.height <= workArea.height;
  return fit;
}

}  // namespace folio
