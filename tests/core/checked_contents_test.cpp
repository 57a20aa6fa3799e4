// The checked tree's contents file: lines, placement and entries.

#include "core/kinds/checked_contents.h"

#include <gmock/gmock.h>

#include "test_support.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;

// One line per item: "." per level, the caption, "=" and the item's file, "-" for none.
std::vector<std::string> Outline(const CheckedContents& contents) {
  std::vector<std::string> out;
  for (const ContentsNode& node : contents.nodes) {
    const std::string file =
        node.entry < 0 ? "-" : contents.entries[static_cast<std::size_t>(node.entry)].file;
    out.push_back(std::string(static_cast<std::size_t>(node.depth), '.') + node.caption + "=" + file);
  }
  return out;
}

TEST(CheckedContentsTest, FileIsEverythingAfterTheFirstSemicolonAsWritten) {
  EXPECT_EQ(ParseCheckedContentsLine("\t Wiring;pages\\w.htm;extra"),
            (ContentsLine{2, "Wiring", "pages\\w.htm;extra", ""}));
  EXPECT_EQ(ParseCheckedContentsLine("Caption ; a.htm "), (ContentsLine{0, "Caption ", " a.htm ", ""}));
  EXPECT_EQ(ParseCheckedContentsLine("No file"), (ContentsLine{0, "No file", "", ""}));
}

TEST(CheckedContentsTest, PlacementAndEntriesOnlyForLinesWithAFile) {
  const CheckedContents contents = PlaceCheckedContents(
      "Calibration\n"
      "\tZero;zero.htm\n"
      "\t\t\tdeep;deep.htm\n"  // two levels deeper: its entry goes to "Zero"
      "\tGain;gain.htm\n"
      "\t\t\tdeep without file\n"  // no entry: "Gain" keeps its own
      "Checks;checks.htm\n"
      "\tRipple;ripple.htm\n");
  EXPECT_THAT(Outline(contents), ElementsAre("Calibration=-", ".Zero=deep.htm", ".Gain=gain.htm",
                                             "Checks=checks.htm", ".Ripple=ripple.htm"));
  ASSERT_EQ(contents.entries.size(), 5u);
  EXPECT_EQ(contents.entries[0].node, 1);  // zero.htm stays an entry of the item, not its own
  EXPECT_EQ(FindCheckedEntryByFile(contents, "GAIN.htm"), 2);
  EXPECT_EQ(FindCheckedEntryByFile(contents, "missing.htm"), -1);
  EXPECT_EQ(FindCheckedEntryByFile(PlaceCheckedContents(""), ""), -1);
}

}  // namespace
}  // namespace folio::test
