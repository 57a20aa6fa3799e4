/*
 * Checks two printf-like fillers. FormatWithIntegers puts its two integers into %d or %s in order,
 * honouring width, precision and "-". FormatWithNumber puts one double into %f, %g or %n. A
 * specifier that cannot take its argument, or has none left, is copied through as written.
 */
#include "core/base/format_template.h"

#include <gtest/gtest.h>
#include <vector>

namespace folio {
namespace {

TEST(FormatTemplateTest, FillsIntegersAndNumbers) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> integers = {
      {"%d / %d", "3 / 12"}, {"Page %d of %d", "Page 3 of 12"}, {"%4d|%-4d|", "   3|12  |"}, {"%.3d", "003"},
      {"%s-%s", "3-12"},     {"100%%: %d", "100%: 3"},          {"plain", "plain"},
  };
  for (const Case& c : integers) EXPECT_EQ(FormatWithIntegers(c.text, 3, 12), c.expected) << c.text;
  const std::vector<Case> numbers = {
      {"%3.0f", "122"},    {"%.1f", "122.4"}, {"%f", "122.40"},
      {"%6.2f", "122.40"}, {"%g", "122.4"},   {"%n", "122.40"},
  };
  for (const Case& c : numbers) EXPECT_EQ(FormatWithNumber(c.text, 122.4), c.expected) << c.text;
  // %n groups thousands with a blank, so with precision 0 the value 1234567 prints as "1 234 567".
  EXPECT_EQ(FormatWithNumber("%.0n", 1234567), "1 234 567");
}

TEST(FormatTemplateTest, FaultyTemplatesAreShownAsWritten) {
  // A number for %d, a missing argument, an unknown specifier, a cut-off one.
  EXPECT_EQ(FormatWithNumber("%d%%", 12.5), "%d%");
  EXPECT_EQ(FormatWithIntegers("%d %d %d", 1, 2), "1 2 %d");
  EXPECT_EQ(FormatWithIntegers("%x %d", 1, 2), "%x 1");
  EXPECT_EQ(FormatWithIntegers("end %5", 1, 2), "end %5");
  // Huge widths and precisions are bounded.
  EXPECT_LE(FormatWithNumber("%99999999.99999999f", 1e308).size(), 400u);
}

}  // namespace
}  // namespace folio
