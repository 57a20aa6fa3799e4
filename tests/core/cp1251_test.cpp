// Windows-1251 conversion and case mapping.

#include "core/base/cp1251.h"

#include <gtest/gtest.h>

namespace folio {
namespace {

TEST(Cp1251Test, EveryAssignedByteSurvivesUtf8RoundTrip) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << "byte " << b;
  }
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2 \xB9 1"), "Привет № 1");
}

TEST(Cp1251Test, Utf8OutsideTheCodePageBecomesQuestionMarks) {
  const struct {
    std::string utf8, expected;
  } cases[] = {
      {"日本", "??"},
      {"a\xC3", "a?"},            // truncated sequence
      {"\x80z", "?z"},            // stray continuation byte
      {"\xF0\x9F\x98\x80", "?"},  // four-byte character
      {"€", "\x88"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.expected) << c.utf8;
}

// Text from a manual shown on a terminal cannot drive it: control bytes are
// written out, line breaks become plain line feeds, the rest is UTF-8.
TEST(Cp1251Test, TerminalTextShowsControlBytes) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB\r\npages/a.htm", "Не найден файл\npages/a.htm"},
      {"x\x1B[31mred\x07.htm", "x\\x1B[31mred\\x07.htm"},
      {std::string("a\tb\x7F\x00" "c", 6), "a\tb\\x7F\\x00c"},
      {"\x85\xB9", "…№"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1251ToTerminalUtf8(c.text), c.expected) << c.expected;
}

TEST(Cp1251Test, CaseMappingCoversCyrillic) {
  const struct {
    const char* upper;
    const char* lower;
  } pairs[] = {
      {"ABCZ", "abcz"}, {"АБВЯ", "абвя"}, {"Ё", "ё"}, {"ЂЃЉЊЌЋЏ", "ђѓљњќћџ"}, {"ЎЈҐЄЅІЇ", "ўјґєѕії"}};
  for (const auto& p : pairs) {
    const std::string upper = Utf8ToCp1251(p.upper);
    const std::string lower = Utf8ToCp1251(p.lower);
    EXPECT_EQ(LowerCp1251(upper), lower) << p.upper;
    EXPECT_EQ(UpperCp1251(lower), upper) << p.lower;
    EXPECT_TRUE(EqualNoCaseCp1251(upper, lower));
  }
  // Signs and digits have no case.
  const std::string signs = Utf8ToCp1251("№ 1.5 «»—");
  EXPECT_EQ(LowerCp1251(signs), signs);
  EXPECT_EQ(UpperCp1251(signs), signs);
  EXPECT_FALSE(EqualNoCaseCp1251("ab", "abc"));
}

}  // namespace
}  // namespace folio
