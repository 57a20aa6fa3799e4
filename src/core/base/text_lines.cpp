#include "core/base/text_lines.h"

namespace folio {

std::string_view NextLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  // One pass over the bytes (find_first_of would look each one up in the set).
  std::size_t end = start;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  if (end >= text.size()) {
    pos = text.size();
    return text.substr(start);
  }
  pos = end + 1;
  if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return text.substr(start, end - start);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) lines.push_back(NextLine(text, pos));
  return lines;
}

}  // namespace folio
