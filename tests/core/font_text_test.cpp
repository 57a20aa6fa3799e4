// The font syntax: face, size, colour and style letters separated by "*".

#include "core/describe/font_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/values.h"
#include "test_support.h"

namespace folio {

// Lets gtest print a FontSpec in failure messages. An unset item shows as "-", and a set style
// shows as its letters in the order b, i, u, so kPlain prints nothing before the closing brace.
void PrintTo(const FontSpec& f, std::ostream* os) {
  *os << "{face " << (f.face ? "'" + *f.face + "'" : "-") << ", size "
      << (f.pointSize ? std::to_string(*f.pointSize) : "-") << ", colour "
      << (f.color ? std::to_string(*f.color) : "-") << ", style ";
  if (f.style) {
    *os << (f.style->bold ? "b" : "") << (f.style->italic ? "i" : "") << (f.style->underline ? "u" : "")
        << "}";
  } else {
    *os << "-}";
  }
}

namespace {

using test::Cp;

// All three flags are false. This is what a style part yields when it holds no recognised letter,
// as opposed to an unset style when the part is absent.
constexpr FontStyle kPlain{};

FontSpec Font(std::optional<std::string> face, std::optional<int> size, std::optional<std::uint32_t> color,
              std::optional<FontStyle> style) {
  return {std::move(face), size, color, style};
}

TEST(ParseFontSpecTest, ChangesOnlyTheItemsGiven) {
  struct Case {
    std::string value;
    FontSpec expected;
  };
  // The items are face, size, colour and style, in that order, and an empty item leaves its field
  // unset. A "#" colour is read with its byte pairs reversed ("#FF0000" gives 0x0000FF), while "$"
  // keeps them as written. Style letters count in either case, and the size may be negative.
  const std::vector<Case> cases = {
      {"Arial***", Font("Arial", {}, {}, {})},
      {"*12**bu", Font({}, 12, {}, FontStyle{.bold = true, .italic = false, .underline = true})},
      {"**#FF0000", Font({}, {}, 0x0000FF, {})},
      {"**$FF0000", Font({}, {}, 0xFF0000, {})},
      {"", Font({}, {}, {}, {})},
      {"***", Font({}, {}, {}, {})},
      {"Arial", Font("Arial", {}, {}, {})},
      {"*12", Font({}, 12, {}, {})},
      {"Times New Roman*10*#00FF00*UIB", Font("Times New Roman", 10, 0x00FF00, FontStyle{true, true, true})},
      {Cp("Курьер*-8"), Font(Cp("Курьер"), -8, {}, {})},
      // Anything after the third "*" clears the style first.
      {"***x", Font({}, {}, {}, kPlain)},
      {"*** ", Font({}, {}, {}, kPlain)},
      {"***Italic", Font({}, {}, {}, FontStyle{.bold = false, .italic = true, .underline = false})},
      // The style text runs to the end, further "*" included.
      {"***b*i", Font({}, {}, {}, FontStyle{.bold = true, .italic = true, .underline = false})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value '" + c.value + "'");
    EXPECT_EQ(ParseFontSpec(c.value), c.expected);
  }
}

// Each failure must be a ConversionError whose value() is the offending item exactly as written; "
// 12 " shows that blanks are not trimmed before the number is read.
TEST(ParseFontSpecTest, RejectsABadSizeOrColour) {
  struct Case {
    std::string value;
    std::string badItem;
  };
  const std::vector<Case> cases = {
      {"Arial*12pt**b", "12pt"}, {"*big", "big"},          {"* 12 ", " 12 "},
      {"*12*red*", "red"},       {"**#GG0000", "#GG0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value '" + c.value + "'");
    try {
      ParseFontSpec(c.value);
      ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.value(), c.badItem);
    }
  }
}

}  // namespace
}  // namespace folio
