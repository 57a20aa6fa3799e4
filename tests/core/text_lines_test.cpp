// Lines of the manual's text files: every line end a Windows, Unix or old Mac
// editor writes, and the ends of the text.

#include "core/base/text_lines.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace folio {
namespace {

TEST(TextLines, EveryLineEndEndsOneLine) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n", {"a"}},        // a line end at the very end starts no line
      {"a\n\n", {"a", ""}},  // an empty line before it does count
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitLines(c.text), c.lines) << "text: " << testing::PrintToString(std::string(c.text));
  }
}

TEST(TextLines, NextLineMovesPastTheLineEnd) {
  const std::string_view text = "one\r\ntwo";
  std::size_t pos = 0;
  EXPECT_EQ(NextLine(text, pos), "one");
  EXPECT_EQ(pos, 5u);
  EXPECT_EQ(NextLine(text, pos), "two");
  EXPECT_EQ(pos, text.size());
}

}  // namespace
}  // namespace folio
