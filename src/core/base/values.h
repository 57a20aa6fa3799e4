#pragma once
// Reading the values of description files: whole numbers, booleans, colours
// and alignments, from Windows-1251 text.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace folio {

// A whole number or a colour that does not convert. It ends the build of a
// screen or the running action string; callers catch it at that boundary.
// The message names the value as written, for example
// "'12x' is not a valid integer value".
class ConversionError : public std::runtime_error {
 public:
  static ConversionError BadInteger(std::string_view value);
  static ConversionError BadColour(std::string_view value);

  // The text that failed to convert.
  const std::string& value() const noexcept { return value_; }

 private:
  ConversionError(std::string_view value, std::string_view kind);

  std::string value_;
};

// A whole number as description files write it: optional leading blanks, an
// optional sign, then decimal digits, or "$", "0x" or "0X" followed by
// hexadecimal digits, and nothing after them. The value must fit a signed
// 32-bit integer. IntFromText throws ConversionError otherwise.
int IntFromText(std::string_view text);
std::optional<int> TryIntFromText(std::string_view text);

// "true"/"1" and "false"/"0", after trimming blanks at both ends and
// lower-casing; any other text, the empty one included, gives fallback.
bool BoolFromText(std::string_view text, bool fallback);

// "1" or "0".
std::string BoolToText(bool value);

// Reverses the order of the first three character pairs (web colour order
// red-green-blue to the colour number's blue-green-red) and drops anything
// after the sixth character; a text of 5 characters or fewer is unchanged.
std::string SwapColorBytes(std::string_view text);

// A colour, low byte red, then green, then blue: "#" and web-ordered digits
// ("#FF0000" is red), or a hexadecimal colour number with or without "$"
// ("$0000FF" and "0000FF" are red). Short web forms are not expanded ("#FFF"
// is the number 0xFFF). The number must fit 32 bits; anything else, the empty
// text and colour names included, throws ConversionError.
std::uint32_t ColorFromText(std::string_view text);
std::optional<std::uint32_t> TryColorFromText(std::string_view text);

enum class TextAlignment { Left, Right, Center };
enum class ControlAlign { None, Top, Bottom, Left, Right, Client, Custom };

// "left" and "right" by name, without regard to case; anything else is Center.
TextAlignment AlignmentFromName(std::string_view name);

// "none", "top", "bottom", "left", "right", "client" and "custom" by name,
// without regard to case; anything else is None.
ControlAlign AlignFromName(std::string_view name);

// True for even numbers, negative ones included (alternating row colours).
bool IsEven(int n);

}  // namespace folio
