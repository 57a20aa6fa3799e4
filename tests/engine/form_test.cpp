// The skinned window: form keys, hot keys, Esc and the restart key.

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <cstdlib>
#include <gmock/gmock.h>

#include "core/describe/hot_key_table.h"
#include "engine/splash_window.h"
#include "engine_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;

// Each form key sets the window or the engine: caption, size, position saving, registry path, help
// topic, moving, Esc closing and a fixed size for a dialog.
TEST_F(EngineTest, FormKeysSetTheWindow) {
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\ncaption=Руководство\nwidth=500\nheight=300\n"
                                  "save_pos=1\nhelp_id=start\nreg_dat=Software\\Folio\nmoving=1\n"
                                  "dialog=1\nbut_max=bMax*bNormal\n");
  EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("Руководство"));
  EXPECT_EQ(window_->size(), QSize(500, 300));
  EXPECT_TRUE(engine.Settings().KeepsPosition());
  EXPECT_EQ(engine.Form().HelpTopic(), "start");
  EXPECT_EQ(engine.Settings().RegistryPath(), "Software\\Folio");
  EXPECT_TRUE(window_->moving);
  EXPECT_TRUE(window_->escClose);  // dialogs close on Esc
  EXPECT_FALSE(window_->Sizeable());
  // The two "*"-separated names of but_max are each stored as a ";"-terminated list: the first for
  // maximised buttons, the second for normal ones.
  EXPECT_EQ(window_->maxButtons, "bMax;");
  EXPECT_EQ(window_->normalButtons, "bNormal;");
}

// Each case builds its own window and engine on the stack and checks where show places it in the
// primary screen's available area.
TEST_F(EngineTest, WindowsAreCentredAndKeptWithinTheScreenAsTheyAreFirstShown) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Larger than the area in both directions, so the window must be shrunk as well as centred.
  const std::string huge = "width=" + std::to_string(area.width() + 500) +
                           "\nheight=" + std::to_string(area.height() + 400) + "\n";
  const struct {
    std::string keys;
    bool centred;
    QPoint at;  // where a window with a given position stays, when not centred
  } cases[] = {
      {"width=300\nheight=200\n", true, {}},
      {huge, true, {}},
      {"left=5000\ntop=-300\nwidth=300\nheight=200\n", false, {}},  // pulled back onto the screen
      {"left=10\ntop=20\nwidth=300\nheight=200\n", false, QPoint(10, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteScreen("w.txt", "[f]\ntype=form\n" + c.keys);
    TfrmFORM window(environment_);
    TSkStract engine(window, "w.txt");
    engine.Build();
    window.show();
    const QRect shown = window.geometry();
    EXPECT_TRUE(area.contains(shown)) << "within the available area";
    // The bottom edge must stay at least 32 pixels inside the area's bottom.
    EXPECT_LE(shown.bottom() + 32, area.bottom() + 1) << "room for the title bar";
    if (c.centred) {
      EXPECT_LE(std::abs(shown.center().x() - area.center().x()), 2);
      // Allows the vertical centre to sit from 34 pixels above the area's centre to 2 below it: 16
      // is added, then 18 is allowed either side.
      EXPECT_LE(std::abs(shown.center().y() - area.center().y() + 16), 18);
    } else if (!c.at.isNull()) {
      EXPECT_EQ(shown.topLeft(), c.at) << "a position that fits is kept";
    }
  }
}

// A stored position that fits the screen comes back exactly, also near the bottom
// edge: the window does not creep up on every restart.
TEST_F(EngineTest, AStoredPositionThatFitsIsRestoredExactly) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect cases[] = {
      {area.left() + 40, area.top() + 80, 500, area.height() - 100},  // 20 px above the bottom edge
      {area.left() + 10, area.top() + 30, 400, area.height() - 34},   // 4 px above it
  };
  for (const QRect& stored : cases) {
    // The stored text is top, left, width and height separated by ";", with a trailing 0. It is
    // written under pos_frmFORM in the path that reg_dat names.
    const std::string text = std::to_string(stored.y()) + ";" + std::to_string(stored.x()) + ";" +
                             std::to_string(stored.width()) + ";" + std::to_string(stored.height()) + ";0";
    SCOPED_TRACE(text);
    platform_.RecordedSettings().Write("Software\\Folio\\Pos", "pos_frmFORM", text);
    WriteScreen("w.txt", "[f]\ntype=form\nsave_pos=1\nreg_dat=Software\\Folio\\Pos\n");
    TfrmFORM window(environment_);
    TSkStract engine(window, "w.txt");
    engine.Build();
    window.show();
    // The restored geometry must equal the stored rectangle with no adjustment.
    EXPECT_EQ(window.geometry(), stored);
  }
  // Restoring a stored position must produce no message.
  EXPECT_THAT(MessageTexts(), ::testing::IsEmpty());
}

