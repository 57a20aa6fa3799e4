// Building screens: creation order, reports, pages, colours, errors that end a build.

#include <gmock/gmock.h>

#include "engine/sk_notebook.h"
#include "engine_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Objects are made in a walk of the sections in which each container's children are made right
// after it, depth first. A section listed before its master therefore waits until the master
// exists.
TEST_F(EngineTest, ContainersTakeTheirChildrenAtOnceDepthFirst) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[early]\ntype=button\nmaster=p2\n"  // listed before its master
              "[m1]\ntype=pop_menu\n"
              "[p1]\ntype=panel\nmaster=f\n"
              "[b1]\ntype=button\nmaster=p1\n"
              "[t1]\ntype=tree\n"
              "[p2]\ntype=panel\nmaster=P1\n"  // masters compare without regard to case
              "[b2]\ntype=button\nmaster=p1\n");
  // Trace: m1, then p1 followed by its children in file order (b1, p2 with its child early, b2),
  // then t1.
  EXPECT_THAT(Names(), ElementsAre("m1", "p1", "b1", "p2", "early", "b2", "t1"));
  EXPECT_EQ(Object("early")->parentWidget(), Object("p2"));
  EXPECT_EQ(Object("p2")->parentWidget(), Object("p1"));
  // MasterName keeps the text as written, while matching ignores case.
  EXPECT_EQ(Object("p2")->MasterName(), "P1");
  // master=f names the form, which is kept as an empty master.
  EXPECT_EQ(Object("p1")->MasterName(), "");  // the page
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

// Every fault of the description is said, all in one box; the start action's
// messages come after it, each in its own.
TEST_F(EngineTest, TypesAreCheckedAndReported) {
  // "Button" is accepted whatever its case, and "buton" is unknown. The "none" type and a section
  // with no type are skipped without a message. lost names a container that is missing, and
  // child's master e is a label, which holds no children.
  BuildScreen("s.txt",
              "[f]\ntype=form\naction=test*start*ran\n"
              "[a]\ntype=Button\n"
              "[b]\ntype=buton\n"
              "[c]\ntype=none\n"
              "[d]\n"
              "[e]\ntype=label\n"
              "[lost]\ntype=label\nmaster=nowhere\n"
              "[child]\ntype=label\nmaster=e\n");  // a label holds no children
  EXPECT_THAT(Names(), ElementsAre("a", "e"));
  EXPECT_THAT(MessageTexts(),
              ElementsAre("s.txt\r\nMakeObject. Объект b имеет неизвестный тип buton",
                          "s.txt\r\nMakeObject. Объект lost не размещен: нет контейнера nowhere",
                          "s.txt\r\nMakeObject. Объект child не размещен: нет контейнера e", "start*ran"));
  // Build faults are errors, and the start action's message is plain.
  EXPECT_EQ(platform_.Recorded().Messages().at(0).kind, MessageKind::Error);
  // All build faults are joined with "\r\n\r\n" into one error box. The start action's message
  // follows in its own plain box.
  EXPECT_THAT(BoxTexts(),
              ElementsAre("s.txt\r\nMakeObject. Объект b имеет неизвестный тип buton\r\n\r\n"
                          "s.txt\r\nMakeObject. Объект lost не размещен: нет контейнера nowhere\r\n\r\n"
                          "s.txt\r\nMakeObject. Объект child не размещен: нет контейнера e",
                          "start*ran"));
  EXPECT_EQ(platform_.Recorded().Boxes().at(0).kind, MessageKind::Error);
  EXPECT_EQ(platform_.Recorded().Boxes().at(1).kind, MessageKind::Plain);
}

