/*
 * Keeps the loaded skin style sheets and matches them by bare file name, without regard to case,
 * so one file offered from two folders loads once.
 */
#include "engine/sk_skin.h"

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "platform/qt_text.h"

namespace folio {

// Takes the rightmost of the three separators: "c:\skins/dark.qss" gives "dark.qss". A path with
// no separator is returned whole.
std::string_view FileNameOf(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

bool TSkSkin::AddSkin(std::string_view path) {
  if (path.empty() || FindLink(path) != nullptr) return false;
  const TPack sheet(path);
  links_.push_back({std::string(path), ToQString(sheet.Bytes())});
  return true;
}

const ThemeLink* TSkSkin::FindLink(std::string_view name) const {
  const std::string_view file = FileNameOf(name);
  for (const ThemeLink& link : links_) {
    if (EqualNoCaseCp1251(FileNameOf(link.path), file)) return &link;
  }
  return nullptr;
}

}  // namespace folio
