/*
 * Tests for the text-to-value conversions: integers in decimal or "$"/"0x" hexadecimal, booleans
 * with a fallback, colours in web or number form, alignment names and evenness. Each throwing
 * parser has a Try form that gives std::nullopt instead. Each table runs both forms, so the two
 * must accept exactly the same texts. A ConversionError names the text exactly as written.
 */
#include "core/base/values.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace folio {
namespace {

// Leading spaces and one sign are allowed, and the sign comes before any "$" or "0x" prefix.
// Leading zeros don't count against the range, so "0000000000000000000012" is 12. A magnitude of
// 2^31 passes only with a minus sign ("-0x80000000" is INT_MIN).
TEST(IntFromTextTest, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    std::string text;
    int expected;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"   42", 42},
      {"+7", 7},
      {"-7", -7},
      {"  -7", -7},
      {"$1F", 31},
      {"$ff", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"+0x10", 16},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$7FFFFFFF", INT_MAX},
      {"-0x80000000", INT_MIN},
      {"0000000000000000000012", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(IntFromText(c.text), c.expected);
    EXPECT_EQ(TryIntFromText(c.text), c.expected);
  }
}

// Trailing spaces, tabs and spaces after a sign or prefix are rejected. Hexadecimal never wraps to
// a negative value: "$FFFFFFFF" and "$80000000" are out of range rather than -1 and INT_MIN.
TEST(IntFromTextTest, RejectsMalformedAndOutOfRangeText) {
  const std::vector<std::string> cases = {
      "",
      " ",
      "abc",
      "12a",
      "42 ",
      "4 2",
      "1.5",
      "1e3",
      "$",
      "0x",
      "-",
      "+",
      "+-1",
      "- 5",
      "\t5",
      "$G",
      "0x-1",
      "$ 1",
      "#10",
      "x10",
      "2147483648",
      "-2147483649",
      "$80000000",
      "$FFFFFFFF",
      "0x100000000",
      "99999999999999999999999",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE("text '" + text + "'");
    EXPECT_EQ(TryIntFromText(text), std::nullopt);
    EXPECT_THROW(IntFromText(text), ConversionError);
  }
}

// The message quotes the input unchanged, leading space included, and value() returns the same
// text.
TEST(IntFromTextTest, ErrorNamesValueAsWritten) {
  try {
    IntFromText(" 12x");
    FAIL() << "no ConversionError";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "' 12x' is not a valid integer value");
    EXPECT_EQ(error.value(), " 12x");
  }
}

// The words "true"/"false" in any case, and "1"/"0", are read even with spaces around them. Any
// other text, including empty, blank, "10" or "yes", gives the fallback. So "no" with fallback
// true is true.
TEST(BoolFromTextTest, ReadsWordsAndDigitsOrFallsBack) {
  struct Case {
    std::string text;
    bool fallback;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"true", false, true},   {"1", false, true},     {"  TRUE  ", false, true}, {"True", false, true},
      {" 1 ", false, true},    {"false", true, false}, {"0", true, false},        {" FALSE ", true, false},
      {"yes", true, true},     {"yes", false, false},  {"no", true, true},        {"", true, true},
      {"", false, false},      {"   ", true, true},    {"10", false, false},      {"truex", false, false},
      {"t rue", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', fallback " + BoolToText(c.fallback));
    EXPECT_EQ(BoolFromText(c.text, c.fallback), c.expected);
  }
}

// Each read uses the opposite fallback, so a pass shows the digit was read rather than fallen back
// to.
TEST(BoolToTextTest, WritesDigitsThatReadBack) {
  EXPECT_EQ(BoolToText(true), "1");
  EXPECT_EQ(BoolToText(false), "0");
  EXPECT_TRUE(BoolFromText(BoolToText(true), false));
  EXPECT_FALSE(BoolFromText(BoolToText(false), true));
}

// The first and third two-digit pairs of the first six characters are swapped: "123456" becomes
// "563412". Characters past six are dropped, and text shorter than six comes back unchanged.
TEST(SwapColorBytesTest, ReversesFirstThreePairs) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ff8000", "0080ff"},
      {"123456", "563412"},
      {"12345678", "563412"},
      {"1234567", "563412"},
      {"12345", "12345"},
      {"FFF", "FFF"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(SwapColorBytes(c.text), c.expected);
  }
}