// A damaged type costs one message: what was to stand in that object, and lookups
// of those objects, are not said again; an object whose container is simply not
// in the file still is.
TEST_F(EngineTest, WhatFollowsOnlyFromAnObjectThatCannotBeMadeIsNotSaid) {
  // card has an unknown type, so frame and img inside it are never made and never reported. lost's
  // missing container is reported, but inlost under lost is not.
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\n"
                                  "[card]\ntype=p9nel\n"
                                  "[frame]\ntype=panel\nmaster=card\n"
                                  "[img]\ntype=button\nmaster=frame\n"
                                  "[ok]\ntype=label\n"
                                  "[lost]\ntype=label\nmaster=nowhere\n"
                                  "[inlost]\ntype=label\nmaster=lost\n");
  // img was described in the file, so a miss on it stays silent. absent never was, so that miss is
  // reported.
  engine.GetControl("img");
  engine.GetControl("absent");
  EXPECT_THAT(MessageTexts(),
              ElementsAre("s.txt\r\nMakeObject. Объект card имеет неизвестный тип p9nel",
                          "s.txt\r\nMakeObject. Объект lost не размещен: нет контейнера nowhere",
                          "s.txt\r\nGetControl. Не найден контрол: absent"));
  // The other objects were built, so BuildFailed stays false.
  EXPECT_FALSE(engine.BuildFailed()) << "the rest of the screen was built";
}

// The file's own message is the only one: lookups of objects it was to describe
// (commands of other screens reaching into it) follow from it and are not said.
TEST_F(EngineTest, EmptyOrMissingFileReportsNoData) {
  // A file with only a comment line gives the no-data message. Lookups afterwards return null
  // without further messages.
  TSkStract& empty = BuildScreen("empty.txt", "; nothing here\n");
  EXPECT_EQ(empty.GetComponent("list_rez", ObjectKind::ListBox), nullptr);
  EXPECT_EQ(empty.GetControl("edit_find"), nullptr);
  EXPECT_THAT(MessageTexts(), ElementsAre("Нету данных в empty.txt. Это безусловно End..."));
  // An empty file creates no notebook.
  EXPECT_EQ(window_->Notebook(), nullptr);  // nothing else happened

  platform_.Recorded().Clear();
  // The engine is made directly, so missing.txt is never written. The missing-file message comes
  // first, then the no-data message.
  auto engine = std::make_unique<TSkStract>(*window_, "missing.txt");
  engine->Build();
  EXPECT_EQ(engine->GetControl("edit_find"), nullptr);
  EXPECT_THAT(MessageTexts(), ElementsAre("Не найден файл \r\nmissing.txt",
                                          "Нету данных в missing.txt. Это безусловно End..."));
}

// A second engine on the same window brings a notebook. Each engine's objects go on its own page,
// and Activate switches the current page.
TEST_F(EngineTest, SecondEngineGetsItsOwnPage) {
  TSkStract& first = BuildScreen("a.txt", "[fa]\ntype=form\n[x]\ntype=button\n");
  TSkStract& second = BuildScreen("b.txt", "[fb]\ntype=form\n[x]\ntype=button\n");
  TSkNotebook* notebook = window_->Notebook();
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(first.PageIndex(), 0);
  EXPECT_EQ(second.PageIndex(), 1);
  EXPECT_EQ(notebook->Page(1)->objectName(), "p1");
  EXPECT_EQ(notebook->CurrentIndex(), 1);
  first.Activate();
  EXPECT_EQ(notebook->CurrentIndex(), 0);
  // Both engines have an object named x. Object picks the engine by index, so each x is found on
  // its own page.
  EXPECT_EQ(Object("x", 0)->parentWidget(), notebook->Page(0));
  EXPECT_EQ(Object("x", 1)->parentWidget(), notebook->Page(1));
}

TEST_F(EngineTest, PageColourAppliesOnceAnObjectIsOnThePage) {
  const struct {
    std::string color;
    bool painted;
  } cases[] = {{"#FF0000", true}, {"#000000", false}};
  for (const auto& c : cases) {
    // TearDown then SetUp give each case a fresh window, engine list and archive before it builds.
    TearDown();
    SetUp();
    TSkStract& engine = BuildScreen("s.txt", "[f]\ntype=form\ncolor=" + c.color + "\n[x]\ntype=button\n");
    const QColor window = engine.Page()->palette().color(QPalette::Window);
    EXPECT_EQ(window == QColor(255, 0, 0), c.painted) << c.color;
  }
}

