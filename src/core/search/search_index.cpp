#include "core/search/search_index.h"

#include "core/base/text_lines.h"

namespace folio {

std::vector<std::string> SplitIndexLines(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  return std::vector<std::string>(lines.begin(), lines.end());
}

SearchIndexLine ParseIndexLine(std::string_view line) {
  const std::string_view file = IndexLineFile(line);
  SearchIndexLine parsed;
  parsed.file = std::string(file);
  if (file.size() < line.size()) {
    parsed.title = std::string(line.substr(file.size() + kSearchIndexSeparator.size()));
  }
  return parsed;
}

std::string_view IndexLineFile(std::string_view line) {
  return line.substr(0, line.find(kSearchIndexSeparator));
}

}  // namespace folio
