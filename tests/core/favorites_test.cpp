// The favourites list, the items made from it, what is stored, and where menu
// items and history items stand.

#include "core/describe/favorites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/describe/menu_layout.h"
#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Lists the entries from `to` down to `from`, matching the newest-first order of Entries.
std::vector<std::string> Numbered(int from, int to) {  // "c<to>=t<to>" ... "c<from>=t<from>", newest first
  std::vector<std::string> entries;
  for (int n = to; n >= from; --n) entries.push_back("c" + std::to_string(n) + "=t" + std::to_string(n));
  return entries;
}

TEST(FavoritesListTest, NewestFirstNoDuplicatesSameTargetReplacedAtMostTwenty) {
  FavoritesList list;
  // A whole entry that repeats one already in the list, in any case, is not added again.
  EXPECT_TRUE(list.Add("Chapter 5=tree_go*t1*5").added);
  EXPECT_FALSE(list.Add("CHAPTER 5=TREE_GO*T1*5").added) << "the same entry, in another case";
  EXPECT_THAT(list.Entries(), ElementsAre("Chapter 5=tree_go*t1*5"));

  // The same target under another caption replaces the old entry; the new one is first.
  list.Add(Cp("Обзор=a.htm"));
  // Targets compare without regard to case, so TREE_GO*t1*5 replaces tree_go*t1*5. The replaced
  // entry is returned in removed, and the new one goes first.
  const FavoritesList::AddResult replaced = list.Add("Chapter five=TREE_GO*t1*5");
  EXPECT_TRUE(replaced.added);
  EXPECT_THAT(replaced.removed, ElementsAre("Chapter 5=tree_go*t1*5"));
  EXPECT_THAT(list.Entries(), ElementsAre("Chapter five=TREE_GO*t1*5", Cp("Обзор=a.htm")));

  // The 21st entry drops the oldest.
  FavoritesList full;
  for (int n = 1; n <= 20; ++n) full.Add("c" + std::to_string(n) + "=t" + std::to_string(n));
  // With 20 entries, adding a 21st new target drops the oldest, c1, and reports it.
  const FavoritesList::AddResult overflow = full.Add("c21=t21");
  EXPECT_THAT(overflow.removed, ElementsAre("c1=t1"));
  EXPECT_THAT(full.Entries(), ElementsAreArray(Numbered(2, 21)));

  // Replacing in a full list costs nothing else: the replaced entry goes, the oldest stays.
  const FavoritesList::AddResult again = full.Add("new caption=t10");
  EXPECT_THAT(again.removed, ElementsAre("c10=t10"));
  EXPECT_EQ(full.Count(), 20u);
  EXPECT_EQ(full.Entries().front(), "new caption=t10");
  EXPECT_EQ(full.Entries().back(), "c2=t2");
}

TEST(FavoritesListTest, RemovesTheFirstEntryContainingTheTarget) {
  FavoritesList list;
  list.Add("a=x.htm");
  list.Add("b=page.HTM");
  list.Add("c=other.htm");
  // The target is found as a substring, without regard to case. The removed entry is returned, or
  // nullopt when nothing matches.
  EXPECT_EQ(list.RemoveContaining("PAGE.htm"), "b=page.HTM");
  EXPECT_EQ(list.RemoveContaining("missing"), std::nullopt);
  // Both a and c contain ".htm". The search runs newest first, so c goes and a stays.
  EXPECT_EQ(list.RemoveContaining(".htm"), "c=other.htm") << "the first, newest first";
  EXPECT_THAT(list.Entries(), ElementsAre("a=x.htm"));
}

// SplitFavorite splits at the first '='; with no '=' the whole entry is the caption and the target
// is empty. Per the cases, a global of "nil" in any case yields the bare target, and every
// "insert" in the global is replaced by the target. A global without "insert" gets "*" and the
// target appended, as in html_load*view*pages\intro.htm.
TEST(FavoritesTest, ItemsSplitAtTheFirstEqualsAndFillTheGlobalAction) {
  const struct {
    std::string entry;
    std::string global;
    std::string caption;
    std::string action;
  } cases[] = {
      {"Chapter 5=tree_go*t1*5", "nil", "Chapter 5", "tree_go*t1*5"},
      {"Chapter 5=tree_go*t1*5", "NIL", "Chapter 5", "tree_go*t1*5"},
      {"Intro=pages\\intro.htm", "html_load*view", "Intro", "html_load*view*pages\\intro.htm"},
      {"Intro=a.htm", "html_load*view*insert//tree_go*t*insert", "Intro",
       "html_load*view*a.htm//tree_go*t*a.htm"},
      {"a=b=c", "nil", "a", "b=c"},
      {"no equals", "nil", "no equals", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry + " / " + c.global);
    const FavoriteParts parts = SplitFavorite(c.entry);
    EXPECT_EQ(parts.caption, c.caption);
    EXPECT_EQ(FavoriteAction(c.global, parts.target), c.action);
  }
}