// "#" marks web RRGGBB order and is byte-swapped, so "#FF0000" gives 0x0000FF. "$" or bare digits
// are taken as the number itself, up to 32 bits, with any leading zeros.
TEST(ColorFromTextTest, ReadsWebAndNumberForms) {
  struct Case {
    std::string text;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"#FF0000", 0x0000FFu},    // web order: red
      {"#ff8000", 0x0080FFu},    // orange
      {"$0000FF", 0x0000FFu},    // colour number, low byte red
      {"0000FF", 0x0000FFu},     // bare hexadecimal is a colour number too
      {"FF0000", 0xFF0000u},     // ... so this is blue
      {"#FFF", 0xFFFu},          // short form read as the number, not expanded
      {"#12345678", 0x563412u},  // only the first six digits count
      {"$80FF0000", 0x80FF0000u}, {"$FFFFFFFF", 0xFFFFFFFFu}, {"$000000000FF", 0xFFu}, {"$0", 0u}, {"#0", 0u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(ColorFromText(c.text), c.expected);
    EXPECT_EQ(TryColorFromText(c.text), c.expected);
  }
}

// No spaces, signs, "0x" or doubled prefixes are allowed. Nine significant digits, as in
// "$100000000", exceed 32 bits.
TEST(ColorFromTextTest, RejectsTextThatIsNoHexadecimalNumber) {
  const std::vector<std::string> cases = {
      "",    "#",   "$",   "red", "clRed",    "#GG0000", "$100000000", "FFFFFFFFF",
      " FF", "FF ", "$-1", "-1",  "0x0000FF", "$$FF",    "#12 456",    "#$FF0000",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE("text '" + text + "'");
    EXPECT_EQ(TryColorFromText(text), std::nullopt);
    EXPECT_THROW(ColorFromText(text), ConversionError);
  }
}

TEST(ColorFromTextTest, ErrorNamesValueAsWritten) {
  try {
    ColorFromText("#GG0000");
    FAIL() << "no ConversionError";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'#GG0000' is not a valid colour value");
  }
}

// Only "left" and "right" match, in any case and as whole words. Everything else, "lefty" and ""
// included, is Center.
TEST(AlignmentFromNameTest, KnowsLeftAndRightElseCenter) {
  struct Case {
    std::string name;
    TextAlignment expected;
  };
  const std::vector<Case> cases = {
      {"left", TextAlignment::Left},     {"LEFT", TextAlignment::Left},    {"Right", TextAlignment::Right},
      {"center", TextAlignment::Center}, {"", TextAlignment::Center},      {"centre", TextAlignment::Center},
      {"top", TextAlignment::Center},    {"lefty", TextAlignment::Center},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    EXPECT_EQ(AlignmentFromName(c.name), c.expected);
  }
}

// The seven names match in any case but only whole. "alClient" and "clients" fall to None.
TEST(AlignFromNameTest, KnowsSevenNamesElseNone) {
  struct Case {
    std::string name;
    ControlAlign expected;
  };
  const std::vector<Case> cases = {
      {"none", ControlAlign::None},     {"top", ControlAlign::Top},      {"Bottom", ControlAlign::Bottom},
      {"LEFT", ControlAlign::Left},     {"right", ControlAlign::Right},  {"Client", ControlAlign::Client},
      {"cUSTOM", ControlAlign::Custom}, {"", ControlAlign::None},        {"middle", ControlAlign::None},
      {"alClient", ControlAlign::None}, {"clients", ControlAlign::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    EXPECT_EQ(AlignFromName(c.name), c.expected);
  }
}

// Negative odd numbers must be odd, so a test of n % 2 == 1 fails for -1 and -3. INT_MIN must be
// even.
TEST(IsEvenTest, HoldsForNegativeNumbers) {
  struct Case {
    int n;
    bool even;
  };
  const std::vector<Case> cases = {
      {0, true},   {2, true},   {-2, true},      {1, false},
      {-1, false}, {-3, false}, {INT_MIN, true}, {INT_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n));
    EXPECT_EQ(IsEven(c.n), c.even);
  }
}

}  // namespace
}  // namespace folio
