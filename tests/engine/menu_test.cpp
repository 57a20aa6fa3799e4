// Pop-up menus built from their sections, their item operations, favourites and
// the values kept in the settings store (favourites, window position).

#include <QApplication>
#include <QKeyEvent>
#include <cstring>
#include <gmock/gmock.h>

#include "core/describe/favorites.h"
#include "engine/sk_pop_menu.h"
#include "engine_fixture.h"
#include "platform/qt_text.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Fixture that adds the pop-up menu kind to the kinds the engine fixture builds from, so that
// sections of type pop_menu become TSkPopMenu objects the tests can look up by name.
class MenuTest : public EngineTest {
 protected:
  MenuTest() { RegisterPopMenuKind(kinds_); }

  // Looks up a menu in the engine at the given index, where 0 is the first screen built and 1 the
  // second. It holds a QuietLookups guard for the lookup. engines_.at throws std::out_of_range
  // when no engine has that index.
  TSkPopMenu* Menu(std::string_view name, std::size_t engine = 0) {
    QuietLookups quiet(*engines_.at(engine));
    return engines_.at(engine)->Find<TSkPopMenu>(name, ObjectKind::PopMenu);
  }

  // Each item as "caption|action|key", checked items with a leading "*".
  static std::vector<std::string> Items(const TSkPopMenu& menu) {
    // Captions pass through FromQString and then Cp1251ToUtf8, so each caption appears as the item
    // widget holds it. For example, a caption inserted as "R&D notes" is listed as "R&&D notes".
    std::vector<std::string> items;
    for (const TSkItem* item : menu.Items()) {
      items.push_back(std::string(item->isChecked() ? "*" : "") + Cp1251ToUtf8(FromQString(item->text())) +
                      "|" + Cp1251ToUtf8(item->action) + "|" + Cp1251ToUtf8(item->key));
    }
    return items;
  }

  // Returns the values recorded under one settings key, or an empty map when nothing was written
  // there. The tests below look up lower-case paths that were written in mixed case, so they rely
  // on the recording store matching keys without regard to case.
  std::map<std::string, std::string> Stored(const std::string& key) {
    std::map<std::string, std::string> values;
    const auto& keys = platform_.RecordedSettings().Keys();
    if (const auto it = keys.find(key); it != keys.end()) values = it->second;
    return values;
  }

  // A form that holds the settings path, and a favourites menu "fav" with two fixed items and one
  // last item. A removal menu "del" has only a global action. Both menus are marked as favourite
  // menus, one with "1" and one with "true". The two-viewer test renames all three sections.
  static constexpr const char* kFavoritesScreen =
      "[f]\ntype=form\nreg_dat=Software\\Folio\\Test\n"
      "[fav]\ntype=pop_menu\ncaption=Add;Remove\naction=tree_add_favorite*t;nil\nlast_caption=Close\n"
      "last_action=form_close\nglob_action=html_load*view\nfavorite=1\n"
      "[del]\ntype=pop_menu\nglob_action=menu_del_favore*insert\nfavorite=true\n";
};

// Two captions but only one action. The first item takes that action, while the second item and
// the last item take glob_action. check=1 checks the item at index 1, Close. fixedCount and
// lastCount come out as 2 and 1, counting the caption items and the last_caption item.
TEST_F(MenuTest, FixedAndLastItemsTakeTheGlobalActionAndBecomeHotKeys) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[keys]\ntype=hot_key\nsame=Ctrl+O*test*from*hotkey\n"
              "[m]\ntype=pop_menu\ncaption=Open;Close\naction=test*open*it\nkey=Ctrl+O;Ctrl+W\n"
              "glob_action=test*global*action\nlast_caption=Exit\nlast_key=F10\ncheck=1\n");
  TSkPopMenu* menu = Menu("m");
  ASSERT_NE(menu, nullptr);
  EXPECT_THAT(Items(*menu),
              ElementsAre("Open|test*open*it|", "*Close|test*global*action|", "Exit|test*global*action|"));
  EXPECT_EQ(menu->fixedCount, 2);
  EXPECT_EQ(menu->lastCount, 1);
  EXPECT_EQ(menu->ItemAt(1)->shortcut, ShortcutFromText("Ctrl+W"));
  // Four entries: the menu's three keys (Ctrl+O, Ctrl+W, F10 from last_key) and the one line of
  // the hot-key section.
  ASSERT_EQ(window_->hotKeys.Entries().size(), 4u);
  EXPECT_EQ(window_->hotKeys.Entries()[0].action, "test*open*it") << "menus come before the objects pass";

  // The menu's Ctrl+O comes first in the table, so it wins over the hot-key section.
  window_->HandleKey(Qt::Key_O, Qt::ControlModifier);
  // The test action reports what follows its first "*", so "test*open*it" shows "open*it". Ctrl+W
  // runs Close, which carries the global action.
  window_->HandleKey(Qt::Key_W, Qt::ControlModifier);
  EXPECT_THAT(MessageTexts(), ElementsAre("open*it", "global*action"));

  // Index 2 is the last item, Exit, which carries the global action.
  menu->ItemAt(2)->trigger();  // choosing an item runs its action
  EXPECT_EQ(MessageTexts().back(), "global*action");
}

