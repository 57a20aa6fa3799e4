// Running action strings: engine commands, hand-over to the host, reported errors.

#include <functional>
#include <gmock/gmock.h>

#include "engine/sk_pop_menu.h"
#include "engine_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared screen for most dispatcher tests: a form, two panels p1 and p2 that start shown, and a
// button b1 whose action runs the test command.
constexpr const char* kPanels =
    "[f]\ntype=form\n[p1]\ntype=panel\n[p2]\ntype=panel\n[b1]\ntype=button\naction=test*clicked*b1\n";

// An action string is split into commands at "//" and into arguments at "*". At the first command
// the engine does not know, that command and everything after it go to the host hook as one
// string. The engine commands after it are therefore never run here.
TEST_F(EngineTest, FirstUnknownCommandGoesToTheHostWithTheRest) {
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  // Trace: "visible*p1*0" hides p1. "go_main" is unknown, so "go_main//visible*p2*0" is handed
  // over whole and p2 stays shown.
  engine.RunAction("visible*p1*0//go_main//visible*p2*0");
  EXPECT_TRUE(Object("p1")->isHidden());
  EXPECT_FALSE(Object("p2")->isHidden());  // the host's now
  EXPECT_THAT(handedOver_, ElementsAre("go_main//visible*p2*0"));

  // Re-assembled command text: empty arguments do not come back.
  engine.RunAction("go_page**x//nil");
  // handedOver_ keeps every string the fixture's hook received, in order, so the earlier entry is
  // still first.
  EXPECT_THAT(handedOver_, ElementsAre("go_main//visible*p2*0", "go_page*x//nil"));
}

// A command whose work ends later holds the rest of its string: the rest runs
// when the command lets it go (once), at once when it lets go before returning,
// never when it drops it or the dispatcher is gone.
TEST_F(EngineTest, ACommandThatEndsLaterHoldsTheRestOfTheString) {
  // Resume callables kept by the "later" command, so the test decides when each held rest runs.
  std::vector<std::function<void()>> pending;
  // Registered on the fixture's command table before the build, so the engine made by BuildScreen
  // finds it through environment_.
  commands_.Register("later", [&pending](CommandCall& call) {
    // HoldRest gives a callable that resumes the dispatcher with the commands after this one. The
    // test expects only its first call to run them.
    std::function<void()> resume = call.HoldRest();
    // With "now" the rest is released before the command returns, which the test expects to run it
    // at once.
    if (call.a0 == "now") resume();
    // "drop" lets the callable be destroyed unused; every other case keeps it for a later call.
    if (call.a0 != "drop") pending.push_back(std::move(resume));
  });
  TSkStract& engine = BuildScreen("s.txt", kPanels);

  // Expected trace: "test*before" shows "before*", with the empty second argument leaving the
  // trailing "*". Then "later" holds "test*after//go_on", so nothing more runs and nothing reaches
  // the host yet.
  engine.RunAction("test*before//later//test*after//go_on");
  EXPECT_THAT(MessageTexts(), ElementsAre("before*"));
  EXPECT_THAT(handedOver_, IsEmpty());
  ASSERT_EQ(pending.size(), 1u);
  // The first resume runs the held rest: "after*" is shown and the unknown "go_on" goes to the
  // host.
  pending[0]();
  pending[0]();  // a second call runs nothing
  EXPECT_THAT(MessageTexts(), ElementsAre("before*", "after*"));
  EXPECT_THAT(handedOver_, ElementsAre("go_on"));

  // "now" resumes inside the command, so "at once*" appears before RunAction returns, although the
  // callable is also stored.
  engine.RunAction("later*now//test*at once");
  EXPECT_THAT(MessageTexts(), ElementsAre("before*", "after*", "at once*"));
  // The stored callable was already used inside the command, so calling it again adds nothing and
  // the count stays at three.
  pending.back()();
  EXPECT_EQ(MessageTexts().size(), 3u);

  // The dropped callable is never called, and the test expects "never*" not to appear.
  engine.RunAction("later*drop//test*never");
  EXPECT_EQ(MessageTexts().size(), 3u);

  // Held rests chain: the second "later" holds what follows it.
  pending.clear();
  // The first "later" holds "test*one//later//test*two". Resuming it shows "one*" and runs the
  // second "later", which stores its own callable holding "test*two".
  engine.RunAction("later//test*one//later//test*two");
  ASSERT_EQ(pending.size(), 1u);
  pending[0]();
  EXPECT_EQ(MessageTexts().back(), "one*");
  ASSERT_EQ(pending.size(), 2u);
  pending[1]();
  EXPECT_EQ(MessageTexts().back(), "two*");

  // The engine (and its dispatcher) is gone before the work ends.
  pending.clear();
  engine.RunAction("later//test*orphan");
  // Destroys every engine the fixture built, dispatcher included, while the callable is still
  // held.
  engines_.clear();
  ASSERT_EQ(pending.size(), 1u);
  // The test expects this resume to do nothing: the last message is still "two*", not "orphan*".
  pending[0]();
  EXPECT_EQ(MessageTexts().back(), "two*");
}

