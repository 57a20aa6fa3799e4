// Reads arbitrary bytes as a picture caption file and as a picture name: the
// caption is the first line (no line break in it) and the caption file's name
// ends in ".cap".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/kinds/picture_window.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> caption = folio::CaptionFromFile(bytes);
  Check(caption.has_value() == !bytes.empty());
  if (caption) {
    Check(caption->find_first_of("\r\n") == std::string::npos);
    Check(bytes.substr(0, caption->size()) == *caption);
  }
  const std::string name = folio::CaptionFileName(bytes);
  Check(name.size() >= 4 && name.compare(name.size() - 4, 4, ".cap") == 0);
  Check(name.size() <= bytes.size() + 4);
  return 0;
}