// "half" has captions but no action, and "empty" has neither, so each gives the message and no
// items. "global" has only glob_action and check=7; it is built without a message. The button
// section after all three still exists, so building goes on past them.
TEST_F(MenuTest, SectionsThatCannotFillAMenu) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[half]\ntype=pop_menu\ncaption=a;b\n"
              "[empty]\ntype=pop_menu\n"
              "[global]\ntype=pop_menu\nglob_action=nil\ncheck=7\n"
              "[after]\ntype=button\n");
  // A section holding only its type lacks the item keys as well.
  EXPECT_THAT(MessageTexts(),
              ElementsAre("Для меню half надо указать все параметры:\r\nCaption, Action и можно Key",
                          "Для меню empty надо указать все параметры:\r\nCaption, Action и можно Key"));
  EXPECT_EQ(Menu("half")->ItemCount(), 0);
  EXPECT_EQ(Menu("empty")->ItemCount(), 0);
  EXPECT_EQ(Menu("global")->ItemCount(), 0) << "a check index past the last item checks nothing";
  EXPECT_NE(Object("after"), nullptr);
}

TEST_F(MenuTest, ItemOperations) {
  // With length=10, captions are shortened. "one two three" shows as "one two..." (10 characters)
  // and "abcdefghijkl" as "abcdefghi". The 9-character "short one" stays whole.
  BuildScreen("s.txt", "[f]\ntype=form\n[m]\ntype=pop_menu\nglob_action=nil\nlength=10\n");
  TSkPopMenu& menu = *Menu("m");
  // Both removals return -1 when no item matches, here because the menu has no items.
  EXPECT_EQ(menu.RemoveItemByKey("x"), -1) << "an empty menu";
  EXPECT_EQ(menu.RemoveItemByAction("x"), -1);
  menu.InsertItem(5, "first", "", "a1");  // appended to an empty menu
  menu.AppendItem("one two three", "A2", "F5");
  menu.AppendItem("abcdefghijkl", "a3", "Nonsense+Q");
  menu.AppendItem("short one", "a4", "");
  // InsertItem returns the new item, so its key can be set afterwards. Index 1 places it before
  // the items appended after it.
  menu.InsertItem(1, "R&D notes", "", "a5")->key = "Target";
  EXPECT_THAT(Items(menu), ElementsAre("first|a1|", "R&&D notes|a5|Target", "one two...|A2|", "abcdefghi|a3|",
                                       "short one|a4|"));
  EXPECT_EQ(menu.ItemAt(2)->shortcut, ShortcutFromText("F5"));
  EXPECT_EQ(menu.ItemAt(3)->shortcut, 0) << "a shortcut text that cannot be read gives none";
  // Matching ignores case. "a2" finds the item whose action is "A2" and returns its index, 2.
  // After that removal, "TARGET" finds the key "Target" at index 1.
  EXPECT_EQ(menu.RemoveItemByAction("a2"), 2);
  EXPECT_EQ(menu.RemoveItemByKey("TARGET"), 1);
  menu.RemoveItemAt(3);  // past the end: nothing
  // Index 0 is "first". The two items that remain then sit at indexes 0 and 1, so ItemAt gives
  // null for 2 and for -1.
  menu.RemoveItemAt(0);
  EXPECT_THAT(Items(menu), ElementsAre("abcdefghi|a3|", "short one|a4|"));
  EXPECT_EQ(menu.ItemAt(2), nullptr);
  EXPECT_EQ(menu.ItemAt(-1), nullptr);
  menu.ClearItems();
  EXPECT_EQ(menu.ItemCount(), 0);
}