// Without a host hook, an unknown command is skipped and the commands after it still run, unlike
// the hand-over case.
TEST_F(EngineTest, WithoutHostHookUnknownCommandsAreSkipped) {
  TSkStract& engine = BuildScreen("s.txt", kPanels, /*withHostHook=*/false);
  // Trace: p1 is hidden, "go_main" is skipped, p2 is hidden. The test expects no message for
  // go_main or for tree_collapse.
  engine.RunAction("visible*p1*0//go_main//visible*p2*0//tree_collapse*t1");
  EXPECT_TRUE(Object("p1")->isHidden());
  EXPECT_TRUE(Object("p2")->isHidden());
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

// Flag arguments turn a state off only for values the engine reads as false. A missing or
// unrecognised argument gives true.
TEST_F(EngineTest, VisibleAndEnabledDefaultToTrue) {
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  // Every step acts on the same p1, so each expected state follows from the steps before it.
  // "maybe" reads as true after a hide, and "P1" finds p1 because names compare without case.
  const struct {
    std::string action;
    bool visible;
    bool enabled;
  } steps[] = {
      {"visible*p1*0", false, true},
      {"visible*p1", true, true},
      {"visible*p1*0//visible*p1*maybe", true, true},
      {"enabled*p1*false", true, false},
      {"enabled*P1*yes", true, true},
  };
  for (const auto& step : steps) {
    engine.RunAction(step.action);
    EXPECT_EQ(!Object("p1")->isHidden(), step.visible) << step.action;
    EXPECT_EQ(Object("p1")->isEnabled(), step.enabled) << step.action;
  }
}

// "nil" does nothing. A missing object gives a lookup message, and the action then goes on with
// the next command.
TEST_F(EngineTest, TestNilAndMissingObjects) {
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  // Trace: "a*b", nothing for nil, "only*", the GetControl miss prefixed with the file name and
  // "\r\n", then "after*".
  engine.RunAction("test*a*b//nil//test*only//visible*ghost*0//test*after");
  EXPECT_THAT(MessageTexts(),
              ElementsAre("a*b", "only*", "s.txt\r\nGetControl. Не найден контрол: ghost", "after*"));
  // The test command's message is recorded as plain, not as an error.
  EXPECT_EQ(platform_.Recorded().Messages().at(0).kind, MessageKind::Plain);
  EXPECT_THAT(handedOver_, IsEmpty());
}

// A non-integer where form_close wants a number ends the whole action with a conversion message,
// and the rest is not run.
TEST_F(EngineTest, BadNumberEndsTheRunningAction) {
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  // p1 is hidden first. "soon" then fails, so "visible*p2*0" never runs.
  engine.RunAction("visible*p1*0//form_close*soon//visible*p2*0");
  EXPECT_TRUE(Object("p1")->isHidden());
  EXPECT_FALSE(Object("p2")->isHidden());
  EXPECT_THAT(MessageTexts(), ElementsAre("'soon' is not a valid integer value"));
  // The window is still shown, so form_close did not act on the bad value.
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(EngineTest, ClicksCarryTheButtonsActionAndPosition) {
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\n"
                                  "[b1]\ntype=button\nleft=20\ntop=30\nheight=25\naction=show_here\n"
                                  "[b2]\ntype=button\naction=click_but*b1\n");
  std::vector<RHelpAction> records;
  // Replaces the fixture's hook so the whole record is kept, not only its Action.
  engine.Dispatcher().SetHostHook([&records](const RHelpAction& record) { records.push_back(record); });
  // b2's action "click_but*b1" clicks b1, whose action "show_here" reaches the host hook as a
  // record.
  Object("b2")->Click();
  ASSERT_EQ(records.size(), 1u);
  // X and Y are b1's top-left in global coordinates, and Height is b1's height of 25.
  const QPoint origin = Object("b1")->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(records[0].Action, "show_here");
  EXPECT_EQ(records[0].Height, 25);
  EXPECT_EQ(records[0].X, origin.x());
  EXPECT_EQ(records[0].Y, origin.y());
}

// An "open_file" argument is replaced, when its command runs, by a file chosen in a dialog. The
// filter comes from the bracketed extension in lower case, or is "*" when none is given.
TEST_F(EngineTest, FileDialogArgumentsAskWhenRun) {
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  // Only one answer is queued. The second dialog gets none and counts as cancelled.
  platform_.fileAnswers = {Cp("/home/u/Глава.htm")};
  engine.RunAction("test*open_file(.HTM)*x//test*open_file");
  EXPECT_THAT(platform_.AskedFilters(), ElementsAre("*.htm", "*"));
  // The cancelled dialog leaves an empty first argument, so the second test command shows only the
  // separator.
  EXPECT_THAT(MessageTexts(), ElementsAre("/home/u/Глава.htm*x", "*"));  // the second was cancelled
}

// run and help go to the platform shell with paths joined to the program folder. help without a
// topic uses the form's help_id.
TEST_F(EngineTest, RunAndHelpGoThroughTheShell) {
  TSkStract& engine = BuildScreen("s.txt", "[f]\ntype=form\nhelp_id=intro\n");
  // Trace: run opens tools\calc.sh with "-x", help uses topic "intro", "help_id*parts" adds no
  // shell call, and the last help asks for topic "faq".
  engine.RunAction("run*tools\\calc.sh*-x//help*manual.chm//help_id*parts//help*manual.chm*faq");
  // The program folder and the recorded shell calls are Windows-1251 text, so both are converted
  // to UTF-8 before they are compared.
  const std::string folder = Cp1251ToUtf8(dir_.Folder());
  std::vector<std::string> calls;
  for (const std::string& call : platform_.ShellCalls()) calls.push_back(Cp1251ToUtf8(call));
  EXPECT_THAT(calls, ElementsAre("open|" + folder + "tools\\calc.sh|-x",
                                 "help|" + folder + "manual.chm|intro", "help|" + folder + "manual.chm|faq"));
}

// The form's start action runs inside BuildScreen before the fixture sets the hook, so go_main has
// nowhere to go and is skipped while the rest runs.
TEST_F(EngineTest, StartActionRunsBeforeTheHostHookIsSet) {
  BuildScreen("s.txt", "[f]\ntype=form\naction=go_main//test*after*start\n");
  EXPECT_THAT(handedOver_, IsEmpty());
  EXPECT_THAT(MessageTexts(), ElementsAre("after*start"));  // the unknown command was dropped
}

// form_show builds the named file in a modal window with an engine of its own. Its start action
// runs there, and then the caller's action continues.
TEST_F(EngineTest, FormShowRunsAModalWindowWithItsOwnEngine) {
  WriteScreen("dialog.txt", "[d]\ntype=form\ncaption=Окно\naction=go_main//test*inside*dialog\n");
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  engine.RunAction("form_show*dialog.txt//test*after*modal");
  // Modal windows are recorded by their caption.
  EXPECT_THAT(platform_.ModalWindows(), ElementsAre("Окно"));
  // The dialog's engine has no host: "go_main" is dropped there, the rest runs.
  EXPECT_THAT(MessageTexts(), ElementsAre("inside*dialog", "after*modal"));
  EXPECT_THAT(handedOver_, IsEmpty());
  // Its temporary copy went with it.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    // rfind with position 0 is a starts-with test, so only files whose names begin with "QPK" are
    // compared.
    if (entry.path().filename().string().rfind("QPK", 0) != 0) continue;
    EXPECT_NE(test::ReadFile(entry.path().string()),
              Cp("[d]\ntype=form\ncaption=Окно\naction=go_main//test*inside*dialog\n"));
  }
}

