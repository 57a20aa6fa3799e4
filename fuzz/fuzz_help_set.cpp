// libFuzzer target: a help set's own description on arbitrary bytes: the
// sitemaps of its contents and keyword index, its project file and a compiled
// file's #SYSTEM, then the tree and the keyword page made from the sitemap.
// Besides the sanitizers' checks, it traps when
// - an entry stands more than one level below the one before it, or the first
//   is not at level 0, or an entry has neither a name nor a page,
// - a name or keyword holds a control character,
// - a local's path keeps an anchor or starts with "/",
// - the tree lines written do not read back with one node per line,
// - the keyword page, read back as a sitemap, is not a page a tokenizer ends
//   on (it must at least not hold a sitemap object of its own).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"
#include "import/help_import.h"
#include "import/help_project.h"
#include "import/help_sitemap.h"

namespace {

void CheckLine(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)folio::ReadHelpProjectFile(text);
  (void)folio::EncodingOfLcid(folio::ReadChmSystem(text).lcid);

  const std::vector<folio::SitemapEntry> entries = folio::ReadSitemap(text);
  int before = -1;
  for (const folio::SitemapEntry& entry : entries) {
    if (entry.level < 0 || entry.level > before + 1) __builtin_trap();
    if (entry.name.empty() && entry.targets.empty()) __builtin_trap();
    before = entry.level;
    CheckLine(entry.name);
    for (const std::string& also : entry.seeAlso) CheckLine(also);
    for (const folio::SitemapTarget& target : entry.targets) {
      CheckLine(target.name);
      const std::string path = folio::SitemapLocalPath(target.local);
      if (path.find('#') != std::string::npos || path.starts_with('/')) __builtin_trap();
      (void)folio::SitemapLocalAnchor(target.local);
    }
  }

  // Targets whose local has an even length lead to a page.
  const auto leads = [](const folio::SitemapTarget& target) { return target.local.size() % 2 == 0; };
  std::size_t unresolved = 0;
  const std::vector<folio::ContentsLine> lines = folio::HelpContentsLines(
      entries,
      [&](const folio::SitemapTarget& target) -> std::optional<folio::HelpPage> {
        if (!leads(target)) return std::nullopt;
        return folio::HelpPage{"pages\\a.htm", target.name};
      },
      {"b", "p"}, unresolved);
  const folio::ContentsModel model =
      folio::PlaceContents(folio::ParseContentsFile(folio::WriteContentsFile(lines)));
  if (model.nodes.size() != lines.size()) __builtin_trap();

  const std::string page = folio::HelpGlossaryPage(
      entries,
      [&](const folio::SitemapTarget& target) -> std::optional<folio::GlossaryLink> {
        if (!leads(target)) return std::nullopt;
        return folio::GlossaryLink{target.local, target.name};
      },
      "Index", "see also", unresolved);
  // Names and pages are written escaped: the page holds no sitemap object.
  if (!folio::ReadSitemap(page).empty()) __builtin_trap();
  return 0;
}
