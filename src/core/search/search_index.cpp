#include "core/search/search_index.h"

#include "core/base/strings.h"
#include "core/base/text_lines.h"

namespace folio {

std::vector<std::string> SplitIndexLines(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  return std::vector<std::string>(lines.begin(), lines.end());
}

SearchIndexLine ParseIndexLine(std::string_view line) {
  SearchIndexLine parsed;
  parsed.title = std::string(line);
  parsed.file = SplitFirst(parsed.title, kSearchIndexSeparator);
  return parsed;
}

}  // namespace folio
