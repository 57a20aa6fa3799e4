// libFuzzer target: reading the structure a page from elsewhere gives its set,
// on arbitrary bytes: its table of contents, its chapter headings and whether
// it is text at all, then the tree built from them. Besides the sanitizers'
// checks, it traps when
// - a contents line or a heading stands more than one level below the one
//   before it, or the first one is not at level 0,
// - a caption holds a control character,
// - a contents line's link is one the page's predicate refused,
// - the tree written from them does not read back with one node per line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"
#include "import/contents_page.h"
#include "import/import_contents.h"

namespace {

template <typename Line>
void CheckLevels(const std::vector<Line>& lines) {
  int before = -1;
  for (const Line& line : lines) {
    if (line.level < 0 || line.level > before + 1) __builtin_trap();
    before = line.level;
    for (const char c : line.caption) {
      if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    }
  }
}

// Links to pages of the set: relative names without a scheme.
bool Local(std::string_view href) { return href.find(':') == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  (void)folio::BinaryPageReason(page);
  const std::vector<folio::ContentsPageLink> contents = folio::ReadContentsPage(page, Local);
  CheckLevels(contents);
  for (const folio::ContentsPageLink& line : contents) {
    if (!Local(line.href)) __builtin_trap();
  }
  const std::vector<folio::PageHeading> headings = folio::ReadPageHeadings(page);
  CheckLevels(headings);
  CheckLevels(folio::ChapterHeadings(headings, "Title"));

  // The tree of a page holding that contents (every line leads to one of two
  // pages, by where its href points) and those headings.
  std::vector<folio::ImportedPage> pages = {{"pages\\index.htm", "Top", {1}}, {"pages\\a.htm", "A", {}}};
  for (const folio::ContentsPageLink& line : contents) {
    const std::size_t hash = line.href.find('#');
    const std::string anchor = hash == std::string::npos ? std::string{} : line.href.substr(hash + 1);
    // The importer keeps such a line without its anchor, as here.
    const std::string kept = anchor.find_first_of(";#\r\n") == std::string::npos ? anchor : std::string{};
    pages[0].contents.push_back({line.level, line.href.size() % 2, kept, line.caption});
  }
  pages[1].headings = headings;
  const std::vector<folio::ContentsLine> lines = folio::BuildImportContents(pages, {"b", "p"});
  const folio::ContentsModel model =
      folio::PlaceContents(folio::ParseContentsFile(folio::WriteContentsFile(lines)));
  if (model.nodes.size() != lines.size()) __builtin_trap();
  return 0;
}
