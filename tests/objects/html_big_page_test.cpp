// Big pages in the page view: parsed in the background while the window keeps
// answering, seen by whatever runs after the load, and kept with their layout
// for stepping back and forward.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <gmock/gmock.h>

#include "html_fixture.h"
#include "objects/missing_picture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A page well above the background-parse size, its body given as UTF-8; "Last
// words" and the anchor "end" close it.
std::string BigPage(std::string_view title, std::string_view extra = {}) {
  std::string body(extra);
  for (int i = 0; body.size() < HtmlDisplay::kBackgroundParseBytes + 1000; ++i) {
    body += "<p>Line " + std::to_string(i) + " of the chapter</p>";
  }
  body += "<p><a name=\"end\"></a>Last words</p>";
  return Page(title, body);
}

class RecordingSink final : public MessageSink {
 public:
  void ShowMessage(MessageKind /*kind*/, std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

class HtmlBigPageTest : public HtmlTest {
 protected:
  // Runs the event loop until the display's pending load is on screen.
  static void RunUntilShown(HtmlDisplay& display) {
    QElapsedTimer waited;
    waited.start();
    while (display.LoadPending() && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(display.LoadPending());
    QApplication::processEvents();
  }
};

TEST_F(HtmlBigPageTest, ABigPageArrivesWithItsHistoryEntryAndTitleWhileTheWindowKeepsAnswering) {
  OpenManual({{"small.htm", LongPage("Small")}, {"big.htm", BigPage("Большая")}});
  auto view = ShownView();
  QLabel title;
  view->SetTitleLabel(&title);
  HtmlDisplay& display = LightDisplay(view->Display());
  int historyChanges = 0;
  const auto chained = display.onHistoryChange;
  display.onHistoryChange = [&] {
    ++historyChanges;
    chained();
  };
  view->LoadPage("small.htm");
  ASSERT_EQ(historyChanges, 1);

  view->LoadPage("big.htm");
  ASSERT_TRUE(display.LoadPending()) << "a big page is parsed in the background";
  EXPECT_EQ(historyChanges, 1) << "the entry comes with the page";
  EXPECT_EQ(title.text(), QStringLiteral("Small"));

  int ticks = 0;
  int ticksWhilePending = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    if (display.LoadPending()) ++ticksWhilePending;
  });
  tick.start(0);
  RunUntilShown(display);
  EXPECT_GT(ticksWhilePending, 0) << "the event loop ran while the page was parsed";

  EXPECT_EQ(historyChanges, 2);
  EXPECT_EQ(title.text(), QStringLiteral("Большая"));
  EXPECT_EQ(display.Title(), Cp("Большая"));
  EXPECT_EQ(display.CurrentFile(), Program("big.htm"));
  ASSERT_EQ(display.History().Count(), 2);
  EXPECT_EQ(display.History().Entries()[0].file, Program("big.htm"));
  EXPECT_TRUE(display.toPlainText().contains(QStringLiteral("Last words")));
  EXPECT_EQ(display.BackgroundParseCount(), 1);
  EXPECT_GT(view->Display().VertScroll().maximum, view->Display().Widget().height())
      << "the whole page is laid out";
}

TEST_F(HtmlBigPageTest, WhatRunsRightAfterTheLoadSeesTheBigPage) {
  OpenManual({{"small.htm", LongPage("Small")}, {"big.htm", BigPage("Big")}});
  TSkStract& engine = BuildScreen("[main]\ntype=form\n[view]\ntype=html\n");
  TSkHtml* view = engine.Find<TSkHtml>("view", ObjectKind::Html);
  ASSERT_NE(view, nullptr);
  FakeTree tree;
  view->SetLinkedTree(&tree);
  window_.resize(400, 300);
  window_.show();
  QApplication::processEvents();

  engine.RunAction(
      Cp("html_load*view*small.htm//html_load*view*big.htm#end//html_sel_all*view//html_copy*view"));
  EXPECT_THAT(QApplication::clipboard()->text().toStdString(), ::testing::HasSubstr("Last words"));
  HtmlDisplay& display = LightDisplay(view->Display());
  EXPECT_FALSE(display.LoadPending());
  EXPECT_GT(display.VertPosition(), 0) << "scrolled to the anchor";
  EXPECT_THAT(tree.selected, ElementsAre("small.htm", "big.htm#end"));  // as the command names it

  // A step back to a big page that is no longer kept: the tree follows at once,
  // and the next command waits for the page.
  display.SetKeptPageCharacters(0);
  engine.RunAction(Cp("html_load*view*small.htm"));
  engine.RunAction(Cp("html_back*view//html_sel_all*view//html_copy*view"));
  EXPECT_THAT(QApplication::clipboard()->text().toStdString(), ::testing::HasSubstr("Last words"));
  EXPECT_EQ(tree.selected.back(), "big.htm");
  EXPECT_EQ(display.History().Index(), 1);
  EXPECT_EQ(display.BackgroundParseCount(), 2);
}

TEST_F(HtmlBigPageTest, BackAndForwardShowTheKeptPageAtItsPositionWithoutParsingItAgain) {
  OpenManual({{"small.htm", LongPage("Small")}, {"big.htm", BigPage("Big")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  view->LoadPage("big.htm");
  RunUntilShown(display);
  display.SetVertPosition(display.VertScroll().maximum / 2);
  const int position = display.VertPosition();
  ASSERT_GT(position, 0);
  const int textAtTop = display.cursorForPosition(QPoint(20, 20)).position();
  view->LoadPage("small.htm");

  for (int round = 0; round < 3; ++round) {
    display.SetHistoryIndex(1);
    EXPECT_FALSE(display.LoadPending()) << "a kept page is shown at once";
    EXPECT_EQ(display.CurrentFile(), Program("big.htm"));
    EXPECT_EQ(display.Title(), "Big");
    EXPECT_EQ(display.VertPosition(), position);
    EXPECT_EQ(display.cursorForPosition(QPoint(20, 20)).position(), textAtTop);
    // The rest of the page is laid out in slices after it is shown; the
    // reader's place does not move meanwhile.
    QElapsedTimer slices;
    slices.start();
    while (slices.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(display.VertPosition(), position);
    display.SetHistoryIndex(0);
    EXPECT_EQ(display.Title(), "Small");
  }
  // Opening it again by name and reloading it reuse the layout as well.
  view->LoadPage("big.htm#end");
  EXPECT_FALSE(display.LoadPending());
  EXPECT_GT(display.VertPosition(), position);
  EXPECT_EQ(display.BackgroundParseCount(), 1);
  EXPECT_THAT(display.History().Entries()[0].file, Program("big.htm"));
  EXPECT_EQ(display.History().Count(), 3);
}

TEST_F(HtmlBigPageTest, KeptPagesAreBoundedByTheirCharactersOldestFirst) {
  OpenManual({{"one.htm", BigPage("One")}, {"two.htm", BigPage("Two")}, {"three.htm", BigPage("Three")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  for (const char* page : {"one.htm", "two.htm"}) {
    view->LoadPage(page);
    RunUntilShown(display);
  }
  ASSERT_EQ(display.KeptPageCount(), 2);
  // Room for two pages: the third one pushes out the oldest.
  const int bound = display.KeptCharacters() + display.KeptCharacters() / 4;
  display.SetKeptPageCharacters(bound);
  view->LoadPage("three.htm");
  RunUntilShown(display);
  EXPECT_EQ(display.KeptPageCount(), 2);
  EXPECT_LE(display.KeptCharacters(), bound);

  display.SetHistoryIndex(1);  // two.htm is kept
  EXPECT_FALSE(display.LoadPending());
  EXPECT_EQ(display.Title(), "Two");
  display.SetHistoryIndex(2);  // one.htm was dropped
  EXPECT_TRUE(display.LoadPending());
  RunUntilShown(display);
  EXPECT_EQ(display.Title(), "One");
  EXPECT_EQ(display.BackgroundParseCount(), 4);
  EXPECT_EQ(display.KeptPageCount(), 2);

  // A page bigger than the whole bound is not kept, but stays on screen.
  display.SetKeptPageCharacters(10);
  view->LoadPage("three.htm");
  RunUntilShown(display);
  EXPECT_EQ(display.KeptPageCount(), 0);
  EXPECT_EQ(display.Title(), "Three");
  EXPECT_TRUE(display.toPlainText().contains(QStringLiteral("Last words")));
}

TEST_F(HtmlBigPageTest, PrintingAndScreenshotsSeeTheBigPageBeingLoaded) {
  OpenManual({{"small.htm", LongPage("Small")}, {"big.htm", BigPage("Big")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.SetKeptPageCharacters(0);
  view->LoadPage("small.htm");

  // Printing right after the load prints the big page, not the page it replaces.
  view->LoadPage("big.htm");
  ASSERT_TRUE(display.LoadPending());
  const PrintSource printed = view->Display().DocumentForPrinting();
  EXPECT_FALSE(display.LoadPending());
  EXPECT_THAT(printed.document.toPlainText().toStdString(), ::testing::HasSubstr("Last words"));

  // A picture of the window (the viewer's screenshot) waits for every view in it.
  view->LoadPage("small.htm");
  view->LoadPage("big.htm");
  ASSERT_TRUE(display.LoadPending());
  FinishPendingPageLoads(*view);
  EXPECT_FALSE(display.LoadPending());
  EXPECT_EQ(display.CurrentFile(), Program("big.htm"));
  EXPECT_EQ(display.Title(), "Big");
}

TEST_F(HtmlBigPageTest, MissingPicturesOfABigPageAreReportedOnceEachAfterItShows) {
  OpenManual({{"big.htm", BigPage("Big",
                                  "<img src=\"gone.png\"><img src=\"none.jpg\"><img src=\"GONE.png\">"
                                  "<img src=\"ok.png\">")},
              {"ok.png", Png(Qt::red, 20, 20)},
              {"small.htm", LongPage("Small")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  RecordingSink sink;
  display.SetMessageSink(&sink);

  view->LoadPage("big.htm");
  ASSERT_TRUE(display.LoadPending());
  QApplication::processEvents();
  RunUntilShown(display);
  for (int i = 0; i < 3; ++i) display.viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(CountPixels(display.viewport()->grab().toImage(), Qt::red), 20 * 20);
  EXPECT_THAT(sink.shown, UnorderedElementsAre(NotFoundMessage(Program("gone.png")),
                                               NotFoundMessage(Program("none.jpg"))));

  // The kept page keeps the placeholders its pictures were given: showing it
  // again asks for nothing and notes nothing (the names were noted for this run).
  sink.shown.clear();
  view->LoadPage("big.htm");
  for (int i = 0; i < 3; ++i) display.viewport()->repaint();
  QApplication::processEvents();
  EXPECT_THAT(sink.shown, ::testing::IsEmpty());
  EXPECT_GT(CountPixels(display.viewport()->grab().toImage(), QColor(kMissingPictureFrame)), 0);
  // Its context menu's list of missing files is the page's all the same, after
  // opening it by name and after stepping back and forward to it.
  const auto missingOfBig = ElementsAre(Program("gone.png"), Program("none.jpg"));
  EXPECT_THAT(display.MissingFiles(), missingOfBig);
  view->LoadPage("small.htm");
  EXPECT_THAT(display.MissingFiles(), ::testing::IsEmpty());
  ASSERT_EQ(display.History().Count(), 2);
  display.SetHistoryIndex(1);  // back
  EXPECT_FALSE(display.LoadPending());
  EXPECT_EQ(display.CurrentFile(), Program("big.htm"));
  EXPECT_THAT(display.MissingFiles(), missingOfBig);
  display.SetHistoryIndex(0);  // forward
  EXPECT_THAT(display.MissingFiles(), ::testing::IsEmpty());
  display.SetHistoryIndex(1);
  EXPECT_THAT(display.MissingFiles(), missingOfBig);
  EXPECT_THAT(sink.shown, ::testing::IsEmpty());
  display.SetMessageSink(nullptr);
}

}  // namespace
}  // namespace folio::test
