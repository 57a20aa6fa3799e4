#pragma once
// Reading the contents (.hhc) and keyword index (.hhk) of an HTML help set.
// Both are "sitemap" pages: nested <ul> lists whose <li> items each hold an
// <object type="text/sitemap"> with <param name="..." value="..."> lines:
//
//   <ul><li><object type="text/sitemap">
//         <param name="Name" value="Brakes"><param name="Local" value="brakes.htm#pads">
//       </object>
//       <ul> ...entries one level down... </ul>
//   </ul>
//
// A keyword of an index may lead to several pages: each "Local" is one more
// page, and a "Name" between two "Local"s names the page after it.
//
// The text is Windows-1251 (converted before); any bytes parse.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

// One page an entry leads to.
struct SitemapTarget {
  std::string name;   // the page's own name in the index; "" when the entry gives none
  std::string local;  // as written in the file (references decoded), anchor included

  bool operator==(const SitemapTarget&) const = default;
};

struct SitemapEntry {
  int level = 0;                       // 0 outermost; never more than one below the entry before
  std::string name;                    // the first "Name": the caption or the keyword, one line
  std::vector<SitemapTarget> targets;  // every "Local", in order; empty for a heading alone
  std::vector<std::string> seeAlso;    // "See Also" keywords of an index entry

  bool operator==(const SitemapEntry&) const = default;
};

// The entries of a sitemap in file order. Objects of another type (the
// "text/site properties" of the whole file) and entries with neither a name
// nor a target are left out; the depth is the number of <ul> open around an
// entry's object, made to start at 0 and to grow one step at a time.
std::vector<SitemapEntry> ReadSitemap(std::string_view text);

// The path a sitemap's "Local" names inside the help set, without the anchor:
// a compiled file's own prefixes ("mk:@MSITStore:help.chm::/", "ms-its:x.chm::")
// and a leading "/" dropped, "\" made "/". "" for a link out of the set
// ("http://...", "mailto:...") or none.
std::string SitemapLocalPath(std::string_view local);

// The anchor of a "Local" ("pads" of "brakes.htm#pads"); "" for none.
std::string SitemapLocalAnchor(std::string_view local);

}  // namespace folio
