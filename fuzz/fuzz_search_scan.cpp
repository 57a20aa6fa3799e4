// Differential target for the full-text search: the input's first line is the
// text to find, the rest a page. The pre-filter must never drop a page that the
// tokenizer finds the text on, and the fast tokenizer path must give the
// answer of a fresh tokenizer fed the page as lines. The in-memory path must
// agree too: the rest, split at form feeds into pages, folded and joined as
// ManualText keeps them, must give exactly the pages the tokenizer finds the
// text on. The hit's context must be found exactly on those pages, around the
// text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/html/html_tokenizer.h"
#include "core/search/manual_text.h"
#include "core/search/page_text.h"
#include "core/search/search_scan.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool ReferenceContains(std::string_view page, const std::string& lowered) {
  bool found = false;
  folio::TLegHtmlParser parser;
  parser.OnText = [&](folio::TLegHtmlParser& sender, std::string_view run) {
    if (folio::CollapseWhitespace(folio::LowerCp1251(run)).find(lowered) != std::string::npos) {
      found = true;
      sender.StopParse();
    }
  };
  parser.LoadContent(page);
  parser.Parse();
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos || newline == 0) return 0;
  const std::string_view text = input.substr(0, newline);
  const std::string_view page = input.substr(newline + 1);

  folio::PageMatcher matcher(text);
  const bool expected = ReferenceContains(page, matcher.LoweredText());
  Check(matcher.ContainsExact(page) == expected);
  Check(matcher.Contains(page) == expected);
  if (expected) Check(matcher.MayContain(page));

  // The hit's context exists exactly where the page holds the text, and its
  // found part is the text once the blanks shown for wrapped lines are left out.
  const std::optional<folio::HitContext> context = folio::FindHitContext(page, text);
  Check(context.has_value() == expected);
  if (context) {
    const auto withoutBlanks = [](std::string s) {
      std::erase(s, ' ');
      return s;
    };
    Check(withoutBlanks(folio::LowerCp1251(context->found)) == withoutBlanks(matcher.LoweredText()));
  }

  std::vector<std::string_view> pages;
  for (std::string_view rest = page;;) {
    const std::size_t feed = rest.find('\f');
    pages.push_back(rest.substr(0, feed));
    if (feed == std::string_view::npos) break;
    rest.remove_prefix(feed + 1);
  }
  folio::PageTextFolder folder;
  std::string joined;
  std::vector<std::size_t> starts;
  for (const std::string_view one : pages) {
    starts.push_back(joined.size());
    folder.Append(one, joined);
  }
  starts.push_back(joined.size());
  const std::vector<char> holds = folio::PagesHoldingText(joined, starts, matcher.LoweredText());
  for (std::size_t k = 0; k < pages.size(); ++k) {
    Check((holds[k] != 0) == ReferenceContains(pages[k], matcher.LoweredText()));
  }
  return 0;
}