// A non-integer value ends the build at that key. The object stays, but its later keys and all
// later sections are dropped, and the start action does not run.
TEST_F(EngineTest, BadNumberEndsTheBuildWhereItStands) {
  BuildScreen("s.txt",
              "[f]\ntype=form\naction=test*start*ran\n"
              "[a]\ntype=button\nleft=5\n"
              "[z]\ntype=p9nel\n"
              "[b]\ntype=button\nwidth=wide\n"
              "[c]\ntype=button\n");
  // Trace: a is made, z's unknown type is reported, b is made until "wide" fails, and c is never
  // reached.
  EXPECT_THAT(Names(), ElementsAre("a", "b"));  // b exists, its keys stopped; c never came
  // The message names the description file and section on a line of its own; no
  // start action ran either.
  EXPECT_THAT(MessageTexts(), ElementsAre("s.txt\r\nMakeObject. Объект z имеет неизвестный тип p9nel",
                                          "'wide' is not a valid integer value\r\ns.txt [b]"));
  // A damaged type before it and the bad number: one box for the file.
  EXPECT_THAT(BoxTexts(), ElementsAre("s.txt\r\nMakeObject. Объект z имеет неизвестный тип p9nel\r\n\r\n"
                                      "'wide' is not a valid integer value\r\ns.txt [b]"));
  // The failed build leaves window updates enabled.
  EXPECT_TRUE(window_->updatesEnabled());  // the window still paints
}

// A name the window system refuses ends the build with a message naming the file and section: one
// starting with a digit, or one equal to a sibling's name without regard to case.
TEST_F(EngineTest, NamesTheWindowSystemWouldRefuseEndTheBuild) {
  const struct {
    std::string screen;
    std::string message;
  } cases[] = {
      {"[f]\ntype=form\n[1st]\ntype=button\n[after]\ntype=button\n",
       "\"1st\" is not a valid component name\r\ns.txt [1st]"},
      {"[f]\ntype=form\n[p]\ntype=panel\n[x]\ntype=button\nmaster=p\n[X]\ntype=button\nmaster=p\n",
       "A component named X already exists\r\ns.txt [X]"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    platform_.Recorded().Clear();
    BuildScreen("s.txt", c.screen);
    EXPECT_THAT(MessageTexts(), ElementsAre(c.message));
    // Object uses QuietLookups, so checking that "after" was never made adds no message.
    EXPECT_EQ(Object("after"), nullptr);
  }
}

// Btn and btn differ only in case and sit under different panels, so both are built. A lookup by
// name returns the first one made.
TEST_F(EngineTest, SameNameInAnotherCaseUnderAnotherParentBuilds) {
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\n"
                                  "[pa]\ntype=panel\nalign=top\nheight=40\n"
                                  "[pb]\ntype=panel\nalign=top\nheight=40\n"
                                  "[Btn]\ntype=button\nmaster=pa\ncaption=first\n"
                                  "[btn]\ntype=button\nmaster=pb\ncaption=second\n");
  EXPECT_THAT(MessageTexts(), IsEmpty());
  EXPECT_THAT(Names(), ElementsAre("pa", "Btn", "pb", "btn"));
  TestObject* found = Object("BTN");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->caption, "first");
  EXPECT_EQ(found->parentWidget(), Object("pa"));
  // Index 3 in creation order is btn, the second button, placed under pb.
  EXPECT_EQ(engine.Objects().AllObjects()[3]->Widget()->parentWidget(), Object("pb"));
}

TEST_F(EngineTest, ObjectsCreatedBeforeARefusedNameStayListed) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[pa]\ntype=panel\n[pb]\ntype=panel\n"
              "[x]\ntype=button\nmaster=pb\n[y]\ntype=button\nmaster=pa\n[X]\ntype=button\nmaster=pb\n"
              "[z]\ntype=button\n");
  EXPECT_THAT(MessageTexts(), ElementsAre("A component named X already exists\r\ns.txt [X]"));
  // Creation goes pa, y, pb, x. X fails under pb, so it and z never join the list.
  EXPECT_THAT(Names(), ElementsAre("pa", "y", "pb", "x"));
}

