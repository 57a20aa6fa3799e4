/*
 * Reads page structure by running the HTML tokenizer with a tag callback and a text callback.
 * ReadContentsPage tracks list depth and the open item as tags arrive, captures each item's first
 * link and its text, and keeps the outermost list with the most accepted links; ReadPageHeadings
 * collects h1-h3 captions with their ids. Both results go through NormalizeLevels, and
 * BinaryPageReason inspects raw bytes without parsing.
 */
#include "import/contents_page.h"

#include <algorithm>

#include "core/base/cp1251.h"
#include "core/html/html_tokenizer.h"
#include "import/page_title.h"
#include "import/ascii_text.h"

namespace folio {
namespace {

bool IsListTag(std::string_view name) { return name == "ul" || name == "ol" || name == "dl"; }

// Levels made to start at 0 and to go down one step at a time: a line never
// stands more than one level below the line before it.
template <typename Line>
void NormalizeLevels(std::vector<Line>& lines) {
  // An empty list has no least level and is returned untouched.
  if (lines.empty()) return;
  const int least = std::min_element(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
                      return a.level < b.level;
                    })->level;
  int before = -1;
  for (Line& line : lines) {
    // Levels 2, 4, 3 become 0, min(2, 1) = 1 and min(1, 2) = 1: a jump of two is pulled up to one
    // below the line before.
    line.level = std::min(line.level - least, before + 1);
    before = line.level;
  }
}

void ParsePage(std::string_view page, const THtmlTagEvent& onTag, const THtmlTokenEvent& onBlock) {
  TLegHtmlParser parser;
  parser.SetTranslate(false);
  parser.LoadContent(page);
  parser.OnTag = onTag;
  parser.OnBlock = onBlock;
  parser.Parse();
}

}  // namespace

std::vector<ContentsPageLink> ReadContentsPage(
    std::string_view page, const std::function<bool(std::string_view href)>& leadsToPage) {
  struct Block {
    std::vector<ContentsPageLink> lines;
    std::vector<bool> local;
    std::size_t localCount = 0;
  };
  Block block;
  Block best;
  int depth = 0;
  bool itemOpen = false;  // an item whose first link is still to come
  int itemLevel = 0;
  bool capturing = false;  // inside an item's link
  ContentsPageLink link;
  std::string text;

  // Closes the link being captured, if any; each recognised tag calls it first, so an unclosed <a>
  // ends there.
  const auto endLink = [&] {
    if (!capturing) return;
    capturing = false;
    link.caption = PlainTitleText(text);
    const bool local = leadsToPage(link.href);
    block.lines.push_back(std::move(link));
    block.local.push_back(local);
    block.localCount += local ? 1 : 0;
  };
  const auto endBlock = [&] {
    endLink();
    // Only a strictly larger count replaces the best, so of two lists with equal counts the
    // earlier one is kept.
    if (block.localCount > best.localCount) best = std::move(block);
    block = {};
  };
  ParsePage(
      page,
      [&](TLegHtmlParser&, std::string_view tag, const std::vector<std::string>& attributes) {
        const std::string name = AsciiLower(tag);
        if (IsListTag(name)) {
          endLink();
          if (depth == 0) block = {};
          ++depth;
          itemOpen = false;
        } else if (name.size() == 3 && name[0] == '/' && IsListTag(std::string_view(name).substr(1))) {
          endLink();
          itemOpen = false;
          if (depth > 0 && --depth == 0) endBlock();
        } else if ((name == "li" || name == "dt") && depth > 0) {
          endLink();
          itemOpen = true;
          // An item directly in the outermost list gets level 0, one inside a nested list level 1.
          itemLevel = depth - 1;
        } else if (name == "dd" || name == "/li" || name == "/dt") {
          endLink();
          itemOpen = false;
        } else if (name == "a") {
          endLink();
          std::string href = AttributeValue(attributes, "href");
          // Only the item's first link with a non-empty href is taken; later links see itemOpen
          // false.
          if (itemOpen && !href.empty()) {
            itemOpen = false;
            capturing = true;
            link = {itemLevel, std::move(href), {}};
            text.clear();
          }
        } else if (name == "/a") {
          endLink();
        }
      },
      [&](TLegHtmlParser&, std::string_view token) {
        if (!capturing) return;
        text.append(token);
        text += ' ';
      });
  if (depth > 0) endBlock();
  // Fewer than three accepted links, e.g. a list of two local links, yields no contents.
  if (best.localCount < 3) return {};
  std::vector<ContentsPageLink> lines;
  // Lines whose link was refused are dropped only now, after the block was chosen by its count.
  for (std::size_t i = 0; i < best.lines.size(); ++i) {
    if (best.local[i]) lines.push_back(std::move(best.lines[i]));
  }
  NormalizeLevels(lines);
  return lines;
}

std::vector<PageHeading> ReadPageHeadings(std::string_view page) {
  std::vector<PageHeading> headings;
  bool inHeading = false;
  PageHeading heading;
  std::string text;
  ParsePage(
      page,
      [&](TLegHtmlParser&, std::string_view tag, const std::vector<std::string>& attributes) {
        const std::string name = AsciiLower(tag);
        // Only h1, h2 and h3 count; h4 and deeper are ignored, and an opening tag inside a heading
        // restarts it.
        const bool open = name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '3';
        const bool close =
            name.size() == 3 && name[0] == '/' && name[1] == 'h' && name[2] >= '1' && name[2] <= '3';
        if (open) {
          inHeading = true;
          heading = {name[1] - '1', AttributeValue(attributes, "id"), {}};
          text.clear();
        } else if (close && inHeading) {
          inHeading = false;
          heading.caption = PlainTitleText(text);
          // A contents line cannot name an anchor holding its own separators.
          if (!heading.id.empty() && !heading.caption.empty() &&
              heading.id.find_first_of(";#\r\n") == std::string::npos)
            headings.push_back(std::move(heading));
        } else if (inHeading && name == "a" && heading.id.empty() &&
                   text.find_first_not_of(" ") == std::string::npos) {
          // Reached only while the caption is still blank, so the anchor must open the heading;
          // its id is preferred to its name.
          heading.id = AttributeValue(attributes, "id");
          if (heading.id.empty()) heading.id = AttributeValue(attributes, "name");
        }
      },
      [&](TLegHtmlParser&, std::string_view token) {
        if (!inHeading || token.starts_with('<')) return;
        text.append(token);
        text += ' ';
      });
  NormalizeLevels(headings);
  return headings;
}

std::vector<PageHeading> ChapterHeadings(std::vector<PageHeading> headings, std::string_view title) {
  const std::string lowerTitle = LowerCp1251(title);
  std::erase_if(headings,
                [&](const PageHeading& heading) { return LowerCp1251(heading.caption) == lowerTitle; });
  // Fewer than two remaining headings make no chapters; otherwise levels are renormalised because
  // removed headings may have held level 0.
  if (headings.size() < 2) return {};
  NormalizeLevels(headings);
  return headings;
}

std::string BinaryPageReason(std::string_view bytes) {
  // A UTF-16 byte order mark marks text even though such pages are full of NUL bytes.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return {};
  const std::string_view head = bytes.substr(0, 65536);
  // Tab, newline, carriage return, form feed and escape are not counted; for a full 65536-byte
  // head, 1311 other control bytes make it binary, since 1311 * 50 >= 65536.
  std::size_t controls = 0;
  for (const char c : head) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return "NUL bytes";
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1B)
      ++controls;
  }
  // A few stray control characters occur in real pages; a binary file is full of them.
  if (controls >= 8 && controls * 50 >= head.size()) return "control characters";
  return {};
}

}  // namespace folio
