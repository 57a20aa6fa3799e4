// The enlarged picture window: caption file, sizing rule, full screen, printing,
// Esc, and opening it from a picture link of a page view.

#include "print/view_pic.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <gmock/gmock.h>

#include "objects/html_fixture.h"
#include "objects/sk_html.h"
#include "objects/standard_kinds.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;

// These are the full-screen button's tooltips. kFullScreenHint shows while the window is windowed,
// and kWindowHint while it is full screen.
const QString kFullScreenHint = QString::fromUtf8("Развернуть на весь экран");
const QString kWindowHint = QString::fromUtf8("Свернуть в окно");

class PictureWindowTest : public HtmlTest {
 protected:
  // Archive messages go into the platform's message list, and the picture window is installed into
  // the environment before any test opens it.
  void SetUp() override {
    SetArchiveMessageSink(&platform_.Messages());
    InstallPictureWindow(environment_);
  }
  // The base teardown runs before the sink is cleared, so messages raised while closing still
  // reach the platform's list.
  void TearDown() override {
    HtmlTest::TearDown();
    SetArchiveMessageSink(nullptr);
  }

  // Opens the window on `file` of the page `base`, lets `look` see it while it is
  // modal, and returns its caption.
  std::string Open(std::string_view base, std::string_view file,
                   const std::function<void(TfrmViewPic&)>& look) {
    // The hook runs for every modal window, so the cast skips windows the picture window opens
    // itself. Showing the window and processing events lets its size and scroll bars settle before
    // look inspects it.
    platform_.onModal = [&look](QWidget& window) {
      auto* shown = qobject_cast<TfrmViewPic*>(&window);
      if (shown == nullptr) return;  // a window it opened (the print preview)
      shown->show();
      QApplication::processEvents();
      look(*shown);
    };
    ShowEnlargedPicture(environment_, base, file);
    // The hook is cleared because it captures look by reference, and look does not outlive this
    // call.
    platform_.onModal = nullptr;
    // An empty caption means no modal window was recorded. Otherwise the caption of the last one
    // is returned.
    return platform_.ModalWindows().empty() ? std::string() : platform_.ModalWindows().back();
  }

  QSize WorkArea() const { return QGuiApplication::primaryScreen()->availableGeometry().size(); }
};

// Both sizes must open windowed and not on top, at least 250 by 200, with neither scroll bar
// shown. Every picture pixel must be drawn: a 60 by 40 picture gives 2400 blue pixels.
TEST_F(PictureWindowTest, APictureThatFitsShowsWholeWithoutScrollBars) {
  const QSize work = WorkArea();
  const struct {
    const char* what;
    QSize picture;
  } cases[] = {
      {"smaller than the window at creation", {60, 40}},
      {"larger than the window, smaller than the screen", {work.width() / 2, work.height() / 2}},
  };
  for (const auto& c : cases) {
    // Each case opens a fresh manual with the picture under pages\pics. The page lives in pages,
    // so the relative pics\board.png resolves beside it.
    OpenManual({{"pages\\pics\\board.png", Png(Qt::blue, c.picture.width(), c.picture.height())}});
    Open(Program("pages\\ch1.htm"), "pics\\board.png", [&](TfrmViewPic& window) {
      EXPECT_FALSE(window.FullScreen()) << c.what;
      EXPECT_FALSE(window.StaysOnTop()) << c.what;
      EXPECT_EQ(window.PicturePath(), Program("pages\\pics\\board.png")) << c.what;
      EXPECT_GE(window.width(), 250) << c.what;
      EXPECT_GE(window.height(), 200) << c.what;
      EXPECT_FALSE(window.View().HorzBar().isVisible()) << c.what;
      EXPECT_FALSE(window.View().VertBar().isVisible()) << c.what;
      EXPECT_EQ(CountPixels(LightDisplay(window.View().Display()).viewport()->grab().toImage(), Qt::blue),
                c.picture.width() * c.picture.height())
          << c.what;
      EXPECT_EQ(window.FullScreenButton().toolTip(), kFullScreenHint);
    });
    // The archive is closed so the next case's OpenManual starts from nothing.
    CloseArchive();
  }
}

