#pragma once
// What an HTML help set gives its imported manual beyond its pages: the tree
// from its contents (.hhc) and a glossary page, which the thesaurus window
// shows, from its keyword index (.hhk).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"
#include "import/help_sitemap.h"
#include "import/import_contents.h"

namespace folio {

// A help set's text file (a sitemap) in Windows-1251: read by its byte order
// mark or declared charset, else as UTF-8 when it is valid UTF-8, else in
// `fallback` (the code page of the set's language, "" for none), else as
// Windows-1251 already.
std::string HelpTextToCp1251(std::string_view bytes, std::string_view fallback);

// The project file (.hhp, any case) at the top of a folder; the first in name
// order when there are several; nullopt when there is none.
std::optional<std::filesystem::path> FindHelpProjectFile(const std::filesystem::path& folder);

// A page of the manual an entry leads to.
struct HelpPage {
  std::string file;   // the lookup name with its anchor ("pages\\brakes.htm#pads")
  std::string title;  // the page's title, for an entry that gives no name
};
using HelpPageOf = std::function<std::optional<HelpPage>(const SitemapTarget& target)>;

// The contents lines of a help set's .hhc entries, in order and nesting: the
// caption is the entry's name (else its page's title), the file its first page
// the manual holds. An entry that leads to no page stays as a heading when
// entries stand under it and is left out otherwise (counted in `unresolved`).
// A line with lines under it gets the folder picture, any other the page picture.
std::vector<ContentsLine> HelpContentsLines(const std::vector<SitemapEntry>& entries,
                                            const HelpPageOf& pageOf, const ContentsPictures& pictures,
                                            std::size_t& unresolved);

// A link of the glossary page to a page of the manual.
struct GlossaryLink {
  std::string href;     // relative to the glossary page, anchor included
  std::string caption;  // the target's name, else its page's title
};

// The keyword index as a Windows-1251 page titled `title`: the keywords in a
// nested list as the index nests them, each a link to its page, or followed by
// links to its pages when it leads to several; its "see also" keywords after
// them in brackets, after the words `seeAlso`.
// A keyword's page the manual does not hold is not linked (counted in
// `unresolved`); a keyword with none left is shown as text.
std::string HelpGlossaryPage(const std::vector<SitemapEntry>& keywords,
                             const std::function<std::optional<GlossaryLink>(const SitemapTarget&)>& linkOf,
                             std::string_view title, std::string_view seeAlso, std::size_t& unresolved);

}  // namespace folio
