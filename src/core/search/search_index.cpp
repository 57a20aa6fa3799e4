/*
 * Splits the index file into owned line strings, and each line at its first "#:#" into a file name
 * and a title.
 */
#include "core/search/search_index.h"

#include "core/base/text_lines.h"

namespace folio {

std::vector<std::string> SplitIndexLines(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  // Each view into bytes becomes its own string, so the lines stay valid after bytes is gone.
  return std::vector<std::string>(lines.begin(), lines.end());
}

SearchIndexLine ParseIndexLine(std::string_view line) {
  return {std::string(IndexLineFile(line)), std::string(IndexLineTitle(line))};
}

std::string_view IndexLineFile(std::string_view line) {
  // Without a separator, find gives npos and substr(0, npos) keeps the whole line as the file
  // name.
  return line.substr(0, line.find(kSearchIndexSeparator));
}

std::string_view IndexLineTitle(std::string_view line) {
  const std::size_t separator = line.find(kSearchIndexSeparator);
  // For "a.htm#:#Intro" the separator is at 5, so the title starts at 8: "Intro".
  return separator == std::string_view::npos ? std::string_view{}
                                             : line.substr(separator + kSearchIndexSeparator.size());
}

}  // namespace folio
