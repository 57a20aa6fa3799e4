/*
 * Turns an HTML help set's parts into what the imported manual uses: sitemap text in Windows-1251,
 * the folder's project file, contents lines from .hhc entries and a glossary page from .hhk
 * keywords. The entry lists are read in the shape ReadSitemap returns, with levels starting at 0
 * and growing one step at a time, because both HasChildren and the glossary's list nesting judge
 * depth from neighbouring entries. Page lookup is done by the caller's callbacks. Each target they
 * cannot resolve adds to the caller's `unresolved`, which is only ever incremented here.
 */
#include "import/help_import.h"

#include <algorithm>

#include "core/base/cp1251.h"
#include "core/html/html_entities.h"
#include "import/page_encoding.h"

namespace folio {

namespace fs = std::filesystem;

namespace {

// Text made safe inside an element or a quoted attribute value.
std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendHtmlEscaped(text, out);
  return out;
}

// Whether the entry after `i` stands under it.
bool HasChildren(const std::vector<SitemapEntry>& entries, std::size_t i) {
  // Only the next entry is checked. With levels growing one step at a time, a deeper next entry is
  // the first child, and the last entry never has children.
  return i + 1 < entries.size() && entries[i + 1].level > entries[i].level;
}

}  // namespace

std::string HelpTextToCp1251(std::string_view bytes, std::string_view fallback) {
  PageEncoding encoding = DetectPageEncoding(bytes);
  // The fallback replaces only a guess the detector made by default. A byte order mark or declared
  // charset still wins, and an empty fallback keeps the default.
  if (encoding.source == EncodingSource::Default && !fallback.empty()) encoding.name = fallback;
  if (std::optional<ConvertedPage> converted = ConvertPageToCp1251(bytes, encoding.name))
    return std::move(converted->text);
  // If conversion fails, the bytes are returned unchanged and so are taken as Windows-1251
  // already.
  return std::string(bytes);
}

std::optional<fs::path> FindHelpProjectFile(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> projects;
  // Any error opening or advancing the iterator ends the scan quietly, so a missing or unreadable
  // folder yields nullopt.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code entryError;
    // An entry whose type cannot be read counts as not a regular file.
    if (extension == ".hhp" && it->is_regular_file(entryError)) projects.push_back(it->path());
  }
  if (projects.empty()) return std::nullopt;
  // Paths compare lexicographically, so "a.hhp" beats "b.hhp" whatever order the directory lists
  // them in.
  return *std::min_element(projects.begin(), projects.end());
}

std::vector<ContentsLine> HelpContentsLines(const std::vector<SitemapEntry>& entries,
                                            const HelpPageOf& pageOf, const ContentsPictures& pictures,
                                            std::size_t& unresolved) {
  std::vector<ContentsLine> lines;
  // Levels of the lines written, so that a line never stands more than one
  // below the line before it where entries were left out.
  int lastLevel = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SitemapEntry& entry = entries[i];
    std::optional<HelpPage> page;
    for (const SitemapTarget& target : entry.targets) {
      // The first target the callback resolves gives the page; later targets are not tried.
      if ((page = pageOf(target))) break;
    }
    const bool children = HasChildren(entries, i);
    if (!page && !children) {
      ++unresolved;
      continue;
    }
    // An entry with no targets at all is a plain heading and adds nothing to the count.
    if (!page && !entry.targets.empty()) ++unresolved;  // kept as a heading
    ContentsLine line;
    // Since lastLevel starts at -1, the first line lands at level 0, and no line stands two below
    // the line written before it.
    line.level = std::min(entry.level, lastLevel + 1);
    line.caption = ContentsCaption(entry.name.empty() && page ? page->title : entry.name);
    if (page) line.file = page->file;
    line.picture = children ? pictures.folder : pictures.page;
    lastLevel = line.level;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string HelpGlossaryPage(const std::vector<SitemapEntry>& keywords,
                             const std::function<std::optional<GlossaryLink>(const SitemapTarget&)>& linkOf,
                             std::string_view title, std::string_view seeAlso, std::size_t& unresolved) {
  std::string page =
      "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
      "<title>" +
      HtmlText(title) +
      "</title>\r\n<style>body{font-family:sans-serif} li{margin:2px 0} "
      ".also{font-style:italic}</style>\r\n</head>\r\n<body>\r\n<h1>" +
      HtmlText(title) + "</h1>\r\n";
  // Starts at -1, meaning no list is open. Levels 0,1,1,0 give "<ul><li>", "<ul><li>",
  // "</li><li>", then "</li></ul></li><li>". The loop after the keywords closes whatever is still
  // open.
  int open = -1;  // the level of the innermost list open
  for (const SitemapEntry& keyword : keywords) {
    while (open > keyword.level) {
      page += "</li></ul>\r\n";
      --open;
    }
    if (open == keyword.level) {
      page += "</li>\r\n";
    } else {
      while (open < keyword.level) {
        page += "<ul>\r\n";
        ++open;
      }
    }
    std::vector<GlossaryLink> links;
    for (const SitemapTarget& target : keyword.targets) {
      if (std::optional<GlossaryLink> link = linkOf(target)) {
        links.push_back(std::move(*link));
      } else {
        ++unresolved;
      }
    }
    page += "<li>";
    // A single link carries the keyword's own name. With no links the name is plain text; with
    // several, each link shows its caption after ": " or "; ".
    if (links.size() == 1) {
      page += "<a href=\"" + HtmlText(links[0].href) + "\">" + HtmlText(keyword.name) + "</a>";
    } else {
      page += HtmlText(keyword.name);
      for (std::size_t i = 0; i < links.size(); ++i) {
        page += std::string(i == 0 ? ": " : "; ") + "<a href=\"" + HtmlText(links[i].href) + "\">" +
                HtmlText(links[i].caption) + "</a>";
      }
    }
    if (!keyword.seeAlso.empty()) {
      page += " <span class=\"also\">(" + HtmlText(seeAlso) + ": ";
      for (std::size_t i = 0; i < keyword.seeAlso.size(); ++i)
        page += (i == 0 ? "" : ", ") + HtmlText(keyword.seeAlso[i]);
      page += ")</span>";
    }
  }
  while (open >= 0) {
    page += "</li></ul>\r\n";
    --open;
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

}  // namespace folio
