// libFuzzer target: reading the charset a page declares, on arbitrary bytes.
// Besides the sanitizers' checks, it traps when the answer is not a lower-case
// charset name that occurs in the page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/cp1251.h"
#include "core/html/html_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string charset = folio::DeclaredCharset(page);
  for (const char c : charset) {
    const bool name =
        (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
    if (!name) __builtin_trap();
  }
  if (!charset.empty() && folio::LowerCp1251(page).find(charset) == std::string::npos) __builtin_trap();
  folio::IsWindows1251Name(charset);
  return 0;
}