TEST_F(EngineTest, SectionBeforeItsMasterStacksInTheWalksOrder) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[a]\ntype=panel\nalign=top\nheight=10\n"
              "[k]\ntype=button\nmaster=p\n"
              "[p]\ntype=panel\nalign=top\nheight=20\n"
              "[q]\ntype=panel\nalign=top\nheight=30\n"
              "[z]\ntype=panel\nalign=top\nheight=40\n");
  // k is listed before its master p, so it is made right after p. The walk then makes z before q.
  EXPECT_THAT(Names(), ElementsAre("a", "p", "k", "z", "q"));
  // Top docking follows that order: a takes 0 to 10, p 10 to 30, z 30 to 70, and q starts at 70.
  EXPECT_EQ(Object("z")->geometry().top(), 30);
  EXPECT_EQ(Object("q")->geometry().top(), 70);
}

// enabled=no leaves the button enabled. Only values the engine reads as false, such as 0, turn a
// flag off.
TEST_F(EngineTest, CommonKeysFollowTheirDefaults) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[a]\ntype=button\nvisible=yes\nenabled=no\n"
              "[b]\ntype=button\nvisible=0\nenabled=0\n"
              "[c]\ntype=button\nleft=7\ntop=9\nwidth=70\nheight=20\ncursor=crHandPoint\n");
  EXPECT_FALSE(Object("a")->isHidden());
  EXPECT_TRUE(Object("a")->isEnabled());
  EXPECT_TRUE(Object("b")->isHidden());
  EXPECT_FALSE(Object("b")->isEnabled());
  EXPECT_EQ(Object("c")->geometry(), QRect(7, 9, 70, 20));
  // The crHandPoint value becomes Qt's pointing-hand cursor.
  EXPECT_EQ(Object("c")->cursor().shape(), Qt::PointingHandCursor);
}

// Docked panels take space from the 600 x 400 client area in creation order: the tops from the
// top, bottom from the bottom, side from the left, and body gets the rest.
TEST_F(EngineTest, DockingStacksInCreationOrderAndFollowsResize) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[top1]\ntype=panel\nalign=top\nheight=30\n"
              "[top2]\ntype=panel\nalign=top\nheight=20\n"
              "[bottom]\ntype=panel\nalign=bottom\nheight=25\n"
              "[side]\ntype=panel\nalign=left\nwidth=100\n"
              "[body]\ntype=panel\nalign=client\n"
              "[corner]\ntype=button\nmaster=body\nwidth=80\nheight=20\nanchor=* * 10 10\n"
              "[wide]\ntype=button\nmaster=body\nleft=0\nheight=20\nwidth=50\nanchor=10 5 10 *\n");
  EXPECT_EQ(Object("top1")->geometry(), QRect(0, 0, 600, 30));
  EXPECT_EQ(Object("top2")->geometry(), QRect(0, 30, 600, 20));
  EXPECT_EQ(Object("bottom")->geometry(), QRect(0, 375, 600, 25));
  EXPECT_EQ(Object("side")->geometry(), QRect(0, 50, 100, 325));
  EXPECT_EQ(Object("body")->geometry(), QRect(100, 50, 500, 325));
  // corner is anchored 10 from the right and bottom of body (500 x 325): 500-10-80=410 and
  // 325-10-20=295.
  EXPECT_EQ(Object("corner")->geometry(), QRect(410, 295, 80, 20));
  // wide is anchored left 10, top 5 and right 10, so its width is 500-10-10=480.
  EXPECT_EQ(Object("wide")->geometry(), QRect(10, 5, 480, 20));
  EXPECT_TRUE(Object("wide")->GetAnchors().right);

  // The resize reaches each container's resizeEvent, which docks its children again.
  window_->SetClientSize(800, 500);
  EXPECT_EQ(Object("body")->geometry(), QRect(100, 50, 700, 425));
  // body is now 700 x 425, so corner sits at 700-10-80=610 and 425-10-20=395, and wide stretches
  // to 700-20=680.
  EXPECT_EQ(Object("corner")->geometry(), QRect(610, 395, 80, 20));  // kept 10 from right and bottom
  EXPECT_EQ(Object("wide")->geometry(), QRect(10, 5, 680, 20));      // stretched with its parent
}

