#pragma once
// Finding one byte in text that is mostly cut into short tokens.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace folio {

// The first c at or after from, or npos. The first bytes are compared directly,
// because most tokens are short and a library call costs more than it saves
// there; longer stretches go to memchr.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from = 0) {
  const std::size_t n = text.size();
  const std::size_t quick = std::min(n, from + 16);
  std::size_t i = from;
  for (; i < quick; ++i) {
    if (text[i] == c) return i;
  }
  if (i >= n) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + i, c, n - i);
  return hit == nullptr ? std::string_view::npos
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

}  // namespace folio