// Each engine gets a notebook page, and its hot keys are tagged with that page. A key fires only
// while its page is showing.
TEST_F(EngineTest, HotKeysWorkOnTheirOwnPage) {
  BuildScreen("a.txt", "[fa]\ntype=form\n[keys]\ntype=hot_key\nk=F5*test*page*a\n");
  BuildScreen("b.txt", "[fb]\ntype=form\n[keys]\ntype=hot_key\nk=F5*test*page*b\nq=Ctrl+O*test*open*b\n");
  // Three keys in all: a's F5, then b's F5 and Ctrl+O. Entries 0 and 1 are the two F5 keys on
  // pages 0 and 1.
  ASSERT_EQ(window_->hotKeys.Count(), 3);
  EXPECT_EQ(window_->hotKeys.Page(0), 0);
  EXPECT_EQ(window_->hotKeys.Page(1), 1);

  // b was built last and so is the showing page, so F5 runs "page*b".
  window_->HandleKey(Qt::Key_F5, Qt::NoModifier);  // page b is showing
  engines_[0]->Activate();
  window_->HandleKey(Qt::Key_F5, Qt::NoModifier);
  // After a is activated, F5 ran "page*a", and Ctrl+O, tagged with page 1, is ignored.
  window_->HandleKey(Qt::Key_O, Qt::ControlModifier);  // b's key does not work on page a
  EXPECT_THAT(MessageTexts(), ElementsAre("page*b", "page*a"));
}

TEST_F(EngineTest, HotKeyMadeBeforeTheNotebookWorksEverywhere) {
  TfrmFORM window(environment_);
  // With no notebook the key gets page -1. The text before the first "*" is the shortcut, and the
  // rest is kept whole as the action.
  window.AddHotKey("Shift+F2*test*any*page");
  EXPECT_EQ(window.hotKeys.Page(0), -1);
  EXPECT_EQ(window.hotKeys.ShortcutAt(0), ShortcutFromText("Shift+F2"));
  EXPECT_EQ(window.hotKeys.Action(0), "test*any*page");
}

// Esc hides the window only when escClose is set. Ctrl+Alt+Q asks the platform for a restart, and
// only with exactly those modifiers.
TEST_F(EngineTest, EscClosesOnlyWhenAskedAndCtrlAltQRestarts) {
  BuildScreen("s.txt", "[f]\ntype=form\n");
  window_->HandleKey(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(window_->isVisible());
  window_->escClose = true;
  window_->HandleKey(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(window_->isVisible());

  window_->HandleKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(platform_.Restarts(), 0);  // exactly Ctrl and Alt
  window_->HandleKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(platform_.Restarts(), 1);
}

// but_max names a restore button and a max button. ShowMaxButtons(true) shows the first and hides
// the second, and false does the reverse.
TEST_F(EngineTest, MaximisedStateButtonsFollowTheWindow) {
  TSkStract& engine = BuildScreen("s.txt",
                                  "[f]\ntype=form\nbut_max=bRestore*bMax\n"
                                  "[bRestore]\ntype=sp_button\n[bMax]\ntype=sp_button\n");
  EXPECT_TRUE(Object("bRestore")->isHidden());
  EXPECT_FALSE(Object("bMax")->isHidden());
  engine.ShowMaxButtons(true);
  EXPECT_FALSE(Object("bRestore")->isHidden());
  EXPECT_TRUE(Object("bMax")->isHidden());
  // An extra name that matches no object is skipped without a message.
  window_->maxButtons += "notAButton;";
  engine.ShowMaxButtons(false);
  EXPECT_TRUE(Object("bRestore")->isHidden());
  EXPECT_TRUE(platform_.Recorded().Messages().empty());  // names not found pass silently
}

// skin loads the named style sheet onto the window and sets its "skin" property from the second
// part.
TEST_F(EngineTest, FormSkinLoadsOncePerEngine) {
  dir_.Write("main.qss", "QWidget { color: #123456; }");
  TSkStract& engine = BuildScreen("s.txt", "[f]\ntype=form\nskin=main.qss*frame\n[b]\ntype=button\n");
  EXPECT_EQ(window_->styleSheet(), "QWidget { color: #123456; }");
  EXPECT_EQ(window_->property("skin").toString(), "frame");
  // The same file named in upper case is refused, and the link list keeps one entry.
  EXPECT_FALSE(engine.Skins().AddSkin(dir_.Folder() + "MAIN.QSS"));  // the same file again
  EXPECT_EQ(engine.Skins().Links().size(), 1u);
}

}  // namespace
}  // namespace folio::test

