#include "objects/page_files.h"

#include "core/base/cp1251.h"
#include "core/files/paths.h"
#include "core/html/link_classification.h"

namespace folio {

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsFolderSeparator(a[i]) && IsFolderSeparator(b[i])) continue;
    if (LowerCp1251(a[i]) != LowerCp1251(b[i])) return false;
  }
  return true;
}

bool IsPictureName(std::string_view name) { return ClassifyFollow(name) == FollowAction::ShowPicturePage; }

}  // namespace folio
