// libFuzzer target: the readers of anchor, font, cursor and shortcut values on
// arbitrary text. A value may only fail with ConversionError; besides the
// sanitizers' checks it traps when a placement gets a negative size or a shortcut
// does not read back from its own text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/values.h"
#include "core/describe/anchor_key.h"
#include "core/describe/cursor_names.h"
#include "core/describe/font_text.h"
#include "core/describe/shortcut.h"

namespace {

// A few numbers for the control and its parent, taken from the first bytes so that
// extreme placements are reached too.
int NumberAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
  if (at >= size) return 0;
  const int byte = data[at];
  if (byte == 0xFF) return 2147483647;
  if (byte == 0xFE) return -2147483647 - 1;
  return (byte - 64) * 9;
}

void PlaceAnchor(std::string_view text, const std::uint8_t* data, std::size_t size) {
  const folio::AnchorSpec spec = folio::ParseAnchor(text);
  const folio::Rect current{NumberAt(data, size, 0), NumberAt(data, size, 1), NumberAt(data, size, 2),
                            NumberAt(data, size, 3)};
  const folio::Size parent{NumberAt(data, size, 4), NumberAt(data, size, 5)};
  const bool centres = size > 6 && (data[6] & 1) != 0;
  const folio::AnchorPlacement placement = folio::PlaceByAnchor(spec, current, parent, centres);
  if (placement.bounds.width < 0 || placement.bounds.height < 0) __builtin_trap();
  if (placement.centreHorizontally && (spec.left || spec.right)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  try {
    PlaceAnchor(text, data, size);
  } catch (const folio::ConversionError&) {
  }
  try {
    folio::ParseFontSpec(text);
  } catch (const folio::ConversionError&) {
  }
  try {
    folio::CursorFromText(text);
  } catch (const folio::ConversionError&) {
  }

  const folio::Shortcut shortcut = folio::ShortcutFromText(text);
  if (shortcut != 0 && folio::ShortcutFromText(folio::ShortcutToText(shortcut)) != shortcut) __builtin_trap();
  // Every 16-bit code either has no text or reads back from it.
  if (size >= 2) {
    const auto code = static_cast<folio::Shortcut>(data[0] | (data[1] << 8));
    const std::string written = folio::ShortcutToText(code);
    if (!written.empty() && folio::ShortcutFromText(written) != code) __builtin_trap();
  }
  return 0;
}