namespace folio::test {
namespace {

TEST_F(EngineTest, SplashShowsItsBarAndStaysOnlyWhenAsked) {
  QImage logo(120, 80, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  // A 120 x 80 image saved in the program folder for the splash key to load. The splash window
  // takes its size.
  ASSERT_TRUE(logo.save(QString::fromStdString(dir_.Native() + "/logo.bmp"), "BMP"));

  // splash reads the image, the step 5, then the bar's left, top, width and height.
  // splash_close_auto=0 keeps the window after the build.
  TSkStract& kept = BuildScreen("s.txt",
                                "[f]\ntype=form\nsplash=logo.bmp*5*10*20*100*12\nsplash_close_auto=0\n"
                                "[a]\ntype=button\n[b]\ntype=button\n");
  ASSERT_NE(kept.Splash().Window(), nullptr);
  EXPECT_EQ(kept.Splash().Window()->size(), QSize(120, 80));
  QProgressBar* bar = kept.Splash().Window()->Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(10, 20, 100, 12));
  EXPECT_EQ(bar->value(), bar->maximum());  // left full after the build
  kept.Splash().StepProgress();
  // Stepping a full bar wraps it round to the step value 5.
  EXPECT_EQ(bar->value(), 5);  // past 100 it starts again at the step

  // Without splash_close_auto=0 the splash window is gone once the build ends, and no message is
  // left.
  TSkStract& closed = BuildScreen("t.txt", "[g]\ntype=form\nsplash=logo.bmp*5\n[c]\ntype=button\n");
  EXPECT_EQ(closed.Splash().Window(), nullptr);
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

TEST_F(EngineTest, SplashBarStopsReadingAtTheFirstBadNumber) {
  QImage logo(60, 40, QImage::Format_RGB32);
  logo.fill(Qt::white);
  ASSERT_TRUE(logo.save(QString::fromStdString(dir_.Native() + "/logo.bmp"), "BMP"));
  TSkStract& engine =
      BuildScreen("s.txt", "[f]\ntype=form\nsplash=logo.bmp*2*7*x*50*9\nsplash_close_auto=0\n");
  ASSERT_NE(engine.Splash().Window(), nullptr);
  const QRect bar = engine.Splash().Window()->Bar()->geometry();
  EXPECT_EQ(bar.x(), 7);
  EXPECT_NE(bar.width(), 50);  // skipped with everything after the bad number
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

}  // namespace
}  // namespace folio::test

namespace folio::test {
namespace {

// Every F5 press sent to the focused button reaches the window's hot key, also after an unrelated
// Control press. Three F5 presses must give three messages.
TEST_F(EngineTest, HotKeysReachTheWindowFromItsFocusedControlEveryTime) {
  BuildScreen("s.txt", "[f]\ntype=form\n[keys]\ntype=hot_key\nk=F5*test*hot\n[b]\ntype=button\n");
  QApplication::setActiveWindow(window_.get());
  Object("b")->setFocus();
  // Falls back to the window when no widget took focus, so the events still have a receiver.
  QWidget* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window_.get();
  const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F5, Qt::Key_Control, Qt::Key_F5};
  for (const Qt::Key key : keys) {
    // Events made one after another on the stack, as the event loop makes them.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
  }
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(3, "hot*"));
}

}  // namespace
}  // namespace folio::test
