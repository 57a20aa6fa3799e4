/*
 * Maps a cursor value to its number: a name from the table, compared without regard to case, or
 * else a number read by IntFromText.
 */
#include "core/describe/cursor_names.h"

#include <array>

#include "core/base/cp1251.h"
#include "core/base/values.h"

namespace folio {
namespace {

struct CursorName {
  std::string_view name;
  int number;
};

// crSizeAll and crSize both give -22. No name gives -1 or -5, though a number text still can.
constexpr std::array<CursorName, 22> kCursorNames = {{
    {"crDefault", 0},   {"crArrow", -2},    {"crCross", -3},     {"crIBeam", -4},    {"crSizeNESW", -6},
    {"crSizeNS", -7},   {"crSizeNWSE", -8}, {"crSizeWE", -9},    {"crUpArrow", -10}, {"crHourGlass", -11},
    {"crDrag", -12},    {"crNoDrop", -13},  {"crHSplit", -14},   {"crVSplit", -15},  {"crMultiDrag", -16},
    {"crSQLWait", -17}, {"crNo", -18},      {"crAppStart", -19}, {"crHelp", -20},    {"crHandPoint", -21},
    {"crSizeAll", -22}, {"crSize", -22},
}};

}  // namespace

int CursorFromText(std::string_view value) {
  for (const auto& cursor : kCursorNames) {
    if (EqualNoCaseCp1251(value, cursor.name)) return cursor.number;
  }
  // Any text not in the table, a misspelt name included, throws ConversionError unless it reads as
  // a number.
  return IntFromText(value);
}

}  // namespace folio
