// Reads arbitrary bytes as the header of a Flash clip: either a header with
// consistent fields or a reason, never both and never a crash or a large
// allocation (compressed bodies are decoded only as far as the header needs).

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/swf_header.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const folio::SwfHeaderResult result = folio::ReadSwfHeader(std::span<const std::uint8_t>(data, size));
  Check(result.header.has_value() == result.error.empty());
  if (result.header) {
    Check(result.header->frameCount >= 0 && result.header->frameCount <= 0xFFFF);
    Check(result.header->frameRate >= 0 && result.header->frameRate < 256);
    Check(result.header->version == data[3]);
  }
  return 0;
}
