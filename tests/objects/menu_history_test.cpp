// Menus on real page views and contents trees: history menus, the page view's
// context menu, favourites from the tree.

#include <QContextMenuEvent>
#include <gmock/gmock.h>

#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/sk_pop_menu.h"
#include "html_fixture.h"
#include "objects/sk_tree.h"
#include "platform/qt_text.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The screen these tests build. The menus "back", "forward", "both" and "chapters" take their
// items from the history of the view h1 or the tree t. Each item's action gets "//", the menu's
// glob_action, "*" and the page's path appended, and "nil" is appended like any other text. "lost"
// names an object that does not exist. The view's context menu is "page". The tree's "insert" in
// html_load*h1*insert is the slot for a chapter's file, and link_html ties the tree to the view.
constexpr const char* kScreen =
    "[main]\ntype=form\nreg_dat=Software\\Folio\\Menus\n"
    "[back]\ntype=pop_menu\nhistory_back=h1\nglob_action=test*went\n"
    "[forward]\ntype=pop_menu\nhistory_prev=h1\nglob_action=nil\n"
    "[both]\ntype=pop_menu\nhistory_back=t\nhistory_prev=t\nhistory_full=t\nglob_action=nil\n"
    "[chapters]\ntype=pop_menu\nhistory_full=t\nglob_action=nil\nlength=8\n"
    "[lost]\ntype=pop_menu\nhistory_back=nothing\nglob_action=nil\ncaption=stale\naction=nil\n"
    "[page]\ntype=pop_menu\ncaption=Copy;Back\naction=html_copy*h1;html_back*h1\n"
    "[fav]\ntype=pop_menu\nglob_action=nil\nfavorite=1\ncaption=Add\naction=tree_add_favorite*t\n"
    "[h1]\ntype=html\nleft=300\nwidth=200\nheight=150\nmenu=page\n"
    "[t]\ntype=tree\nwidth=280\nheight=280\naction=html_load*h1*insert\nload=contents.txt\nlink_html=h1\n";

// Registers the tree commands and shows the window; pages and the screen are built per test
// through Build.
class MenuHistoryTest : public HtmlTest {
 protected:
  MenuHistoryTest() {
    // Without these the tree_go, tree_go_history and favourite actions used below would not
    // resolve.
    RegisterTreeCommands(commands_);
    // A window shown, so menus and views have screen positions.
    window_.resize(600, 400);
    window_.show();
  }

  // Each line of contents.txt is "caption;file", so the tree's chapter captions are Alpha chapter,
  // Beta and Gamma. c.htm has no title, so history menus show it by its path.
  TSkStract& Build() {
    OpenManual({{"a.htm", Page("Page A", "")},
                {"b.htm", Page("Page B", "")},
                {"c.htm", Page("", "<p>no title</p>")},
                {"d.htm", Page("Page D", "")},
                {"contents.txt", Cp("Alpha chapter;a.htm\nBeta;b.htm\nGamma;c.htm\n")}});
    return BuildScreen(kScreen);
  }

  // Dereferences the lookup unchecked, so the name must be one of the sections of kScreen.
  TSkPopMenu& Menu(std::string_view name) { return *built_->Find<TSkPopMenu>(name, ObjectKind::PopMenu); }

  // Each item as "caption|action", checked ones with a leading "*".
  std::vector<std::string> Opened(std::string_view name) {
    TSkPopMenu& menu = Menu(name);
    // Rebuilding is what fills a history menu, and it returns false for any other menu. Calls on
    // such a menu go straight to RebuildHistoryMenu instead of through Opened.
    EXPECT_TRUE(built_->Menus().RebuildHistoryMenu(menu));
    std::vector<std::string> items;
    // Captions and actions are held in Windows-1251 and are turned to UTF-8 here so they compare
    // with the literals.
    for (const TSkItem* item : menu.Items()) {
      items.push_back(std::string(item->isChecked() ? "*" : "") + Cp1251ToUtf8(FromQString(item->text())) +
                      "|" + Cp1251ToUtf8(item->action));
    }
    return items;
  }
};

