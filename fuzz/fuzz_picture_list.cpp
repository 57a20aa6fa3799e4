// Reads arbitrary bytes as a picture list, normalises it and builds the strip page
// with entries at both ends and in the middle current; checks one entry per line,
// lookups that agree with the entries, and a page of three lines per entry inside
// its frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/picture_list.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<folio::PictureListLine> lines = folio::ParsePictureList(bytes);
  const folio::PictureList list(lines, "/m/");
  Check(list.Count() == static_cast<int>(lines.size()));

  folio::StripPageSettings settings;
  settings.prevPicture = "p.gif";
  settings.nextPicture = "n.gif";
  settings.prevDisabledPicture = "p_off.gif";
  settings.nextDisabledPicture = "n_off.gif";
  settings.centre = size % 2 == 1;
  const std::size_t frame = 3 + 1 + 2 + 1 + 2 + (settings.centre ? 2 : 0);
  for (int i = 0; i < list.Count() && i < 64; ++i) {
    const folio::StripEntry& entry = list.Entries()[static_cast<std::size_t>(i)];
    Check(entry.hint == lines[static_cast<std::size_t>(i)].hint);
    Check(entry.picture.empty() == lines[static_cast<std::size_t>(i)].picture.empty());
    const int index = list.IndexOfPicture(entry.picture);
    Check(index >= i && list.Entries()[static_cast<std::size_t>(index)].picture == entry.picture);
  }
  // The strip page with the first, second, middle, last but one and last entry
  // current: the ends have no previous or next picture. (Every entry in turn
  // made the target spend its time building the same page again.)
  const int count = list.Count();
  for (const int i : {0, 1, count / 2, count - 2, count - 1}) {
    if (i < 0 || i >= count) continue;
    const folio::StripEntry& entry = list.Entries()[static_cast<std::size_t>(i)];
    settings.currentName = entry.picture;
    settings.currentIndex = list.IndexOfPicture(entry.picture);
    const std::vector<std::string> page = folio::StripPageLines(list, settings);
    Check(page.size() == frame + 3 * lines.size());
    Check(page.front() == "<html>" && page.back() == "</html>");
  }
  Check(folio::StripPageLines(folio::PictureList(), settings).empty());
  return 0;
}