// Entries are "caption=target". In "fav" they stand between the two fixed items and Close. Each
// favourite item's action is glob_action joined to the target with "*", and its key is the target.
// "del" lists the same entries with its own global action.
TEST_F(MenuTest, FavouritesStandBetweenFixedAndLastItemsNewestFirst) {
  TSkStract& engine = BuildScreen("s.txt", kFavoritesScreen);
  engine.Favorites().Add("Intro=pages\\intro.htm");
  engine.Favorites().Add("Chapter 5=pages\\ch5.htm");
  engine.Favorites().Add("Chapter 5=pages\\ch5.htm");  // the same entry again: nothing
  EXPECT_THAT(Items(*Menu("fav")),
              ElementsAre("Add|tree_add_favorite*t|", "Remove|nil|",
                          "Chapter 5|html_load*view*pages\\ch5.htm|pages\\ch5.htm",
                          "Intro|html_load*view*pages\\intro.htm|pages\\intro.htm", "Close|form_close|"));
  EXPECT_THAT(Items(*Menu("del")), ElementsAre("Chapter 5|menu_del_favore*pages\\ch5.htm|pages\\ch5.htm",
                                               "Intro|menu_del_favore*pages\\intro.htm|pages\\intro.htm"));

  // The same target under another caption replaces the old item; the new one is first.
  engine.Favorites().Add("Introduction=PAGES\\INTRO.HTM");
  // Targets are compared without regard to case. "PAGES\\INTRO.HTM" replaces "pages\\intro.htm",
  // and the entry keeps the new spelling.
  EXPECT_THAT(engine.Favorites().Entries(),
              ElementsAre("Introduction=PAGES\\INTRO.HTM", "Chapter 5=pages\\ch5.htm"));
  EXPECT_THAT(Items(*Menu("fav"))[2], "Introduction|html_load*view*PAGES\\INTRO.HTM|PAGES\\INTRO.HTM");
  // Still five items: two fixed items, two favourites and Close.
  EXPECT_EQ(Menu("fav")->ItemCount(), 5);

  // Choosing a favourite in the removal menu removes it everywhere, its own item included.
  Menu("del")->ItemAt(1)->trigger();
  // After the replacement, item 1 of "del" is Chapter 5, because Introduction now comes first.
  EXPECT_THAT(engine.Favorites().Entries(), ElementsAre("Introduction=PAGES\\INTRO.HTM"));
  EXPECT_THAT(
      Items(*Menu("fav")),
      ElementsAre("Add|tree_add_favorite*t|", "Remove|nil|",
                  "Introduction|html_load*view*PAGES\\INTRO.HTM|PAGES\\INTRO.HTM", "Close|form_close|"));
  EXPECT_EQ(Menu("del")->ItemCount(), 1);
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

// Twenty-one adds leave 20 entries. c1, the oldest, is dropped and c21 leads.
TEST_F(MenuTest, TheTwentyFirstFavouriteDropsTheOldestFromListAndMenus) {
  TSkStract& engine = BuildScreen("s.txt", kFavoritesScreen);
  for (int n = 1; n <= 21; ++n) engine.Favorites().Add("c" + std::to_string(n) + "=t" + std::to_string(n));
  ASSERT_EQ(engine.Favorites().Entries().size(), 20u);
  EXPECT_EQ(engine.Favorites().Entries().front(), "c21=t21");
  EXPECT_EQ(engine.Favorites().Entries().back(), "c2=t2");
  const std::vector<std::string> items = Items(*Menu("fav"));
  // 23 items: two fixed items, twenty favourites at indexes 2 to 21, and Close at index 22.
  ASSERT_EQ(items.size(), 23u);
  EXPECT_EQ(items[2], "c21|html_load*view*t21|t21");
  EXPECT_EQ(items[21], "c2|html_load*view*t2|t2");
  EXPECT_EQ(items[22], "Close|form_close|");
  EXPECT_EQ(Menu("del")->ItemCount(), 20);
}

// Each message starts with its screen file. s.txt has no favourite menu. t.txt's form has no
// reg_dat, which is reported when the favourites are read at build. m1 has no glob_action.
TEST_F(MenuTest, FavouritesWithoutTheirMenusOrGlobalActionAreReported) {
  TSkStract& engine = BuildScreen("s.txt", "[f]\ntype=form\n[m]\ntype=pop_menu\nglob_action=nil\n");
  engine.Favorites().Add("a=b");
  TSkStract& second = BuildScreen("t.txt",
                                  "[g]\ntype=form\n[m1]\ntype=pop_menu\ncaption=x\naction=nil\nfavorite=1\n"
                                  "[m2]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n");
  second.Favorites().Add("a=b");
  EXPECT_THAT(MessageTexts(),
              ElementsAre("s.txt\r\nAddFavorite. Укажите меню которое хранит избранное (favorite)",
                          "t.txt\r\nReadFavorite. Укажите путь в реестре (reg_dat для form)",
                          "t.txt\r\nm1.AddFavorite. Пропишите в меню glob_action для работы избранного"));
  // Index 1 is the engine built from t.txt.
  EXPECT_EQ(Menu("m2", 1)->ItemCount(), 0) << "the menus after the faulty one are not updated";
}

// Twenty-one values, named by FavoriteValueName(0) through FavoriteValueName(20), are in the store
// before the build. The build keeps c0 through c19 and leaves c20 out.
TEST_F(MenuTest, FavouritesAreReadAtBuildAndStoredAtDestroy) {
  RecordingSettingsStore& store = platform_.RecordedSettings();
  SettingsChange stored;
  for (int n = 0; n <= 20; ++n)
    stored.values.emplace_back(FavoriteValueName(n), "c" + std::to_string(n) + "=t" + std::to_string(n));
  store.Apply("Software\\Folio\\Test", stored);

  TSkStract& engine = BuildScreen("s.txt", kFavoritesScreen);
  ASSERT_EQ(engine.Favorites().Entries().size(), 20u) << "21 values, at most 20 survive";
  EXPECT_EQ(engine.Favorites().Entries().front(), "c0=t0");
  EXPECT_EQ(engine.Favorites().Entries().back(), "c19=t19");
  // Delete takes a target. Removing t0 to t16 leaves three entries.
  for (int n = 0; n < 17; ++n) engine.Favorites().Delete("t" + std::to_string(n) + "");
  EXPECT_THAT(engine.Favorites().Entries(), ElementsAre("c17=t17", "c18=t18", "c19=t19"));

  engines_.clear();  // destroying the engine stores the list; values past its count go
  std::map<std::string, std::string> expected = {
      {"favorite_0", "c17=t17"}, {"favorite_1", "c18=t18"}, {"favorite_2", "c19=t19"}};
  // Only three keys remain, so favorite_3 to favorite_20, which were stored before the build, were
  // removed.
  EXPECT_EQ(Stored("software\\folio\\test"), expected);
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

// Two viewers of the same manual (two engines on one store) each add favourites
// and go: the second to save keeps what the first saved.
TEST_F(MenuTest, TwoViewersAddingFavouritesLoseNone) {
  // This value is in the store before either viewer is built, so both read "old".
  platform_.RecordedSettings().Write("Software\\Folio\\Test", FavoriteValueName(0), "old=t0");
  TSkStract& first = BuildScreen("s.txt", kFavoritesScreen);
  // Names of its own: components are named once in the whole program.
  std::string otherScreen = kFavoritesScreen;
  // Each section name gets "2" before its closing bracket, so [f] becomes [f2], [fav] becomes
  // [fav2] and [del] becomes [del2].
  for (const char* name : {"[f]", "[fav]", "[del]"})
    otherScreen.replace(otherScreen.find(name), std::strlen(name),
                        std::string(name).insert(std::strlen(name) - 1, "2"));
  TSkStract& second = BuildScreen("t.txt", otherScreen);
  first.Favorites().Add("one=t1");
  second.Favorites().Add("two=t2");
  second.Favorites().Delete("t0");
  first.Favorites().Add("three=t3");
  engines_.front().reset();  // the first goes first
  engines_.clear();
  // The first viewer's list is three, one, old. The second viewer's list is two, with old deleted.
  // The second saves last, so its addition leads, the first viewer's three and one follow in their
  // order, and old stays out.
  std::map<std::string, std::string> expected = {
      {"favorite_0", "two=t2"}, {"favorite_1", "three=t3"}, {"favorite_2", "one=t1"}};
  EXPECT_EQ(Stored("software\\folio\\test"), expected);

  // A viewer that changed nothing writes nothing (it would undo the others').
  const std::size_t changes = platform_.RecordedSettings().Changes().size();
  // A third build with no favourite changes. Its destroy must add no change to the store.
  BuildScreen("s.txt", kFavoritesScreen);
  engines_.clear();
  EXPECT_EQ(platform_.RecordedSettings().Changes().size(), changes);
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

// save_pos is set but the form has no reg_dat. WriteReg returns false, ReadReg returns an empty
// string, every access reports the same message, and nothing reaches the store.
TEST_F(MenuTest, RegistryAccessWithoutAPathIsReportedAndStoresNothing) {
  TSkStract& engine = BuildScreen("s.txt", "[f]\ntype=form\nsave_pos=1\n");
  EXPECT_FALSE(engine.Settings().WriteReg("x", "y"));
  EXPECT_EQ(engine.Settings().ReadReg("x"), "");
  engines_.clear();
  const std::string message = "s.txt\r\nWriteReg. Укажите путь в реестре (reg_dat для form)";
  EXPECT_THAT(MessageTexts(), ElementsAre(message, message, message, message))
      << "reading the position at build, writing and reading here, saving the position at destroy";
  EXPECT_THAT(platform_.RecordedSettings().Changes(), IsEmpty());
}

// The position is stored under "pos_" plus the window's object name as y;x;width;height;flag. So
// the geometry (10, 20, 300, 200) is written as "20;10;300;200;0".
TEST_F(MenuTest, WindowPositionIsStoredAndRestoredOnTheScreen) {
  const std::string screen = "[f]\ntype=form\nsave_pos=1\nreg_dat=Software\\Folio\\Pos\n";
  BuildScreen("s.txt", screen);
  window_->setObjectName("frmTest");
  window_->setGeometry(10, 20, 300, 200);
  engines_.clear();
  EXPECT_EQ(Stored("software\\folio\\pos")["pos_frmTest"], "20;10;300;200;0");

  // Far off every screen: brought back onto one.
  platform_.RecordedSettings().Write("Software\\Folio\\Pos", "pos_frmTest", "5000;-7000;320;240;0");
  BuildScreen("s.txt", screen);
  // 5000;-7000 lies outside the screen. The stored size 320x240 is kept, and the window is moved
  // inside the screen's available geometry.
  const QRect screenArea = window_->screen()->availableGeometry();
  EXPECT_EQ(window_->size(), QSize(320, 240));
  EXPECT_TRUE(screenArea.contains(window_->geometry()))
      << window_->geometry().x() << "," << window_->geometry().y();
  EXPECT_THAT(MessageTexts(), IsEmpty());

  // A window left maximised comes back maximised.
  engines_.clear();
  platform_.RecordedSettings().Write("Software\\Folio\\Pos", "pos_frmTest", "30;40;320;240;1");
  BuildScreen("s.txt", screen);
  // A final field of 1 restores the maximised state.
  EXPECT_TRUE(window_->windowState().testFlag(Qt::WindowMaximized));
}

// "wide" is not a number, so the integer conversion's error becomes the message. The form stays
// 600x400 and the button after it is still built. The form reads and saves its position under
// pos_frmFORM.
TEST_F(MenuTest, AHandEditedPositionIsReportedAndChangesNothing) {
  platform_.RecordedSettings().Write("Software\\Folio\\Pos", "pos_frmFORM", "10;20;wide;600;0");
  BuildScreen("s.txt", "[f]\ntype=form\nsave_pos=1\nreg_dat=Software\\Folio\\Pos\n[after]\ntype=button\n");
  EXPECT_THAT(MessageTexts(), ElementsAre("'wide' is not a valid integer value"));
  EXPECT_EQ(window_->size(), QSize(600, 400));
  EXPECT_NE(Object("after"), nullptr);
  engines_.clear();  // and the next save mends the value
  // The save at destroy writes the window's current geometry, so the bad field is replaced.
  EXPECT_THAT(Stored("software\\folio\\pos")["pos_frmFORM"], ::testing::EndsWith(";600;400;0"));
}

// menu_system=1 makes this menu the window's system menu. Alt+Space is handled and pops the menu
// up once, at the window's top-left corner in global coordinates.
TEST_F(MenuTest, SystemMenuOpensOnAltSpace) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n[sys]\ntype=pop_menu\ncaption=Close\naction=form_close\nmenu_system=1\n");
  EXPECT_EQ(window_->systemMenu.data(), Menu("sys"));
  EXPECT_TRUE(window_->HandleKey(Qt::Key_Space, Qt::AltModifier));
  ASSERT_EQ(platform_.Popups().size(), 1u);
  EXPECT_EQ(platform_.Popups()[0].menu, "sys");
  EXPECT_EQ(platform_.Popups()[0].at, window_->mapToGlobal(QPoint(0, 0)));
}

}  // namespace
}  // namespace folio::test
