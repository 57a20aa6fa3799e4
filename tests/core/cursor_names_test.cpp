// Cursor values: identifiers in any case, or numbers.

#include "core/describe/cursor_names.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/base/values.h"

namespace folio {
namespace {

// Every identifier maps to zero or a negative number. crSize and crSizeAll both give -22, and
// neither -1 nor -5 appears in the table.
TEST(CursorFromTextTest, KnowsEveryIdentifier) {
  struct Case {
    std::string name;
    int number;
  };
  const std::vector<Case> cases = {
      {"crDefault", 0},   {"crArrow", -2},    {"crCross", -3},     {"crIBeam", -4},    {"crSizeNESW", -6},
      {"crSizeNS", -7},   {"crSizeNWSE", -8}, {"crSizeWE", -9},    {"crUpArrow", -10}, {"crHourGlass", -11},
      {"crDrag", -12},    {"crNoDrop", -13},  {"crHSplit", -14},   {"crVSplit", -15},  {"crMultiDrag", -16},
      {"crSQLWait", -17}, {"crNo", -18},      {"crAppStart", -19}, {"crHelp", -20},    {"crHandPoint", -21},
      {"crSizeAll", -22}, {"crSize", -22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CursorFromText(c.name), c.number);
  }
}

// Identifiers match in any mix of upper and lower case.
TEST(CursorFromTextTest, MatchesIdentifiersWithoutRegardToCase) {
  for (const std::string name : {"CRHANDPOINT", "crhandpoint", "CrHaNdPoInT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CursorFromText(name), -21);
  }
}

// Numbers are accepted as decimal, negative, with a leading space, or in "$" hexadecimal. Values
// outside the identifier range are returned as given.
TEST(CursorFromTextTest, TakesNumbers) {
  struct Case {
    std::string text;
    int number;
  };
  const std::vector<Case> cases = {
      {"140", kCursorZoom},
      {"144", kCursorHandClosed},
      {"$8D", kCursorZoomIn},
      {"-21", -21},
      {"0", 0},
      {" 7", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CursorFromText(c.text), c.number);
  }
}

// Identifiers must match whole and without surrounding spaces, and a number may not have trailing
// text. The ConversionError carries the rejected text unchanged, including an empty one.
TEST(CursorFromTextTest, RejectsOtherText) {
  for (const std::string text :
       {"", "crHand", "HandPoint", "crHandPoint ", " crArrow", "cr", "140x", "zoom"}) {
    SCOPED_TRACE("'" + text + "'");
    try {
      CursorFromText(text);
      // Reached only when no exception was thrown.
      ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.value(), text);
    }
  }
}

}  // namespace
}  // namespace folio