TEST(FavoritesTest, SavingWritesEveryEntryAndRemovesStoredValuesPastTheCount) {
  // Five stored, three left: values 3 and 4 go.
  const FavoritesWrite shrunk = PlanFavoritesWrite(
      {"a=1", "b=2", "c=3"},
      {"favorite_0", "favorite_1", "favorite_2", "FAVORITE_3", "favorite_4", "pos_frmMain"});
  // Each entry is written as favorite_<index> in list order. Stored names are matched without
  // regard to case, and only favorite values at or past the new count are removed, lower-cased.
  // Other values such as pos_frmMain are left alone.
  EXPECT_THAT(shrunk.values, ElementsAre(std::pair<std::string, std::string>{"favorite_0", "a=1"},
                                         std::pair<std::string, std::string>{"favorite_1", "b=2"},
                                         std::pair<std::string, std::string>{"favorite_2", "c=3"}));
  EXPECT_THAT(shrunk.removals, ElementsAre("favorite_3", "favorite_4"));
  // A gap in the stored values leaves nothing behind either.
  EXPECT_THAT(PlanFavoritesWrite({}, {"favorite_0", "favorite_7", "favorite_20"}).removals,
              ElementsAre("favorite_0", "favorite_7", "favorite_20"));
  EXPECT_THAT(PlanFavoritesWrite({"a=1"}, {"favorite_0"}).removals, IsEmpty());
}

// What another viewer stored meanwhile, with this viewer's changes made again.
TEST(FavoritesTest, ChangesAreReplayedOnWhatIsStoredNow) {
  // Each change is either an addition of a whole entry or a removal by target text. It is replayed
  // on this list with the same rules as FavoritesList.
  const std::vector<std::string> stored = {"b=tb", "a=ta"};  // newest first
  const struct {
    const char* what;
    std::vector<FavoriteChange> changes;
    std::vector<std::string> saved;
  } cases[] = {
      {"nothing changed", {}, {"b=tb", "a=ta"}},
      {"one added", {{true, "c=tc"}}, {"c=tc", "b=tb", "a=ta"}},
      {"the same target again", {{true, "new=TA"}}, {"new=TA", "b=tb"}},
      {"an equal entry again", {{true, "A=TA"}}, {"b=tb", "a=ta"}},
      {"one removed", {{false, "ta"}}, {"b=tb"}},
      {"added, then removed", {{true, "c=tc"}, {false, "tc"}}, {"b=tb", "a=ta"}},
      {"removed what is not there", {{false, "zz"}}, {"b=tb", "a=ta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReplayFavorites(stored, c.changes), c.saved);
  }
  std::vector<FavoriteChange> many;
  // Twenty-five additions on top of two stored entries keep only the 20 newest, c24 down to c5.
  // Both stored entries are pushed out.
  for (int n = 0; n < 25; ++n) many.push_back({true, "c" + std::to_string(n) + "=t" + std::to_string(n)});
  EXPECT_EQ(ReplayFavorites(stored, many), Numbered(5, 24)) << "still at most 20";
}

TEST(FavoritesTest, StoredEntriesAreReadInTheirOrder) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"FAVORITE_1", "second=t2"}, {"favorite_0", "first=t1"},   {"favorite_2", ""},
      {"favorite_3", "fourth=t4"}, {"pos_frmMain", "1;2;3;4;0"}, {"favorite_21", "past=the end"}};
  // Entries come out by index, not by the order of the values, and names match without regard to
  // case. The empty favorite_2 is skipped, and neither favorite_21 nor pos_frmMain is read.
  EXPECT_THAT(StoredFavoriteEntries(values), ElementsAre("first=t1", "second=t2", "fourth=t4"));
}

TEST(MenuLayoutTest, FavouritesStandBetweenFixedAndLastItems) {
  // Favourites are inserted right after the fixed items, so with 2 fixed the first goes at index
  // 2.
  EXPECT_EQ(FavoriteInsertIndex(2), 2);
  // 2 fixed, 1 last: 20 favourites fit, the 21st pushes out the item above the last ones.
  EXPECT_EQ(OverflowFavoriteIndex(23, 2, 1), std::nullopt);
  // The arguments are the item count, fixed items and last items. With 2 fixed and 1 last, 23
  // items are 20 favourites and fit. At 24, the overflow index is 24 - 1 - 1 = 22, the item just
  // above the last ones, and with no fixed or last items 21 gives 20.
  EXPECT_EQ(OverflowFavoriteIndex(24, 2, 1), 22);
  EXPECT_EQ(OverflowFavoriteIndex(21, 0, 0), 20);
}

TEST(MenuLayoutTest, HistoryMenusListTheirRange) {
  const struct {
    HistoryMenuKind kind;
    int position;
    int count;
    bool pageView;
    std::vector<int> entries;
  } cases[] = {
      {HistoryMenuKind::Back, 0, 4, true, {1, 2, 3}},  {HistoryMenuKind::Back, 3, 4, true, {}},
      {HistoryMenuKind::Back, -1, 0, true, {}},  // an empty page history stands at -1
      {HistoryMenuKind::Prev, 2, 4, true, {1, 0}},     {HistoryMenuKind::Prev, 0, 4, false, {}},
      {HistoryMenuKind::Prev, 5, 3, false, {2, 1, 0}}, {HistoryMenuKind::Full, 1, 3, false, {0, 1, 2}},
      {HistoryMenuKind::Full, 1, 3, true, {}},         {HistoryMenuKind::Back, 1, 3, false, {2}},
  };
  for (const auto& c : cases) {
    // The kind is shown as its underlying integer, since the trace needs a string.
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at " + std::to_string(c.position) + " of " +
                 std::to_string(c.count));
    EXPECT_EQ(HistoryMenuEntries(c.kind, c.position, c.count, c.pageView), c.entries);
  }
}

}  // namespace
}  // namespace folio
