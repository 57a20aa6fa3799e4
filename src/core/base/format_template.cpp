/*
 * Expands printf-like placeholders of the form %[-][width][.precision]kind, taking the arguments
 * in order. The kinds d, f, e, g, n and s are accepted in either case, and "%%" writes one '%'.
 * Some placeholders are copied as written and do not use up an argument: one with an unknown kind,
 * one whose argument does not fit its kind, and one with no argument left. In those cases the next
 * placeholder receives the same argument. Width and precision are capped, and snprintf writes into
 * fixed 512-byte buffers.
 */
#include "core/base/format_template.h"

#include <cmath>
#include <cstdio>

namespace folio {
namespace {

constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 18;

// Reads digits at `pos` (at most a small bound); -1 when there are none.
int ReadNumber(std::string_view text, std::size_t& pos, int limit) {
  // -1 means no digits were read. The value clamps at the limit during reading, so long digit runs
  // cannot overflow; for example, "%999d" gives width 64.
  int value = -1;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = (value < 0 ? 0 : value) * 10 + (text[pos] - '0');
    if (value > limit) value = limit;
    ++pos;
  }
  return value;
}

std::string Padded(std::string body, int width, bool left) {
  // A width of -1 or 0 adds nothing, and a body longer than the width stays whole.
  if (width > 0 && static_cast<int>(body.size()) < width) {
    const std::string pad(static_cast<std::size_t>(width) - body.size(), ' ');
    body = left ? body + pad : pad + body;
  }
  return body;
}

// The number with thousands separators ("%n").
std::string Grouped(double value, int precision) {
  char buffer[512];
  // The sign is taken off so the grouping sees digits only. The caller keeps |value| below 1e300.
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, std::fabs(value));
  std::string digits = buffer;
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A space goes before each digit that starts a group of three counted from the right, so
    // "1234567" becomes "1 234 567"; the fraction is appended unchanged.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ' ';
    grouped += whole[i];
  }
  return (value < 0 ? "-" : "") + grouped + fraction;
}

}  // namespace

std::string FormatTemplate(std::string_view text, const std::vector<TemplateArgument>& arguments) {
  std::string out;
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c != '%') {
      out += c;
      ++pos;
      continue;
    }
    const std::size_t start = pos++;
    if (pos < text.size() && text[pos] == '%') {
      out += '%';
      ++pos;
      continue;
    }
    const bool left = pos < text.size() && text[pos] == '-';
    if (left) ++pos;
    const int width = ReadNumber(text, pos, kMaxWidth);
    int precision = -1;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      precision = ReadNumber(text, pos, kMaxPrecision);
      // "%.f" has a point with no digits, and that means precision 0.
      if (precision < 0) precision = 0;
    }
    // A template that ends inside a placeholder, such as "50%", is copied from the '%' onward.
    if (pos >= text.size()) {
      out.append(text.substr(start));
      break;
    }
    // OR-ing 0x20 lowercases ASCII letters, so "%D" works as "%d".
    const char kind = static_cast<char>(text[pos] | 0x20);
    ++pos;
    const std::string_view written = text.substr(start, pos - start);
    if (next >= arguments.size()) {
      out.append(written);
      continue;
    }
    const TemplateArgument& argument = arguments[next];
    char buffer[512];
    std::string body;
    bool used = true;
    switch (kind) {
      case 'd':
        if (!argument.isInteger) {
          used = false;
          break;
        }
        // The precision is a minimum digit count padded with zeros, so "%.3d" with 7 gives "007";
        // with no precision there is at least one digit.
        std::snprintf(buffer, sizeof buffer, "%0*lld", precision > 0 ? precision : 1, argument.integer);
        body = buffer;
        break;
      case 'f':
      case 'e':
      case 'g': {
        const double value = argument.isInteger ? double(argument.integer) : argument.number;
        const char format[] = {'%', '.', '*', kind, '\0'};
        // With no precision given, g uses 15 digits, and f and e use 2.
        const int digits = precision >= 0 ? precision : (kind == 'g' ? 15 : 2);
        std::snprintf(buffer, sizeof buffer, format, digits, value);
        body = buffer;
        break;
      }
      case 'n': {
        const double value = argument.isInteger ? double(argument.integer) : argument.number;
        // Non-finite values and those of 1e300 or more print as "INF", which keeps Grouped's
        // snprintf within its buffer.
        body = std::isfinite(value) && std::fabs(value) < 1e300
                   ? Grouped(value, precision >= 0 ? precision : 2)
                   : "INF";
        break;
      }
      case 's':
        if (argument.isInteger) {
          // s ignores the precision; a double shows up to 15 significant digits.
          body = std::to_string(argument.integer);
        } else {
          std::snprintf(buffer, sizeof buffer, "%.15g", argument.number);
          body = buffer;
        }
        break;
      default:
        used = false;
        break;
    }
    if (!used) {
      out.append(written);
      continue;
    }
    // The argument is used up only after a placeholder has formatted it.
    ++next;
    out += Padded(std::move(body), width, left);
  }
  return out;
}

std::string FormatWithIntegers(std::string_view text, int first, int second) {
  // Each initialiser fills {isInteger, integer, number}; placeholders beyond the two arguments are
  // copied as written.
  return FormatTemplate(text, {{true, first, 0}, {true, second, 0}});
}

std::string FormatWithNumber(std::string_view text, double value) {
  return FormatTemplate(text, {{false, 0, value}});
}

}  // namespace folio