TEST_F(MenuHistoryTest, PageViewHistoryMenusListOlderAndNewerPages) {
  TSkStract& engine = Build();
  // After four loads d is the current page at history index 0, and older pages count up: c is 1, b
  // is 2, a is 3.
  for (const char* page : {"a.htm", "b.htm", "c.htm", "d.htm"})
    engine.RunAction(std::string("html_load*h1*") + page);
  // Full paths, since the appended part of each action names the page by path rather than by file
  // name.
  const std::string a = Program("a.htm"), b = Program("b.htm"), c = Program("c.htm"), d = Program("d.htm");
  // At the newest of four pages: back lists pages 1, 2, 3 (a page without a title
  // by its file), forward nothing.
  EXPECT_THAT(Opened("back"), ElementsAre(c + "|html_go_history*h1*1//test*went*" + c,
                                          "Page B|html_go_history*h1*2//test*went*" + b,
                                          "Page A|html_go_history*h1*3//test*went*" + a));
  EXPECT_THAT(Opened("forward"), IsEmpty());

  // Three steps back from index 0 reach index 3, the oldest page, so nothing is older.
  for (int i = 0; i < 3; ++i) engine.RunAction("html_back*h1");
  EXPECT_THAT(Opened("back"), IsEmpty()) << "at the oldest page";
  // Forward lists the nearest page first, as back does.
  EXPECT_THAT(Opened("forward"),
              ElementsAre("Page B|html_go_history*h1*2//nil*" + b, c + "|html_go_history*h1*1//nil*" + c,
                          "Page D|html_go_history*h1*0//nil*" + d));

  // Choosing an item walks the history, the linked tree follows the page shown,
  // and the filled global action runs.
  auto* view = engine.Find<TSkHtml>("h1", ObjectKind::Html);
  auto* tree = engine.Find<TSkTree>("t", ObjectKind::Tree);
  ASSERT_EQ(Menu("forward").ItemCount(), 3);
  // Forward item 1 is c at index 1. Going there moves the view, and through link_html the tree
  // selects c.htm.
  Menu("forward").ItemAt(1)->trigger();
  EXPECT_EQ(view->Display().History().Index(), 1);
  EXPECT_EQ(tree->CurrentFile(), "c.htm");
  // Back lists only pages older than the current one, so at index 1 that is b (2) and a (3).
  EXPECT_THAT(Opened("back"), ElementsAre("Page B|html_go_history*h1*2//test*went*" + b,
                                          "Page A|html_go_history*h1*3//test*went*" + a));
  // Back item 1 is a at index 3, and this menu's glob_action is not nil, so it runs with a's path.
  Menu("back").ItemAt(1)->trigger();
  EXPECT_EQ(view->Display().History().Index(), 3);
  EXPECT_EQ(tree->CurrentFile(), "a.htm");
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().text, "went*" + a);
  // At index 3 forward again holds b, c and d, so item 0 is b at index 2.
  ASSERT_EQ(Opened("forward").size(), 3u);
  Menu("forward").ItemAt(0)->trigger();
  EXPECT_EQ(tree->CurrentFile(), "b.htm");
  EXPECT_EQ(view->Display().History().Index(), 2);

  // A history menu whose object is neither a view nor a tree is emptied, silently.
  const std::size_t messages = Messages().size();
  // The stale caption set in the description is dropped, and no message is added.
  EXPECT_THAT(Opened("lost"), IsEmpty());
  EXPECT_EQ(Messages().size(), messages);
  // The page menu has no history key, so the rebuild refuses it and both of its described items
  // stay.
  EXPECT_FALSE(built_->Menus().RebuildHistoryMenu(Menu("page"))) << "not a history menu";
  EXPECT_EQ(Menu("page").ItemCount(), 2);
}

