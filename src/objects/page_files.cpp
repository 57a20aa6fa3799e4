/*
 * Compares file names and follows the links a renderer's handler leaves unhandled. ClassifyFollow
 * sorts each target into moving to an anchor, loading a page, showing a picture page or ignoring
 * it. Page names are resolved against the given folder before any load.
 */
#include "objects/page_files.h"

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/files/paths.h"
#include "core/html/link_classification.h"
#include "objects/page_view.h"

namespace folio {

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Separators match each other whatever their kind: "A\b.htm" and "a/B.HTM" are the same file.
    // Lengths must match, so "a//b" is not "a/b".
    if (IsFolderSeparator(a[i]) && IsFolderSeparator(b[i])) continue;
    if (LowerCp1251(a[i]) != LowerCp1251(b[i])) return false;
  }
  return true;
}

bool IsPictureName(std::string_view name) { return ClassifyFollow(name) == FollowAction::ShowPicturePage; }

void FollowLink(PageView& view, const std::string& target, std::string_view baseFolder,
                std::string_view shownFile) {
  std::string anchor = target;
  const std::string file = SplitFirst(anchor, "#");
  // The whole target, anchor included, decides the kind of link.
  switch (ClassifyFollow(target)) {
    case FollowAction::MoveToAnchor:
      view.MoveToAnchor(anchor);
      break;
    case FollowAction::LoadPage: {
      const std::string full = ResolveDataPath(file, baseFolder);
      if (!shownFile.empty() && SameFileName(full, shownFile)) {
        // A link to the page shown with no anchor does nothing at all.
        if (!anchor.empty()) view.MoveToAnchor(anchor);
      } else {
        // The anchor goes back on the resolved name, so LoadFile moves to it on the new page.
        view.LoadFile(anchor.empty() ? full : full + "#" + anchor);
      }
      break;
    }
    case FollowAction::ShowPicturePage:
      // A picture link is loaded by its resolved name only; no anchor is passed on.
      view.LoadFile(ResolveDataPath(file, baseFolder));
      break;
    case FollowAction::Ignore:
      break;
  }
}

}  // namespace folio
