#pragma once
// Reading the structure a page gives its set: the table of contents it holds
// (nested lists of links, as DocBook, Sphinx, Asciidoctor and Doxygen write
// them) and the headings that carry ids (the chapters of a single-page book).
//
// Pages are Windows-1251 text from elsewhere; any bytes parse.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// One line of a page's table of contents.
struct ContentsPageLink {
  int level = 0;        // 0 for the outermost list; never more than one below the line before
  std::string href;     // as written in the page (references not decoded)
  std::string caption;  // the link's text (see PlainTitleText)

  bool operator==(const ContentsPageLink&) const = default;
};

// The table of contents of a page: of its outermost lists (ul, ol, dl), the one
// holding the most items whose link `leadsToPage` accepts, when it holds at
// least three. Each item (li, dt) gives its first link with an href, at the
// depth of lists it stands in; links further in an item, in a dd's text or
// outside items are not lines. A deeper line never stands more than one level
// below the line before it. Empty when the page holds no such list.
std::vector<ContentsPageLink> ReadContentsPage(std::string_view page,
                                               const std::function<bool(std::string_view href)>& leadsToPage);

// A heading of a page that a link can open: h1-h3 with an id, or with an
// anchor (a link's id or name) at its start.
struct PageHeading {
  int level = 0;  // 0 for the page's highest heading level; at most one below the heading before
  std::string id;
  std::string caption;

  bool operator==(const PageHeading&) const = default;
};

// The page's h1-h3 headings that carry ids, in page order. Headings without a
// caption are left out.
std::vector<PageHeading> ReadPageHeadings(std::string_view page);

// The headings that make chapters of a page titled `title`: those repeating
// the title (case ignored) are left out, levels start at 0 again, and fewer
// than two make no chapters (empty).
std::vector<PageHeading> ChapterHeadings(std::vector<PageHeading> headings, std::string_view title);

// Whether a file's bytes are not a text page: "" when they are, else the
// reason ("NUL bytes", "control characters"). A page in UTF-16 (with its byte
// order mark) is text.
std::string BinaryPageReason(std::string_view bytes);

}  // namespace folio
