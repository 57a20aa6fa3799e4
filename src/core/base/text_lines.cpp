#include "core/base/text_lines.h"

#include <algorithm>
#include <cstring>

namespace folio {

namespace {

// The line that starts at pos and ends at end (a CR, an LF or the text's end).
std::string_view TakeLine(std::string_view text, std::size_t& pos, std::size_t end) {
  const std::size_t start = pos;
  if (end >= text.size()) {
    pos = text.size();
    return text.substr(start);
  }
  pos = end + 1;
  if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return text.substr(start, end - start);
}

}  // namespace

std::string_view NextLine(std::string_view text, std::size_t& pos) {
  // One pass over the bytes (find_first_of would look each one up in the set).
  std::size_t end = pos;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  return TakeLine(text, pos, end);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Room for the lines at once (most texts end their lines with LF or CR LF).
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  LineEnds ends(text);
  std::size_t pos = 0;
  while (pos < text.size()) lines.push_back(TakeLine(text, pos, ends.From(pos)));
  return lines;
}

std::size_t LineEnds::From(std::size_t from) {
  const char* const begin = text_.data();
  const std::size_t n = text_.size();
  if (!found_ || lf_ < from) {
    found_ = true;
    const auto* lf = static_cast<const char*>(std::memchr(begin + from, '\n', n - from));
    lf_ = lf != nullptr ? static_cast<std::size_t>(lf - begin) : n;
  }
  const auto* cr = static_cast<const char*>(std::memchr(begin + from, '\r', lf_ - from));
  return cr != nullptr ? static_cast<std::size_t>(cr - begin) : lf_;
}

}  // namespace folio