// A picture exactly as wide as the work area opens full screen, on top and maximized. Each button
// click toggles between that and a visible normal window, swapping the tooltip and the skin
// property between ButtonRes and ButtonMax.
TEST_F(PictureWindowTest, APictureWiderThanTheScreenOpensFullScreenAndToggles) {
  OpenManual({{"pics\\wide.png", Png(Qt::red, WorkArea().width(), 50)}});
  Open("", "pics\\wide.png", [](TfrmViewPic& window) {
    EXPECT_TRUE(window.FullScreen());
    EXPECT_TRUE(window.StaysOnTop());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.FullScreenButton().toolTip(), kWindowHint);
    EXPECT_EQ(window.FullScreenButton().property("skin").toString(), "ButtonRes");
    window.FullScreenButton().click();
    EXPECT_FALSE(window.FullScreen());
    EXPECT_FALSE(window.StaysOnTop());
    EXPECT_FALSE(window.isMaximized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.FullScreenButton().toolTip(), kFullScreenHint);
    EXPECT_EQ(window.FullScreenButton().property("skin").toString(), "ButtonMax");
    window.FullScreenButton().click();
    EXPECT_TRUE(window.FullScreen());
  });
}

// The picture is one pixel wider than the work area, so it opens full screen and on top. The
// Ctrl+P action is found by searching the window's actions for that shortcut.
TEST_F(PictureWindowTest, PrintingFromTheButtonDropsOnTopCtrlPKeepsIt) {
  OpenManual({{"pics\\wide.png", Png(Qt::red, WorkArea().width() + 1, 50)}});
  Open("", "pics\\wide.png", [](TfrmViewPic& window) {
    // Ctrl+P is the window's print shortcut.
    QAction* ctrlP = nullptr;
    for (QAction* action : window.actions()) {
      if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P)) ctrlP = action;
    }
    ASSERT_NE(ctrlP, nullptr);
    ctrlP->trigger();
    EXPECT_TRUE(window.StaysOnTop());
    window.PrintButton().click();
    EXPECT_FALSE(window.StaysOnTop());
  });
  // Both went to the print preview of the picture.
  EXPECT_THAT(platform_.ModalWindows(),
              ElementsAre("Увеличенное изображение", "Предварительный просмотр", "Предварительный просмотр"));
}

// The caption comes from the .cap file with the picture's stem. Only the first line of a.cap is
// used, while b with no .cap and c with an empty one get the default caption.
TEST_F(PictureWindowTest, CaptionComesFromTheFirstLineOfTheCaptionFile) {
  OpenManual({{"pics\\a.png", Png(Qt::red, 10, 10)},
              {"pics\\a.cap", Cp("Плата питания, вид сверху\r\nвторая строка\r\n")},
              {"pics\\b.png", Png(Qt::red, 10, 10)},
              {"pics\\c.png", Png(Qt::red, 10, 10)},
              {"pics\\c.cap", ""}});
  const auto nothing = [](TfrmViewPic&) {};
  EXPECT_EQ(Open(Program("page.htm"), "pics\\a.png", nothing), "Плата питания, вид сверху");
  EXPECT_EQ(Open(Program("page.htm"), "pics\\b.png", nothing), "Увеличенное изображение");
  EXPECT_EQ(Open(Program("page.htm"), "pics\\c.png", nothing), "Увеличенное изображение");
}

TEST_F(PictureWindowTest, EscAndTheCloseButtonCloseIt) {
  OpenManual({{"pics\\a.png", Png(Qt::red, 10, 10)}});
  Open("", "pics\\a.png", [](TfrmViewPic& window) {
    // HandleKey reports Esc as handled and hides the window. It is shown again so the close button
    // can be checked on a visible window.
    EXPECT_TRUE(window.HandleKey(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(window.isVisible());
    window.show();
    window.CloseButton().click();
    EXPECT_FALSE(window.isVisible());
  });
}

// The link is relative to pages\ch1.htm, so ../pics/a.png reaches pics\a.png. Its caption comes
// from a.cap, and the page view keeps its own file rather than navigating to the picture.
TEST_F(PictureWindowTest, APictureLinkOfAPageViewOpensTheWindow) {
  OpenManual({{"pages\\ch1.htm", Page("1", "<a href=\"../pics/a.png\">a</a>")},
              {"pics\\a.png", Png(Qt::red, 10, 10)},
              {"pics\\a.cap", Cp("Рисунок А")}});
  TSkStract& engine = BuildScreen("[main]\ntype=form\n[view]\ntype=html\nload=pages\\ch1.htm\n");
  auto* view = engine.Find<TSkHtml>("view", ObjectKind::Html);
  ASSERT_NE(view, nullptr);
  view->Display().ActivateLink("../pics/a.png");
  EXPECT_THAT(platform_.ModalWindows(), ElementsAre("Рисунок А"));
  EXPECT_EQ(view->Display().CurrentFile(), Program("pages\\ch1.htm")) << "the page stays";
}

}  // namespace
}  // namespace folio::test
