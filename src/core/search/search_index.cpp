#include "core/search/search_index.h"

#include "core/base/strings.h"

namespace folio {

std::vector<std::string> SplitIndexLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

SearchIndexLine ParseIndexLine(std::string_view line) {
  SearchIndexLine parsed;
  parsed.title = std::string(line);
  parsed.file = SplitFirst(parsed.title, kSearchIndexSeparator);
  return parsed;
}

}  // namespace folio
