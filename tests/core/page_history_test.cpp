// The display's page history.

#include "core/describe/page_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace folio {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// Lists the entries' file names in history order, newest first.
std::vector<std::string> Files(const PageHistory& history) {
  std::vector<std::string> files;
  for (const PageHistoryEntry& entry : history.Entries()) files.push_back(entry.file);
  return files;
}

// AddPage saves its position on the entry being left, not on the new one. Adding b at 120 stores
// 120 on a, adding c at 40 stores 40 on b, and c itself starts at 0. An empty history has index -1
// and no current entry.
TEST(PageHistoryTest, NewPagesGoInFrontAndTheLeftPageKeepsItsPositionAndTitle) {
  PageHistory history;
  EXPECT_EQ(history.Index(), -1);
  EXPECT_EQ(history.Current(), nullptr);

  history.AddPage("a.htm", "A", 99);  // nothing to leave behind yet
  history.AddPage("b.htm", "B", 120);
  history.AddPage("c.htm", "C", 40);
  EXPECT_THAT(history.Entries(),
              ElementsAre(PageHistoryEntry{"c.htm", "C", 0}, PageHistoryEntry{"b.htm", "B", 40},
                          PageHistoryEntry{"a.htm", "A", 120}));
  EXPECT_EQ(history.Index(), 0);
}

TEST(PageHistoryTest, ANewPageDropsTheEntriesNewerThanTheCurrentOne) {
  PageHistory history;
  for (const char* file : {"a", "b", "c", "d"}) history.AddPage(file, file, 0);
  // The entries are d, c, b, a, so index 2 is b. The 15 is saved on d, the entry left.
  ASSERT_TRUE(history.GoTo(2, 15));  // back to "b", leaving "d" at 15
  EXPECT_EQ(history.Entries()[0].position, 15);

  // c and d were newer than the current b, so they go. e goes in front, and b, the page left,
  // takes 70 and keeps its title.
  history.AddPage("e", "E", 70);
  EXPECT_THAT(Files(history), ElementsAre("e", "b", "a"));
  EXPECT_EQ(history.Entries()[1].position, 70);
  EXPECT_EQ(history.Entries()[1].title, "b");
  EXPECT_EQ(history.Index(), 0);
}

TEST(PageHistoryTest, APageNotInTheHistoryLeavesTheSavedPositionAlone) {
  PageHistory history;
  history.AddPage("a", "A", 0);
  history.AddPage("b", "B", 30);
  // A position of std::nullopt saves nothing, both on GoTo and on AddPage. So a keeps the 30 it
  // got when b was added, and b is dropped as newer than a.
  ASSERT_TRUE(history.GoTo(1, std::nullopt));
  EXPECT_EQ(history.Entries()[0].position, 0) << "no position given, none saved";
  history.AddPage("c", "C", std::nullopt);
  EXPECT_THAT(history.Entries(),
              ElementsAre(Field(&PageHistoryEntry::file, "c"), PageHistoryEntry{"a", "A", 30}));

  // SetCurrentPosition writes onto the current entry. On an empty history it changes nothing and
  // adds no entry.
  history.SetCurrentPosition(12);  // "c" is left for a document outside the history
  EXPECT_EQ(history.Entries()[0].position, 12);
  PageHistory empty;
  empty.SetCurrentPosition(5);
  EXPECT_EQ(empty.Count(), 0);
}

// The default limit is 20: after 25 pages only "25" down to "6" remain. Index 19 is "6", the
// oldest. Cutting to 5 keeps "25" to "21" and moves the index to 4. With a limit of 0, AddPage
// keeps nothing.
TEST(PageHistoryTest, KeepsAtMostTheLimitDroppingTheOldest) {
  PageHistory history;
  EXPECT_EQ(history.MaxCount(), 20);
  for (int i = 1; i <= 25; ++i) history.AddPage(std::to_string(i), "", 0);
  ASSERT_EQ(history.Count(), 20);
  EXPECT_EQ(history.Entries().front().file, "25");
  EXPECT_EQ(history.Entries().back().file, "6");

  ASSERT_TRUE(history.GoTo(19, 0));
  history.SetMaxCount(5);
  EXPECT_THAT(Files(history), ElementsAre("25", "24", "23", "22", "21"));
  EXPECT_EQ(history.Index(), 4) << "an index past the cut moves to the oldest kept entry";

  history.SetMaxCount(0);
  history.AddPage("x", "", 0);
  EXPECT_EQ(history.Count(), 0);
  EXPECT_EQ(history.Index(), -1);
}

// GoTo and CanGoTo refuse the current index and any index outside 0..Count()-1. A refused GoTo
// returns false and saves no position. The 50 on c and the 25 on b were each saved on the entry
// left by a GoTo that succeeded.
TEST(PageHistoryTest, SettingTheIndexTakesOnlyAnotherExistingEntry) {
  PageHistory history;
  for (const char* file : {"a", "b", "c"}) history.AddPage(file, file, 0);
  ASSERT_TRUE(history.GoTo(1, 50));

  for (const int ignored : {1, -1, 3, 100}) {
    EXPECT_FALSE(history.CanGoTo(ignored)) << ignored;
    EXPECT_FALSE(history.GoTo(ignored, 999)) << ignored;
    EXPECT_EQ(history.Index(), 1) << ignored;
  }
  EXPECT_EQ(history.Entries()[1].position, 0) << "an ignored step saves nothing";

  ASSERT_TRUE(history.GoTo(2, 25));
  ASSERT_TRUE(history.GoTo(0, std::nullopt));
  EXPECT_THAT(history.Entries(), ElementsAre(PageHistoryEntry{"c", "c", 50}, PageHistoryEntry{"b", "b", 25},
                                             PageHistoryEntry{"a", "a", 0}));
  EXPECT_THAT(Files(history), ElementsAre("c", "b", "a")) << "walking the history does not reorder it";
}

}  // namespace
}  // namespace folio