TEST_F(MenuHistoryTest, TreeHistoryMenusListBackPreviousAndTheFullHistory) {
  TSkStract& engine = Build();
  // The tree's history now has Gamma at 0, Beta at 1 and Alpha chapter at 2, with the captions
  // taken from contents.txt.
  for (const char* page : {"a.htm", "b.htm", "c.htm"}) engine.RunAction(std::string("tree_go*t*") + page);
  // The "both" menu lists back items, then forward items (none at the newest), then the full
  // history with the current entry checked.
  EXPECT_THAT(Opened("both"), ElementsAre("Beta|tree_go_history*t*1", "Alpha chapter|tree_go_history*t*2",
                                          "*Gamma|tree_go_history*t*0", "Beta|tree_go_history*t*1",
                                          "Alpha chapter|tree_go_history*t*2"));
  // A length of 8 keeps "Beta" and "Gamma" whole and cuts "Alpha chapter" to five characters plus
  // "...".
  EXPECT_THAT(Opened("chapters"), ElementsAre("*Gamma|tree_go_history*t*0", "Beta|tree_go_history*t*1",
                                              "Alpha...|tree_go_history*t*2"))
      << "captions shortened to the menu's length";

  ASSERT_EQ(Menu("both").ItemCount(), 5);
  // Item 0 is Beta at index 1.
  Menu("both").ItemAt(0)->trigger();  // back one step
  auto* tree = engine.Find<TSkTree>("t", ObjectKind::Tree);
  EXPECT_EQ(tree->CurrentFile(), "b.htm");
  // At index 1, back holds Alpha chapter and forward holds Gamma, and the full list moves the
  // check to Beta.
  EXPECT_THAT(Opened("both"), ElementsAre("Alpha chapter|tree_go_history*t*2", "Gamma|tree_go_history*t*0",
                                          "Gamma|tree_go_history*t*0", "*Beta|tree_go_history*t*1",
                                          "Alpha chapter|tree_go_history*t*2"));
}

TEST_F(MenuHistoryTest, MenusOpenWhereAsked) {
  TSkStract& engine = Build();
  auto* view = engine.Find<TSkHtml>("h1", ObjectKind::Html);
  // The context-menu event must reach the display's viewport, since that is the widget that
  // handles it.
  QWidget* area = LightDisplay(view->Display()).viewport();
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 20), area->mapToGlobal(QPoint(10, 20)));
  QApplication::sendEvent(area, &click);
  // The recording platform keeps each popup request instead of showing a menu, so the test can
  // read the menu's name and point.
  ASSERT_EQ(platform_.Popups().size(), 1u);
  EXPECT_EQ(platform_.Popups()[0].menu, "page");
  // The mouse event's global point is used as it is.
  EXPECT_EQ(platform_.Popups()[0].at, area->mapToGlobal(QPoint(10, 20)));

  // An item of a menu opened by "menu_show" carries no position of its own.
  QWidget* tree = engine.GetControl("t")->Widget();
  engine.RunAction("menu_show*chapters*nothing");
  EXPECT_EQ(platform_.Popups().back().at, QPoint(0, 0));
  // With numbers dispatched along with the action, the menu opens at a point taken from them, not
  // at the origin.
  engine.Dispatcher().Dispatch({"menu_show*fav", 20, 5, 7});
  EXPECT_EQ(platform_.Popups().back().at, QPoint(5, 27));
  (void)tree;
}

TEST_F(MenuHistoryTest, FavouritesComeFromTheTreesSelectedChapter) {
  TSkStract& engine = Build();
  engine.RunAction("tree_add_favorite*t");  // nothing selected: nothing added
  EXPECT_THAT(engine.Favorites().Entries(), IsEmpty());
  // Each favourite is "caption=action". The tree's action has its insert slot replaced by the
  // selected chapter's file.
  engine.RunAction("tree_go*t*b.htm//tree_add_favorite*t//tree_go*t*a.htm//tree_add_favorite*t");
  EXPECT_THAT(engine.Favorites().Entries(),
              ElementsAre("Alpha chapter=html_load*h1*a.htm", "Beta=html_load*h1*b.htm"));
  // Item 0 is the described "Add" item, and the favourites follow it.
  EXPECT_EQ(Menu("fav").ItemAt(1)->action, "html_load*h1*a.htm");

  ASSERT_EQ(Menu("fav").ItemCount(), 3);
  // Item 2 is Beta's favourite. Loading b.htm into h1 makes the linked tree select Beta.
  Menu("fav").ItemAt(2)->trigger();  // the favourite opens its page, which selects its chapter
  EXPECT_EQ(engine.Find<TSkTree>("t", ObjectKind::Tree)->CurrentFile(), "b.htm");
  // Removes the favourite of the chapter now selected (Beta), and the fav menu shrinks with the
  // list.
  engine.RunAction("tree_del_favorite*t");
  EXPECT_THAT(engine.Favorites().Entries(), ElementsAre("Alpha chapter=html_load*h1*a.htm"));
  EXPECT_EQ(Menu("fav").ItemCount(), 2);
}

