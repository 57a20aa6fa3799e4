/*
 * Parses the description files' integer, boolean, colour and alignment words. TryIntFromText and
 * TryColorFromText share ReadDigits, which refuses a value as soon as it passes its limit. The
 * throwing IntFromText and ColorFromText wrap them in a ConversionError that names the offending
 * text. Unknown alignment names fall back to a default instead of failing.
 */
#include "core/base/values.h"

#include <array>
#include <utility>

#include "core/base/cp1251.h"

namespace folio {
namespace {

// Gives, for example, "'12a' is not a valid integer value".
std::string ErrorMessage(std::string_view value, std::string_view kind) {
  std::string message = "'";
  message.append(value);
  message += "' is not a valid ";
  message.append(kind);
  message += " value";
  return message;
}

std::optional<unsigned> DigitValue(char c, unsigned base) {
  unsigned digit = 0;
  if (c >= '0' && c <= '9') {
    digit = static_cast<unsigned>(c - '0');
  } else if (c >= 'a' && c <= 'f') {
    digit = static_cast<unsigned>(c - 'a') + 10;
  } else if (c >= 'A' && c <= 'F') {
    digit = static_cast<unsigned>(c - 'A') + 10;
  } else {
    return std::nullopt;
  }
  // A letter digit at or above the base is refused, so base 10 rejects "a".
  if (digit >= base) return std::nullopt;
  return digit;
}

// Reads a non-empty run of digits that makes up the whole text, refusing any
// value above limit.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    value = value * base + *digit;
    // Checking after every digit keeps value at most limit, which is at most 2^32, so the next
    // multiplication by 16 cannot overflow 64 bits.
    if (value > limit) return std::nullopt;
  }
  return value;
}

bool IsBlank(char c) { return c == ' '; }

}  // namespace

ConversionError::ConversionError(std::string_view value, std::string_view kind)
    : std::runtime_error(ErrorMessage(value, kind)), value_(value) {}

ConversionError ConversionError::BadInteger(std::string_view value) { return {value, "integer"}; }

ConversionError ConversionError::BadColour(std::string_view value) { return {value, "colour"}; }

// Blanks are skipped only before the sign; a trailing blank or any other stray character makes the
// whole text invalid, and so does a sign with no digits.
std::optional<int> TryIntFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  // The sign comes before the hex prefix: "-$10" and "-0x10" both give -16, while "0x" alone
  // leaves no digits and fails.
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // The most negative value has no positive counterpart, so the limit
  // depends on the sign.
  constexpr std::uint64_t kMaxPositive = 2147483647u;
  // "-2147483648" reads 2147483648, allowed by the wider limit, and negating it in 64 bits before
  // narrowing yields the int minimum; "2147483648" fails.
  const auto magnitude = ReadDigits(text.substr(i), base, negative ? kMaxPositive + 1 : kMaxPositive);
  if (!magnitude) return std::nullopt;
  const auto signedValue = static_cast<std::int64_t>(*magnitude);
  return static_cast<int>(negative ? -signedValue : signedValue);
}

int IntFromText(std::string_view text) {
  const auto value = TryIntFromText(text);
  if (!value) throw ConversionError::BadInteger(text);
  return *value;
}

bool BoolFromText(std::string_view text, bool fallback) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // After blanks are trimmed, "1", "0", "true" or "false" in any case decide; anything else, empty
  // text included, gives fallback.
  if (text == "1" || EqualNoCaseCp1251(text, "true")) return true;
  if (text == "0" || EqualNoCaseCp1251(text, "false")) return false;
  return fallback;
}

std::string BoolToText(bool value) { return value ? "1" : "0"; }

std::string SwapColorBytes(std::string_view text) {
  // "#112233" passes "112233" and gets "332211", read as 0x332211; characters past the sixth are
  // dropped, and five or fewer are read unchanged.
  if (text.size() <= 5) return std::string(text);
  std::string swapped;
  swapped.reserve(6);
  swapped.append(text.substr(4, 2));
  swapped.append(text.substr(2, 2));
  swapped.append(text.substr(0, 2));
  return swapped;
}

std::optional<std::uint32_t> TryColorFromText(std::string_view text) {
  std::string number;
  if (!text.empty() && text.front() == '#') {
    number = SwapColorBytes(text.substr(1));
  } else if (!text.empty() && text.front() == '$') {
    number = text.substr(1);
  } else {
    // Without a prefix the text is still read as hexadecimal, so "10" gives 16.
    number = text;
  }
  const auto value = ReadDigits(number, 16, 0xFFFFFFFFu);
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::uint32_t ColorFromText(std::string_view text) {
  const auto value = TryColorFromText(text);
  if (!value) throw ConversionError::BadColour(text);
  return *value;
}

TextAlignment AlignmentFromName(std::string_view name) {
  if (EqualNoCaseCp1251(name, "left")) return TextAlignment::Left;
  if (EqualNoCaseCp1251(name, "right")) return TextAlignment::Right;
  // Any name other than "left" or "right", empty included, centres.
  return TextAlignment::Center;
}

ControlAlign AlignFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, ControlAlign>, 7> kNames = {{
      {"none", ControlAlign::None},
      {"top", ControlAlign::Top},
      {"bottom", ControlAlign::Bottom},
      {"left", ControlAlign::Left},
      {"right", ControlAlign::Right},
      {"client", ControlAlign::Client},
      {"custom", ControlAlign::Custom},
  }};
  for (const auto& [word, align] : kNames) {
    if (EqualNoCaseCp1251(name, word)) return align;
  }
  // Unknown names, empty included, give None.
  return ControlAlign::None;
}

// For a negative odd n, n % 2 is -1, so it is still reported odd.
bool IsEven(int n) { return n % 2 == 0; }

}  // namespace folio
