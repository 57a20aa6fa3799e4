// Differential target for the full-text search: the input's first line is the
// text to find, the rest a page. The pre-filter must never drop a page that the
// tokenizer finds the text on, and the fast tokenizer path must give the
// answer of a fresh tokenizer fed the page as lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/html/html_tokenizer.h"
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
  return 0;
}
