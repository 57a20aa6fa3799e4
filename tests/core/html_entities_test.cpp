#include "core/html/html_entities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/test_support.h"

namespace folio {
namespace {

TEST(DecodeEntitiesTest, References) {
  struct Case {
    std::string text;
    std::string decoded;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"plain text", "plain text"},
      {"&amp;", "&"},
      {"x&lt;y&gt;z &quot;q&quot;", "x<y>z \"q\""},
      {"&#65;", "A"},
      {"&#x41;&#X41;&#x6a;", "AAj"},
      {"&#0065;", "A"},
      {"&#321;", "A"},     // 0x141: only the low byte counts
      {"&#x1F641;", "A"},  // 0x1F641 & 0xFF
      {"&#-1;", "\xFF"},   // a negative integer is read too
      {"&#0;", std::string(1, '\0')},
      {"&copy;", "\xA9"},
      {"&nbsp;&yuml;", "\xA0\xFF"},
      {"&eacute;", test::Cp("й")},                     // 233 is a Cyrillic letter in the page's code page
      {"&nope;", "&nope;"},                            // unknown name
      {"&AMP;", "&AMP;"},                              // names are case-sensitive
      {"&;", "&;"},                                    // empty name
      {"&euro;", "&euro;"},                            // outside the Latin-1 set
      {"&#;&#x;&#12a;&#xG1;", "&#;&#x;&#12a;&#xG1;"},  // numbers that cannot be read
      {"&#99999999999;", "&#99999999999;"},            // too big for an integer
      {"a & b", "a & b"},                              // no ";" after the "&"
      {"fish & chips; &amp;", "fish & chips; &"},      // the ";" belongs to no reference
      {"R&D &amp; co", "R&D & co"},                    // "&" before the next ";" stays
      {"&&amp;", "&&"},
      {"&a&b&amp;&c", "&a&b&&c"},
      {"&lt;&gt", "<&gt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(DecodeEntities(c.text), c.decoded);
  }
}

TEST(DecodeEntitiesTest, AppendKeepsWhatIsThere) {
  std::string out = "x=";
  AppendDecodedEntities("&lt;1", out);
  EXPECT_EQ(out, "x=<1");
}

TEST(EntityTableTest, KnowsExactlyTheLatin1SetAndFourSpecials) {
  // Spot checks at the places where a shifted list would show.
  const std::vector<std::pair<std::string, int>> known = {
      {"quot", 34},    {"amp", 38},     {"lt", 60},      {"gt", 62},      {"nbsp", 160},  {"shy", 173},
      {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"AElig", 198},  {"ETH", 208},   {"times", 215},
      {"THORN", 222},  {"szlig", 223},  {"eth", 240},    {"divide", 247}, {"thorn", 254}, {"yuml", 255},
  };
  for (const auto& [name, code] : known) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindEntity(name), static_cast<unsigned char>(code));
    EXPECT_EQ(EntityName(static_cast<unsigned char>(code)), name);
  }

  // Every name maps back to its own code, and nothing else is in the table.
  int count = 0;
  for (int code = 0; code < 256; ++code) {
    const std::string_view name = EntityName(static_cast<unsigned char>(code));
    if (name.empty()) continue;
    ++count;
    EXPECT_EQ(FindEntity(name), static_cast<unsigned char>(code)) << name;
    EXPECT_TRUE(code >= 160 || code == 34 || code == 38 || code == 60 || code == 62) << code;
  }
  EXPECT_EQ(count, 100);
  EXPECT_EQ(FindEntity(""), std::nullopt);
  EXPECT_EQ(FindEntity("Nbsp"), std::nullopt);
  EXPECT_EQ(FindEntity("apos"), std::nullopt);
}

}  // namespace
}  // namespace folio
