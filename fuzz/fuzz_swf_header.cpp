// Reads arbitrary bytes as a Flash clip: its header (either a header with
// consistent fields or a reason, never both, never a crash or a large allocation)
// and the copy that stops at its last frame.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/kinds/swf_header.h"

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
  // Adding the stop: the result, when there is one, is a plain clip whose header
  // reads back with the same frame count and rate, one action tag longer.
  const std::optional<std::string> patched =
      folio::SwfStoppingAtLastFrame(std::span<const std::uint8_t>(data, size), 1u << 20);
  if (patched) {
    Check(result.header.has_value());
    const folio::SwfHeaderResult again = folio::ReadSwfHeader(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(patched->data()), patched->size()));
    Check(again.header.has_value() && again.header->compression == folio::SwfCompression::None);
    Check(again.header->frameCount == result.header->frameCount);
    Check(again.header->frameRate == result.header->frameRate);
  }
  return 0;
}
