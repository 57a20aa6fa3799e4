// The history of a contents tree: recording selections, the limit of 20 entries
// and history steps.

#include "core/describe/tree_history.h"

#include <gmock/gmock.h>

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Selects entries "e0".."e(n-1)" with captions "c0".."c(n-1)".
void Choose(TreeHistory& history, int from, int to) {
  for (int i = from; i < to; ++i) history.SelectionChanged("e" + std::to_string(i), "c" + std::to_string(i));
}

TEST(TreeHistoryTest, RecordsEntriesOldestFirstAndCaptionsNewestFirst) {
  TreeHistory history;
  Choose(history, 0, 2);
  history.SelectionChanged("e0", "c0");  // the same entry may stand twice
  EXPECT_THAT(history.Entries(), ElementsAre("e0", "e1", "e0"));
  EXPECT_THAT(history.Captions(), ElementsAre("c0", "c1", "c0"));
  EXPECT_EQ(history.HistoryEntry(0), "e0");
  EXPECT_EQ(history.HistoryEntry(1), "e1");
  EXPECT_EQ(history.HistoryEntry(2), "e0");
  for (const int outside : {-1, 3, 100}) EXPECT_EQ(history.HistoryEntry(outside), "") << outside;
}

TEST(TreeHistoryTest, ASelectionWithoutEntryOnlyResetsThePosition) {
  TreeHistory history;
  Choose(history, 0, 3);
  ASSERT_TRUE(history.BeginStep(2, true));
  history.EndStep();
  ASSERT_EQ(history.Position(), 2);
  history.SelectionChanged("", "Chapter without a page");
  EXPECT_EQ(history.Position(), 0);
  EXPECT_EQ(history.Count(), 3u);
  EXPECT_EQ(history.Captions().size(), 3u);
}

TEST(TreeHistoryTest, KeepsTheNewestTwentyEntries) {
  TreeHistory history;
  Choose(history, 0, 20);
  EXPECT_EQ(history.Count(), 20u);
  Choose(history, 20, 22);
  ASSERT_EQ(history.Count(), 20u);
  ASSERT_EQ(history.Captions().size(), 20u);
  EXPECT_EQ(history.Entries().front(), "e2");
  EXPECT_EQ(history.HistoryEntry(19), "e2");
  EXPECT_EQ(history.HistoryEntry(0), "e21");
  EXPECT_EQ(history.Captions().front(), "c21");
  EXPECT_EQ(history.Captions().back(), "c2");
}

TEST(TreeHistoryTest, AStepMovesThePositionAndRecordsNothingUntilItEnds) {
  TreeHistory history;
  Choose(history, 0, 20);

  // Positions outside the history, and a tree without nodes, change nothing.
  for (const int p : {-1, 20}) EXPECT_FALSE(history.BeginStep(p, true)) << p;
  EXPECT_FALSE(history.BeginStep(1, false));
  EXPECT_TRUE(history.Recording());
  EXPECT_EQ(history.Position(), 0);

  EXPECT_EQ(history.BeginStep(19, true), "e0");  // the oldest
  EXPECT_FALSE(history.Recording());
  EXPECT_EQ(history.Position(), 19);
  history.SelectionChanged("e0", "c0");  // the step's own selection
  history.EndStep();
  EXPECT_TRUE(history.Recording());
  EXPECT_EQ(history.Position(), 19);
  EXPECT_EQ(history.Count(), 20u);
  EXPECT_EQ(history.HistoryEntry(0), "e19");

  // A later selection of the reader's records again from position 0.
  history.SelectionChanged("new", "New");
  EXPECT_EQ(history.Position(), 0);
  EXPECT_EQ(history.HistoryEntry(0), "new");
}

TEST(TreeHistoryTest, AnEmptyHistoryHasNoSteps) {
  TreeHistory history;
  EXPECT_FALSE(history.BeginStep(0, true));
  EXPECT_THAT(history.Entries(), IsEmpty());
  EXPECT_EQ(history.HistoryEntry(0), "");
}

}  // namespace
}  // namespace folio::test