// With a number, form_close sets the modal result and hides the window without an end request.
// Without a number it counts an end request instead.
TEST_F(EngineTest, FormCloseWithAndWithoutResult) {
  TSkStract& engine = BuildScreen("s.txt", kPanels);
  engine.RunAction("form_close*3");
  EXPECT_EQ(window_->modalResult, 3);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(platform_.EndRequests(), 0);
  // The window is shown again so the second close acts on a visible window.
  window_->show();
  engine.RunAction("form_close");
  EXPECT_EQ(platform_.EndRequests(), 1);
}

TEST_F(EngineTest, MenuShowTakesItsPositionFromTheNamedControl) {
  // Registers the pop menu kind in the fixture's registry before the screen is built.
  RegisterPopMenuKind(kinds_);
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\n[m]\ntype=pop_menu\ncaption=a\naction=nil\n"
                                  "[sb]\ntype=sp_button\nleft=40\ntop=60\nheight=22\n"
                                  "[b]\ntype=button\nleft=140\ntop=10\nheight=30\n");
  // Keeps only the points of the recorded popups, in order.
  const auto popups = [this] {
    std::vector<QPoint> points;
    for (const auto& popup : platform_.Popups()) points.push_back(popup.at);
    return points;
  };
  // The popup point is sb's global top-left moved down by sb's height of 22.
  engine.RunAction("menu_show*m*sb");
  const QPoint origin = Object("sb")->mapToGlobal(QPoint(0, 0));
  // The record gives position (100, 200) and height 10, so the popup is placed at (100, 210)
  // without a lookup.
  engine.Dispatcher().Dispatch({"menu_show*m*sb", 10, 100, 200});  // a clicked control's position wins
  // "B" finds button b without regard to case. The point is b's global position at its height of
  // 30.
  engine.RunAction("menu_show*m*B");                               // buttons are looked up first
  const QPoint button = Object("b")->mapToGlobal(QPoint(0, 30));
  EXPECT_THAT(MessageTexts(), IsEmpty()) << "a speed button is found without a message";
  // An unknown control gives a menu_show message, and the menu still pops up at (0, 0).
  engine.RunAction("menu_show*m*nothing");
  EXPECT_THAT(MessageTexts(), ElementsAre("menu_show. Не найден контрол nothing"));
  EXPECT_THAT(popups(),
              ElementsAre(QPoint(origin.x(), origin.y() + 22), QPoint(100, 210), button, QPoint(0, 0)));
  EXPECT_EQ(platform_.Popups().front().menu, "m");

  // An unknown menu gives a GetComponent miss and no popup, so the count stays at 4.
  engine.RunAction("menu_show*ghost");
  EXPECT_EQ(MessageTexts().back(), "s.txt\r\nGetComponent. Не найден контрол: ghost");
  EXPECT_EQ(platform_.Popups().size(), 4u);
}

}  // namespace
}  // namespace folio::test
