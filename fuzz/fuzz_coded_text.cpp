// Differential target for the word-coded text of a manual: the input's first
// line is the text to find, the rest pages split at form feeds. The pages are
// folded as the search folds them and coded by two tokenizers taking pages in
// turn; each page must decode to its folded text, and the pages holding the
// text must be those the plain search of the joined folded texts finds, before
// and after the first page is replaced by the last one's text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cp1251.h"
#include "core/search/coded_text.h"
#include "core/search/manual_text.h"
#include "core/search/page_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckAgainstPlain(const folio::CodedText& coded, const std::vector<std::string>& folded,
                       const std::string& lowered) {
  std::string joined;
  std::vector<std::size_t> starts;
  for (std::size_t k = 0; k < folded.size(); ++k) {
    Check(coded.PageText(k) == folded[k]);
    starts.push_back(joined.size());
    joined += folded[k];
  }
  starts.push_back(joined.size());
  Check(coded.PagesHolding(lowered) == folio::PagesHoldingText(joined, starts, lowered));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::string lowered = folio::LowerCp1251(input.substr(0, newline));

  folio::PageTextFolder folder;
  std::vector<std::string> folded;
  for (std::string_view rest = input.substr(newline + 1);;) {
    const std::size_t feed = rest.find('\f');
    folded.emplace_back();
    folder.Append(rest.substr(0, feed), folded.back());
    if (feed == std::string_view::npos) break;
    rest.remove_prefix(feed + 1);
  }
  std::vector<folio::PageTokenizer> parts(2);
  for (std::size_t k = 0; k < folded.size(); ++k) parts[k % 2].Add(k, folded[k]);
  folio::CodedText coded = folio::CodedText::Join(folded.size(), parts);
  CheckAgainstPlain(coded, folded, lowered);

  folded.front() = folded.back();
  coded.Replace(0, folded.front());
  CheckAgainstPlain(coded, folded, lowered);
  return 0;
}
