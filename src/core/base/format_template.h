#pragma once
// Caption templates in the style of the description files' labels: "%d", "%f",
// "%g", "%e", "%n", "%s" and "%%", each with optional "-", width and ".precision"
// ("Страница %d из %d", "%3.0f"). The preview writes page numbers and zoom
// percentages into its labels with them.
//
// A specifier that does not fit its argument, an argument that is missing, or an
// unknown specifier is copied as written instead of failing, so a faulty caption
// still shows something readable.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

// Arguments are used in order; integers by %d, numbers by %f/%g/%e/%n (integers
// are numbers too), either of them by %s.
struct TemplateArgument {
  bool isInteger = false;
  long long integer = 0;
  double number = 0;
};

std::string FormatTemplate(std::string_view text, const std::vector<TemplateArgument>& arguments);

std::string FormatWithIntegers(std::string_view text, int first, int second);
std::string FormatWithNumber(std::string_view text, double value);

}  // namespace folio
