#pragma once
// The diagram's data file and the arithmetic of its bars.
//
// Data file: one bar per line, caption "=" value. The value is a decimal number
// with "," or "." as the decimal separator (blanks around it are ignored). A bar
// shows the value of the first line with the same caption (compared without
// regard to case, Cyrillic included). A value that is not a finite number counts
// as 0 and does not count towards the maximum; a line without "=" has an empty
// caption and the value 0. Both are reported as problems of their line, the bar
// is still drawn. A line break at the very end makes no empty last line.
//
// Maximum rules: the maximum only rises (RaiseMaximum); a new load starts again
// from 0, so the largest positive value of the file fills the width, and with no
// positive value the maximum stays 0 and no bar is drawn.
//
// Bar geometry (LayoutBar), in a bar control w x h with margin g and separator
// height s: scale := (w - 2g) / maximum (0 when the maximum is 0); the bar runs
// from (g, g) to (scale x value rounded half to even, h - g - s); the text
// rectangle from (g + 5, g) to (w - 2g, h - g - s); the separator from (0, h - s)
// to (w, h). A bar whose value equals the maximum ends 2g from the right edge.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/geometry.h"
#include "core/kinds/data_file_problem.h"

namespace folio {

struct DiagramLine {
  std::string caption;
  double value = 0;     // the value the bar shows (the first line of its caption)
  bool number = false;  // the line's own value was a finite number
};

struct DiagramData {
  std::vector<DiagramLine> lines;
  std::vector<DataFileProblem> problems;  // in line order
};

DiagramData ParseDiagramFile(std::string_view bytes);

// A decimal number with "," or "." as separator, optional sign and exponent,
// blanks around it; false for anything else and for numbers that are not finite.
bool ParseDecimal(std::string_view text, double& value);

// The maximum after SetMaximum(proposed): the proposed value when it is not less.
double RaiseMaximum(double current, double proposed);
// The maximum a load sets: the largest value above 0 of the lines, else 0.
double LinesMaximum(const std::vector<DiagramLine>& lines);

struct BarLayout {
  double scale = 0;
  Rect text;
  Rect bar;  // its width is negative for a negative value (nothing is drawn)
  Rect separator;
};

BarLayout LayoutBar(int width, int height, double value, double maximum, int margin, int separatorHeight);

// The decimal separator of the manuals' numbers: they are Russian, so a comma.
inline constexpr char kManualDecimalSeparator = ',';

// The value as shown: shortest general form with up to 15 significant digits and
// `decimalSeparator` in place of the point ("12,5").
std::string FormatBarValue(double value, char decimalSeparator);

}  // namespace folio
