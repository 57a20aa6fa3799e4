#pragma once
// The font syntax of description files: up to four items separated by "*": face
// name, size in points, colour, style letters. An empty item leaves that part of the
// font unchanged. When anything follows the third "*", the style is cleared and the
// text (lower-cased) switches on italic for "i", bold for "b", underline for "u",
// in any order, other characters ignored. That text is everything after the third
// "*", further "*" characters included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontStyle&) const = default;
};

struct FontSpec {
  std::optional<std::string> face;  // Windows-1251
  std::optional<int> pointSize;
  std::optional<std::uint32_t> color;  // low byte red
  std::optional<FontStyle> style;      // set: replaces the whole style
  bool operator==(const FontSpec&) const = default;
};

// Throws ConversionError for a size that is not a whole number or a bad colour.
FontSpec ParseFontSpec(std::string_view value);

}  // namespace folio