TEST_F(EngineTest, AnchorKeyPlacesAndKeepsEarlierAnchorsWhenItSetsNone) {
  BuildScreen("s.txt",
              "[f]\ntype=form\n"
              "[free]\ntype=button\nleft=30\ntop=40\nwidth=50\nheight=20\nanchor=* * * *\n"
              "[tall]\ntype=button\nleft=30\nwidth=50\nanchor=* 0 * 0\n");
  // "* * * *" sets no side, so the default left and top anchors stay and the position is kept.
  EXPECT_EQ(Object("free")->geometry(), QRect(30, 40, 50, 20));
  EXPECT_EQ(Object("free")->GetAnchors(), Anchors{});  // left and top, as before
  // tall's top and bottom of 0 stretch it to the parent's full height of 400, and its x stays 30
  // because left and right are "*".
  EXPECT_EQ(Object("tall")->geometry().height(), 400);
  EXPECT_EQ(Object("tall")->geometry().x(), 30);
  const Anchors tall = Object("tall")->GetAnchors();
  EXPECT_FALSE(tall.left || tall.right);
  EXPECT_TRUE(tall.top && tall.bottom);
}

TEST_F(EngineTest, LookupsCompareWithoutCaseAndReportMisses) {
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\n[p]\ntype=panel\n[Btn]\ntype=button\nmaster=p\n"
                                  "[Caption_1]\ntype=label\n");
  // Lookups ignore case. GetComponent also checks the kind, so a name of another kind counts as
  // not found and is reported.
  EXPECT_EQ(engine.GetControl("BTN"), Object("Btn"));
  EXPECT_EQ(engine.GetControl("BTN")->Widget()->parentWidget(), Object("p"));
  EXPECT_EQ(engine.GetComponent("CAPTION_1", ObjectKind::Label), Object("caption_1"));
  EXPECT_EQ(engine.GetComponent("btn", ObjectKind::Label), nullptr);
  {
    QuietLookups quiet(engine);
    // QuietLookups silences misses only within its scope. The same miss on the next lookup is
    // reported.
    EXPECT_EQ(engine.GetControl("ghost"), nullptr);
  }
  EXPECT_EQ(engine.GetControl("ghost"), nullptr);
  EXPECT_THAT(MessageTexts(), ElementsAre("s.txt\r\nGetComponent. Не найден контрол: btn",
                                          "s.txt\r\nGetControl. Не найден контрол: ghost"));
}

TEST_F(EngineTest, LookupsByCommandMatchTheActionsCommandName) {
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\n"
                                  "[s1]\ntype=sp_button\naction=zoom*in\n"
                                  "[s2]\ntype=sp_button\naction=ZOOM*out\n"
                                  "[c1]\ntype=combo_box\naction=scale*insert\n");
  // Matches the command name before the first "*" and, when one is given, the argument, both
  // without regard to case. With an empty argument the first button with that command is returned.
  EXPECT_EQ(engine.Objects().SpeedButtonByCommand("zoom", ""), Object("s1"));
  EXPECT_EQ(engine.Objects().SpeedButtonByCommand("zoom", "OUT"), Object("s2"));
  EXPECT_EQ(engine.Objects().SpeedButtonByCommand("pan", ""), nullptr);
  // ComboBoxByCommand matches the command name alone, without regard to case.
  EXPECT_EQ(engine.Objects().ComboBoxByCommand("Scale"), Object("c1"));
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

}  // namespace
}  // namespace folio::test
