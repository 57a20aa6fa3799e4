/*
 * Reads the diagram data file into bars and problems, and does the arithmetic for drawing them.
 * ParseDiagramFile splits the bytes into lines and cuts each line at its first "=". It parses the
 * value with ParseDecimal and gives each bar the value of the first line with the same caption.
 * LinesMaximum and RaiseMaximum give the maximum that LayoutBar then scales against.
 * FormatBarValue turns a bar's value back into text with a chosen decimal separator.
 */
#include "core/kinds/diagram_data.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/base/cp1251.h"
#include "core/kinds/contents_file.h"

namespace folio {
namespace {

const std::string kNoEquals = "\xED\xE5\xF2 \xE7\xED\xE0\xEA\xE0 \x22=\x22";  // "нет знака "=""
const std::string kNotNumber =
    "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5 \xED\xE5 \xF7\xE8\xF1\xEB\xEE: ";  // "значение не число: "

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Returns 0 for NaN or infinity. Other values are rounded in the current rounding mode and clamped
// to the int range, so the later cast cannot overflow.
int RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (rounded >= 2147483647.0) return 2147483647;
  // The minimum is written as -2147483647 - 1 so that the expression has type int.
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(rounded);
}

}  // namespace

// Copies the accepted characters into `normal` in the form std::from_chars expects: a leading "+"
// is dropped and a "," separator becomes ".". Example: " -12,5e2 " gives "-12.5e2", which is
// -1250. `value` is written only when the function returns true.
bool ParseDecimal(std::string_view text, double& value) {
  text = TrimBlanks(text);
  std::string normal;
  normal.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) normal += text[i++], ++digits;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    normal += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) normal += text[i++], ++digits;
  }
  // At least one mantissa digit is required, so ".", "-" and an empty text are rejected; "5." and
  // ",5" are both accepted.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) normal += text[i++], ++exponentDigits;
    // An "e" with no digits after it ("1e", "1e+") rejects the whole text rather than being
    // ignored.
    if (exponentDigits == 0) return false;
  }
  // Any character left over, including blanks inside the number, makes the text invalid.
  if (i != text.size()) return false;
  double parsed = 0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  // from_chars returns a range error when the number does not fit in a double. The isfinite check
  // also keeps any infinite result out.
  if (error != std::errc() || end != normal.data() + normal.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// Every line produces exactly one bar, even a bad one, so bar i comes from line i + 1. `lowered`
// grows in step with data.lines, which lets the same index find the earlier bar.
DiagramData ParseDiagramFile(std::string_view bytes) {
  DiagramData data;
  std::vector<std::string> lowered;
  int lineNumber = 0;
  for (const std::string_view line : SplitContentsLines(bytes)) {
    ++lineNumber;
    DiagramLine bar;
    // Only the first "=" splits the line, so a caption never contains "=" but the value text may,
    // and such a value then fails ParseDecimal.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      data.problems.push_back({lineNumber, kNoEquals});
    } else {
      bar.caption = std::string(line.substr(0, equals));
      const std::string_view valueText = line.substr(equals + 1);
      // When parsing fails, bar.value keeps 0. The problem text includes the value text as it was
      // written, blanks and all.
      bar.number = ParseDecimal(valueText, bar.value);
      if (!bar.number) data.problems.push_back({lineNumber, kNotNumber + std::string(valueText)});
    }
    // The first line with the same caption gives the value.
    std::string key = LowerCp1251(bar.caption);
    // The search is linear over the earlier captions. A duplicate copies the stored value of its
    // first line, which is 0 if that line's number was bad.
    for (std::size_t earlier = 0; earlier < lowered.size(); ++earlier) {
      if (lowered[earlier] == key) {
        bar.value = data.lines[earlier].value;
        break;
      }
    }
    lowered.push_back(std::move(key));
    data.lines.push_back(std::move(bar));
  }
  // Only a file with no lines at all counts as empty. A file that has lines but where every line
  // is bad still yields bars.
  if (data.lines.empty()) data.problems.push_back({0, EmptyFileDetail()});
  return data;
}

// A proposed value equal to the current one is taken as is. The maximum never falls, however the
// proposed value compares.
double RaiseMaximum(double current, double proposed) { return proposed >= current ? proposed : current; }

// Starting from 0 means zero and negative values never become the maximum. With no positive value
// the result is 0, and LayoutBar then uses a scale of 0.
double LinesMaximum(const std::vector<DiagramLine>& lines) {
  double maximum = 0;
  for (const DiagramLine& line : lines) {
    if (line.value > maximum) maximum = line.value;
  }
  return maximum;
}

// The sizes are widened to 64 bits so that terms like w - 2g and h - g - s cannot overflow int;
// ClampToInt brings each one back. Example: w = 200, g = 10, maximum 50, value 25 gives scale =
// 180 / 50 = 3.6 and right = 90, so the bar rectangle is {10, 10, 80, h - 2g - s}.
BarLayout LayoutBar(int width, int height, double value, double maximum, int margin, int separatorHeight) {
  BarLayout layout;
  const std::int64_t w = width;
  const std::int64_t h = height;
  const std::int64_t g = margin;
  const std::int64_t s = separatorHeight;
  // A maximum of 0 or one that is not finite gives a scale of 0, so every bar is drawn with a
  // width of -g.
  layout.scale = maximum != 0 && std::isfinite(maximum) ? static_cast<double>(w - 2 * g) / maximum : 0;
  const double shown = std::isfinite(value) ? value : 0;
  // A tiny maximum makes the scale overflow; the share of the width stays finite.
  const double right = std::isfinite(layout.scale) ? layout.scale * shown
                       : maximum != 0              ? static_cast<double>(w - 2 * g) * (shown / maximum)
                                                   : 0;
  const int barRight = RoundHalfEven(right);
  const int top = ClampToInt(g);
  const int bottom = ClampToInt(h - g - s);
  // A bar's width is its rounded right edge minus the margin. With value == maximum the right edge
  // is w - 2g, so the bar ends 2g from the right edge.
  layout.bar = {top, top, ClampToInt(static_cast<std::int64_t>(barRight) - g), ClampToInt(bottom - g)};
  layout.text = {ClampToInt(g + 5), top, ClampToInt(w - 2 * g - (g + 5)), ClampToInt(bottom - g)};
  layout.separator = {0, ClampToInt(h - s), width, separatorHeight};
  return layout;
}

// The number is written in general format with 15 significant digits, and each "." is then
// replaced. Example: 12.5 with ',' gives "12,5". If to_chars fails, the text is "0".
std::string FormatBarValue(double value, char decimalSeparator) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

}  // namespace folio
