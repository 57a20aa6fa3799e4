#pragma once
// Which file names are pictures, in the three places that ask. The lists differ
// on purpose, and keeping them side by side keeps them from drifting:
//  - a link in a page opens the enlarged picture window (or runs the view's
//    picture action) for the four kinds of picture manuals were made with;
//  - the page view shows a picture as a page of its own for those and ".jpeg";
//  - the importer counts every picture kind a browser shows, for its summary.
// Extensions are compared lower-cased (Windows-1251), with their dot.

#include <array>
#include <string_view>

namespace folio {

inline constexpr std::array<std::string_view, 4> kLinkPictureExtensions = {".jpg", ".gif", ".bmp", ".png"};
inline constexpr std::array<std::string_view, 5> kPagePictureExtensions = {".bmp", ".gif", ".jpg", ".jpeg",
                                                                           ".png"};
inline constexpr std::array<std::string_view, 8> kImportedPictureExtensions = {
    ".png", ".jpg", ".jpeg", ".gif", ".bmp", ".svg", ".ico", ".webp"};

// The lower-cased extension `extension` is one of `list`.
template <std::size_t N>
constexpr bool IsListedExtension(std::string_view extension, const std::array<std::string_view, N>& list) {
  for (const std::string_view listed : list) {
    if (extension == listed) return true;
  }
  return false;
}

}  // namespace folio
