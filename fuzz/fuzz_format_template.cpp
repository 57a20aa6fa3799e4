// Arbitrary bytes as a label's caption template: filling it with page numbers or a
// zoom never fails, and a template without "%" comes back unchanged.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/base/format_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string pages = folio::FormatWithIntegers(text, 3, 12);
  const std::string zoom = folio::FormatWithNumber(text, 122.4);
  if (text.find('%') == std::string_view::npos && (pages != text || zoom != text)) std::abort();
  // Each specifier grows by a bounded amount at most.
  if (pages.size() > text.size() * 70 + 64 || zoom.size() > text.size() * 400 + 400) std::abort();
  return 0;
}