TEST_F(MenuHistoryTest, MissingFilesOfPagesAreNotedOncePerRunAndListedInThePagesMenu) {
  // a.htm lacks gone.css and gone.png, b.htm lacks gone.png and other.gif, and c.htm lacks
  // nothing.
  OpenManual(
      {{"a.htm",
        "<html><head><title>A</title><link rel=\"stylesheet\" type=\"text/css\" href=\"gone.css\"></head>"
        "<body><p>A</p><img src=\"gone.png\"></body></html>"},
       {"b.htm", Page("B", "<img src=\"gone.png\"><img src=\"other.gif\">")},
       {"c.htm", Page("C", "<p>all there</p>")},
       {"contents.txt", Cp("A;a.htm\n")}});
  // Built directly, not through Build, because these pages differ from the shared ones.
  TSkStract& engine = BuildScreen(kScreen);
  auto* view = engine.Find<TSkHtml>("h1", ObjectKind::Html);
  HtmlDisplay& display = LightDisplay(view->Display());
  // Each load is followed by a repaint and an event pass, so whatever the page's painting requests
  // happens before the next load.
  const auto open = [&](const char* page) {
    view->LoadPage(page);
    display.viewport()->repaint();
    QApplication::processEvents();
  };
  // a and b each load more than once and gone.png is missed by both pages, yet only three names
  // are noted.
  for (const char* page : {"a.htm", "b.htm", "a.htm", "c.htm", "b.htm", "a.htm"}) open(page);

  // No box: each missing name is noted once for the whole run.
  std::vector<std::string> noted;
  for (const auto& message : Messages()) {
    EXPECT_EQ(message.kind, MessageKind::Note) << Cp1251ToUtf8(message.text);
    noted.push_back(message.text);
  }
  EXPECT_THAT(noted, ::testing::UnorderedElementsAre(NotFoundMessage(Program("gone.css")),
                                                     NotFoundMessage(Program("gone.png")),
                                                     NotFoundMessage(Program("other.gif"))));

  // The page's menu lists them after the description's items.
  QWidget* area = display.viewport();
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 20), area->mapToGlobal(QPoint(10, 20)));
  // The last page opened is a.htm, so its menu carries a.htm's two missing files.
  QApplication::sendEvent(area, &click);
  ASSERT_EQ(platform_.Popups().size(), 1u);
  EXPECT_EQ(platform_.Popups()[0].menu, "page");
  EXPECT_EQ(platform_.Popups()[0].at, area->mapToGlobal(QPoint(10, 20)));
  // The menu shown is a child QMenu of the view named after the description's menu. It holds the
  // described actions themselves, shown by the identity check below.
  auto* shown = view->findChild<QMenu*>(QStringLiteral("page"));
  ASSERT_NE(shown, nullptr);
  // Four actions: the two described items, a separator, and the item listing missing files.
  ASSERT_EQ(shown->actions().size(), 4);
  EXPECT_EQ(shown->actions()[0], Menu("page").actions()[0]) << "the description's own items";
  EXPECT_TRUE(shown->actions()[2]->isSeparator());
  // The count in the caption is 2, one for each of a.htm's missing files.
  EXPECT_EQ(Cp1251ToUtf8(FromQString(shown->actions()[3]->text())), "Не найдены файлы (2)\u2026");
  // The listing arrives as an Info message, with each missing path on its own line joined by CRLF.
  shown->actions()[3]->trigger();
  ASSERT_EQ(Messages().back().kind, MessageKind::Info);
  EXPECT_EQ(Messages().back().text, Cp("На странице названы файлы, которых нет:\r\n") +
                                        ShownFileName(Program("gone.css")) + "\r\n" +
                                        ShownFileName(Program("gone.png")));

  // A page that misses nothing opens the description's menu as it is.
  open("c.htm");
  QApplication::sendEvent(area, &click);
  ASSERT_EQ(platform_.Popups().size(), 2u);
  EXPECT_EQ(platform_.Popups()[1].menu, "page");
  // The extra items were added only to the shown menu, so the description's menu keeps its two
  // actions.
  EXPECT_EQ(Menu("page").actions().size(), 2) << "the description's menu is left as it is";
}

}  // namespace
}  // namespace folio::test
