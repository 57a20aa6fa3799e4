// The hot-key table of a window: definitions, entries by index and matching.

#include "core/describe/hot_key_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace folio {
namespace {

const Shortcut kF5 = 0x74;
const Shortcut kCtrlO = kShortcutCtrl | 'O';

// Add cuts each definition at its first "*". The part before it is read as a shortcut regardless
// of case, and everything after is the action as written, further stars included. A shortcut that
// cannot be read, such as one with blanks around "+", becomes 0, but the entry is still added with
// its page.
TEST(TSkHotKeyTest, SplitsDefinitionsAtTheFirstStar) {
  struct Case {
    std::string definition;
    Shortcut shortcut;
    std::string action;
  };
  const std::vector<Case> cases = {
      {"F5*tree_next*t1", kF5, "tree_next*t1"},
      {"Ctrl+O*open**a*//html_go_top*h1*", kCtrlO, "open**a*//html_go_top*h1*"},
      {"ctrl+o*", kCtrlO, ""},
      {"F5", kF5, ""},
      {"Ctrl + O*open", 0, "open"},
      {"*open", 0, "open"},
  };
  TSkHotKey table;
  for (const auto& c : cases) table.Add(c.definition, 3);
  ASSERT_EQ(table.Count(), static_cast<int>(cases.size()));
  for (int i = 0; i < table.Count(); ++i) {
    const auto& c = cases[static_cast<std::size_t>(i)];
    SCOPED_TRACE(c.definition);
    EXPECT_EQ(table.ShortcutAt(i), c.shortcut);
    EXPECT_EQ(table.Action(i), c.action);
    EXPECT_EQ(table.Page(i), 3);
  }
}

// Indexes outside the table, negative ones included, give page 0, shortcut 0 and an empty action
// instead of failing.
TEST(TSkHotKeyTest, GivesEmptyValuesOutsideTheTable) {
  TSkHotKey table;
  table.Add("F5*refresh", -1);
  for (const int index : {1, 2, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(table.Page(index), 0);
    EXPECT_EQ(table.ShortcutAt(index), 0);
    EXPECT_EQ(table.Action(index), "");
  }
}

// A window with two pages: F5 on each, and Ctrl+O both everywhere and on page 1.
class TSkHotKeyMatchTest : public ::testing::Test {
 protected:
  // Page -1 marks an entry that applies on every page.
  void SetUp() override {
    table_.Add("F5*tree_next*t1", 0);
    table_.Add("F5*tree_next*t2", 1);
    table_.Add("Ctrl+O*open_everywhere", -1);
    table_.Add("Ctrl+O*open_on_1", 1);
    table_.Add("Win+Q*never", -1);
  }

  std::string Run(Shortcut shortcut, int page) const {
    const TSkHotKey::Entry* entry = table_.Match(shortcut, page);
    return entry == nullptr ? "(none)" : entry->action;
  }

  TSkHotKey table_;
};

// Match scans in the order of Add and returns the first entry with the same shortcut whose page is
// either the given one or -1. Ctrl+O on page 1 gives open_everywhere because that entry was added
// before open_on_1. An added modifier makes a different shortcut, and shortcut 0 matches nothing.
TEST_F(TSkHotKeyMatchTest, FirstEntryOfTheShowingPageOrEveryPageWins) {
  struct Case {
    Shortcut shortcut;
    int page;
    std::string action;
  };
  const std::vector<Case> cases = {
      {kF5, 0, "tree_next*t1"},
      {kF5, 1, "tree_next*t2"},
      {kF5, 2, "(none)"},
      {kCtrlO, 1, "open_everywhere"},
      {kCtrlO, 7, "open_everywhere"},
      {static_cast<Shortcut>(kShortcutShift | kF5), 0, "(none)"},
      {0, -1, "(none)"},  // the unreadable definition never matches
      {0, 0, "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shortcut) + " on page " + std::to_string(c.page));
    EXPECT_EQ(Run(c.shortcut, c.page), c.action);
  }
}

}  // namespace
}  // namespace folio
