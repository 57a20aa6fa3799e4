// The HTML display of the page view: loading through the lookup, names, history,
// links, finding, selection and scrolling.

#include "objects/html_display.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextCursor>
#include <functional>
#include <gmock/gmock.h>
#include <utility>

#include "html_fixture.h"
#include "objects/missing_picture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using HtmlDisplayTest = HtmlTest;

// Collects just the file of each history entry, in the order Entries gives them (the newest first,
// as the history test shows), so a test can match names without titles or positions.
std::vector<std::string> HistoryFiles(const HtmlDisplay& display) {
  std::vector<std::string> files;
  for (const PageHistoryEntry& entry : display.History().Entries()) files.push_back(entry.file);
  return files;
}

// Both pages use the same relative picture name but sit in different folders, so each load must
// look the picture up against its own page's folder, and the second load must not reuse the image
// the first one drew.
TEST_F(HtmlDisplayTest, LoadsAWindows1251PageAndReadsItsPicturesFromThePagesFolder) {
  // The pictures exist only in the archive, and both pages name theirs "pics\red.png".
  OpenManual({{"pages\\ch1.htm", Page("Глава 1", "<p>Привет, мир</p><img src=\"pics\\red.png\">")},
              {"pages\\pics\\red.png", Png(Qt::red, 40, 30)},
              {"other\\page.htm", Page("Другая", "<img src=\"pics/red.png\">")},
              {"other\\pics\\red.png", Png(Qt::blue, 40, 30)}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());

  display.LoadFile("pages\\ch1.htm");
  EXPECT_EQ(display.Title(), Cp("Глава 1"));
  EXPECT_TRUE(display.toPlainText().contains(QStringLiteral("Привет, мир")));
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch1.htm"));
  QImage shown = display.viewport()->grab().toImage();
  // 40 × 30 = 1200 red pixels: the picture is drawn once at its own size, and nothing else on the
  // page is red.
  EXPECT_EQ(CountPixels(shown, Qt::red), 40 * 30);

  display.LoadFile("other\\page.htm");
  shown = display.viewport()->grab().toImage();
  EXPECT_EQ(CountPixels(shown, Qt::blue), 40 * 30) << "the new page's folder, not the cached picture";
  EXPECT_EQ(CountPixels(shown, Qt::red), 0);
}

// The meta tag asks for UTF-8, so the Cyrillic bytes must be decoded with it rather than with the
// Windows-1251 the other pages are written in.
TEST_F(HtmlDisplayTest, APageThatDeclaresItsCharsetIsDecodedWithIt) {
  // A loose file beside an empty archive.
  OpenManual({});
  dir_.Write("utf.htm",
             "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
             "<title>Ёлка</title></head><body>Ёлка в лесу</body></html>");
  auto view = ShownView();
  view->Display().LoadFile("utf.htm");
  EXPECT_EQ(view->Display().Title(), Cp("Ёлка"));
  EXPECT_TRUE(LightDisplay(view->Display()).toPlainText().contains(QStringLiteral("Ёлка в лесу")));
}

TEST_F(HtmlDisplayTest, AMissingPageFailsAndThePageShownStays) {
  OpenManual({{"pages\\ch1.htm", Page("Глава 1", "<p>Текст</p>")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("pages\\ch1.htm");

  // If LoadFile returns instead of throwing, FAIL records the failure and leaves the test; the
  // catch takes only HtmlLoadError, so any other exception still fails the test.
  try {
    display.LoadFile("pages\\nothing.htm#part");
    FAIL() << "a missing page must fail";
  } catch (const HtmlLoadError& error) {
    // The message names the page with forward slashes and without its "#part" anchor.
    EXPECT_EQ(std::string(error.what()), Cp("Не найден файл: ") + "pages/nothing.htm");
  }
  // A failed load changes nothing: the same file, title and single history entry as before the
  // attempt.
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch1.htm"));
  EXPECT_EQ(display.Title(), Cp("Глава 1"));
  EXPECT_EQ(display.History().Count(), 1);
}

// Stands in for a modal message box: it records the message and, like the box's
// own event loop, lets the page repaint and runs whatever the reader does meanwhile.
class ModalSink final : public MessageSink {
 public:
  // Order matters: record the text, repaint the page as a modal box's loop would, run the reader's
  // action once, then let pending events run, which is where later reports can arrive.
  void ShowMessage(MessageKind /*kind*/, std::string_view text) override {
    shown.emplace_back(text);
    if (view != nullptr) view->repaint();
    // std::exchange empties whileShown before calling it, so a message raised by the callback's
    // own load does not run the callback a second time.
    if (whileShown) std::exchange(whileShown, nullptr)();
    QApplication::processEvents();
  }
  QWidget* view = nullptr;
  std::function<void()> whileShown;
  std::vector<std::string> shown;
};

TEST_F(HtmlDisplayTest, MissingPicturesAreReportedOncePerNameAfterThePageIsLaidOutAndPainted) {
  // Three names missing, one of them named three times; the page's own picture is there.
  const std::string body =
      "<p>Text</p><img src=\"gone.png\"><img src=\"pics\\none.jpg\"><img src=\"ok.png\">"
      "<img src=\"gone.png\"><img src=\"GONE.png\">";
  OpenManual({{"pages\\p.htm", Page("P", body)},
              {"pages\\q.htm", Page("Q", "<img src=\"gone.png\"><img src=\"other.gif\">")},
              {"pages\\ok.png", Png(Qt::red, 20, 20)}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  ModalSink sink;
  display.SetMessageSink(&sink);

  display.LoadFile("pages\\p.htm");
  // Each repaint makes layout and painting ask for the pictures again; the reports must wait until
  // these calls are over.
  for (int i = 0; i < 3; ++i) display.viewport()->repaint();  // layout and painting ask again and again
  EXPECT_THAT(sink.shown, ::testing::IsEmpty()) << "nothing may be shown from inside layout or painting";
  EXPECT_EQ(CountPixels(display.viewport()->grab().toImage(), Qt::red), 20 * 20);

  // While the first box is up the reader opens another page that misses a name
  // already reported for the first one and a new one: each load reports its own.
  sink.view = display.viewport();
  sink.whileShown = [&display] { display.LoadFile("pages\\q.htm"); };
  // The deferred reports come out here, and the first box's callback loads q.htm while it is still
  // up.
  QApplication::processEvents();
  const auto missing = [this](std::string_view name) { return NotFoundMessage(Program(name)); };
  // Expected: gone.png once per load (twice in all), none.jpg and other.gif once each. Within
  // p.htm the second "gone.png" and "GONE.png" add no report, so names are matched regardless of
  // case.
  EXPECT_THAT(sink.shown,
              ::testing::UnorderedElementsAre(missing("pages\\gone.png"), missing("pages\\pics\\none.jpg"),
                                              missing("pages\\gone.png"), missing("pages\\other.gif")));
  ASSERT_FALSE(sink.shown.empty());
  EXPECT_THAT(sink.shown.front(), ::testing::Not(::testing::HasSubstr("\\")))
      << "names in the system's own form";

  sink.shown.clear();
  for (int i = 0; i < 3; ++i) display.viewport()->repaint();
  QApplication::processEvents();
  // Reports belong to a load, not to a paint: repainting the page already shown asks for nothing
  // new.
  EXPECT_THAT(sink.shown, ::testing::IsEmpty()) << "repainting the same page load reports nothing again";
  // The sink was declared after the view, so it is destroyed first; the display is given nullptr
  // before that happens.
  display.SetMessageSink(nullptr);
}

TEST_F(HtmlDisplayTest, AMissingPictureShowsASharpPlaceholderOfItsSizeOrAModestOne) {
  OpenManual({{"p.htm", Page("P",
                             "<img src=\"gone.png\" width=\"200\" height=\"100\"><br>"
                             "<img src=\"pics\\none.jpg\">")}});
  auto view = ShownView(400, 300);
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("p.htm");
  // Each frame is drawn one pixel wide all round at the place's own size: a
  // picture stretched to the place would blur or thicken it.
  const int frames = (2 * (200 + 100) - 4) + (2 * (2 * kMissingPictureSide) - 4);
  // A one-pixel frame of w × h has 2(w + h) − 4 pixels, each corner counted once: 200 × 100 gives
  // 596, and the square fallback gives 4 × kMissingPictureSide − 4.
  EXPECT_EQ(CountPixels(display.viewport()->grab().toImage(), QColor(kMissingPictureFrame)), frames);
  // The missing names come in page order, each as written in the page and joined to the page's
  // folder.
  EXPECT_EQ(display.MissingFiles(),
            (std::vector<std::string>{Program("gone.png"), Program("pics\\none.jpg")}));
}

TEST_F(HtmlDisplayTest, FullNamesResolveAgainstThePageShownBeforeThenTheProgramFolder) {
  OpenManual({{"pages\\ch1.htm", Page("1", "")},
              {"pages\\ch2.htm", Page("2", "")},
              {"pages\\ch3.htm", Page("3", "")},
              {"top.htm", Page("Top", "")},
              {"pics\\x.htm", Page("Root", "")},
              {"pages\\pics\\x.htm", Page("Nested", "")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());

  display.LoadFile("pages\\ch1.htm");
  display.LoadFile("pages\\ch2.htm");  // "pages\pages\ch2.htm" does not exist
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch2.htm"));

  // The bytes are those of the name as given; the full name prefers the page's folder.
  display.LoadFile("pics\\x.htm");
  EXPECT_EQ(display.Title(), "Root");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\pics\\x.htm"));

  // Names relative to the page shown are not names of the lookup...
  display.LoadFile("pages\\ch2.htm");
  EXPECT_THROW(display.LoadFile("ch3.htm"), HtmlLoadError);
  // ... but links are followed against the page's folder.
  display.ActivateLink("ch3.htm");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch3.htm"));
  display.ActivateLink("../top.htm");
  EXPECT_EQ(display.CurrentFile(), Program("top.htm"));
}

TEST_F(HtmlDisplayTest, HistoryKeepsTitlesAndPositionsAndDropsTheNewerPages) {
  OpenManual({{"a.htm", LongPage("A")},
              {"b.htm", LongPage("B")},
              {"c.htm", LongPage("C")},
              {"d.htm", LongPage("D")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  int changes = 0;
  // The counter replaces whatever handler was there; each new history entry and each step through
  // the history adds one.
  display.onHistoryChange = [&changes] { ++changes; };

  display.LoadFile("a.htm");
  display.SetVertPosition(100);
  display.LoadFile("b.htm");
  display.SetVertPosition(50);
  display.LoadFile("c.htm");
  EXPECT_EQ(changes, 3);
  // The newest entry comes first. Each entry keeps the title and the scroll position its page had
  // when it was left; c.htm is still shown, so its position is 0.
  EXPECT_THAT(display.History().Entries(), ElementsAre(PageHistoryEntry{Program("c.htm"), "C", 0},
                                                       PageHistoryEntry{Program("b.htm"), "B", 50},
                                                       PageHistoryEntry{Program("a.htm"), "A", 100}));

  // Index 2 is the oldest entry, a.htm, which comes back at the 100 saved for it.
  display.SetHistoryIndex(2);
  EXPECT_EQ(display.CurrentFile(), Program("a.htm"));
  EXPECT_EQ(display.Title(), "A");
  EXPECT_EQ(display.VertPosition(), 100) << "shown at its saved position";
  EXPECT_EQ(changes, 4);
  // 2 is the index already shown, and -1 and 3 fall outside the three entries 0 to 2, so none of
  // them moves the history or fires the handler.
  for (const int ignored : {2, -1, 3}) display.SetHistoryIndex(ignored);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(display.CurrentFile(), Program("a.htm"));

  // The same page again (with an anchor) moves within it and adds no entry.
  display.LoadFile("A.HTM#end");
  EXPECT_GT(display.VertPosition(), 100);
  EXPECT_EQ(changes, 4);

  display.SetVertPosition(70);
  // The load happens while the oldest entry is shown, so the newer b.htm and c.htm are dropped.
  // a.htm keeps the 70 it had when d.htm replaced it.
  display.LoadFile("d.htm");
  EXPECT_THAT(HistoryFiles(display), ElementsAre(Program("d.htm"), Program("a.htm")));
  EXPECT_EQ(display.History().Entries()[1].position, 70);
  EXPECT_EQ(changes, 5);
}

TEST_F(HtmlDisplayTest, DocumentsThatAreNotFilesAreNotInTheHistory) {
  OpenManual({{"a.htm", LongPage("A")}, {"b.htm", LongPage("B")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("a.htm");
  display.SetVertPosition(40);

  // Text shown directly takes the given base as its current file but adds no history entry.
  display.ShowText("<p>Just text</p>", "/base/");
  EXPECT_EQ(display.CurrentFile(), "/base/");
  EXPECT_EQ(display.History().Count(), 1);

  display.SetVertPosition(0);
  display.LoadFile("b.htm");
  EXPECT_EQ(display.History().Entries()[1].position, 40)
      << "the page keeps the position it had when the text came";
}

TEST_F(HtmlDisplayTest, LinksTheHandlerLeavesAreFollowedByTheDisplay) {
  OpenManual({{"pages\\ch1.htm", LongPage("1")},
              {"pages\\ch2.htm", LongPage("2")},
              {"pages\\pics\\photo.jpeg", Png(Qt::green, 20, 10)}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  // Errors go to the fixture's recording sink, so Messages() sees the report for the failed link
  // at the end of the test.
  display.SetMessageSink(&platform_.Recorded());
  std::vector<std::string> clicked;
  bool handled = false;
  // The handler sees every target first; returning false lets the display follow the link itself.
  display.onLinkClick = [&](const std::string& target) {
    clicked.push_back(target);
    return handled;
  };
  display.LoadFile("pages\\ch1.htm");

  // An anchor on the page shown only scrolls; the history keeps one entry.
  display.ActivateLink("#end");
  EXPECT_GT(display.VertPosition(), 0);
  EXPECT_EQ(display.History().Count(), 1);

  display.ActivateLink("ch2.htm#end");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch2.htm"));
  EXPECT_GT(display.VertPosition(), 0);
  EXPECT_EQ(display.History().Count(), 2);

  display.SetVertPosition(0);
  display.ActivateLink("CH2.HTM");  // the page shown: nothing to load, no anchor to move to
  EXPECT_EQ(display.History().Count(), 2);
  EXPECT_EQ(display.VertPosition(), 0);

  // A link to a file that is not a page is neither shown nor reported: the page stays, and the
  // only message at the end is for nothing.htm.
  display.ActivateLink("Manual.pdf");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch2.htm"));

  // A picture can be shown as a page and becomes a history entry. The current file keeps the
  // name's case as the link wrote it, even though the stored file is written in lower case.
  display.ActivateLink("pics\\Photo.JPEG");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\pics\\Photo.JPEG"));
  EXPECT_EQ(display.History().Count(), 3);
  EXPECT_EQ(CountPixels(display.viewport()->grab().toImage(), Qt::green), 20 * 10);

  handled = true;
  display.ActivateLink("ch1.htm");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\pics\\Photo.JPEG")) << "a handled link is not followed";

  handled = false;
  // The name is resolved against the folder of the picture now shown, so the error names
  // pages\pics\nothing.htm in its shown form.
  display.ActivateLink("nothing.htm");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], (RecordingMessageSink::Message{
                               MessageKind::Error,
                               Cp("Не найден файл: ") + ShownFileName(Program("pages\\pics\\nothing.htm"))}));
  // Each click reaches the handler exactly as written, including the one it handled and the one
  // that failed.
  EXPECT_THAT(clicked, ElementsAre("#end", "ch2.htm#end", "CH2.HTM", "Manual.pdf", "pics\\Photo.JPEG",
                                   "ch1.htm", "nothing.htm"));
}

// Sends a mouse event to the display's page area.
void SendMouse(HtmlDisplay& display, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  // The button that caused the event is always the left one; buttons is the state after the event,
  // so a release passes NoButton.
  QMouseEvent event(type, at, display.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(display.viewport(), &event);
}

// The cursor is put one character inside the first match, so its caret rectangle, and so the
// returned point, lies within the word rather than on its left edge.
QPoint PointOfText(HtmlDisplay& display, const QString& text) {
  const QTextCursor found = display.document()->find(text);
  QTextCursor inside(found);
  inside.setPosition(found.selectionStart() + 1);
  return display.cursorRect(inside).center();
}

TEST_F(HtmlDisplayTest, ClicksAndHoversReportTheTargetAsWrittenInThePage) {
  OpenManual({{"page.htm", Page("P",
                                "<p><a href=\"Глава 2.HTM#part\">first</a></p><p>plain words here</p>"
                                "<p><a href=\"pics\\Big%20One.JPG\">second</a></p>")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("page.htm");
  std::vector<std::string> clicked;
  std::vector<std::string> hovered;
  display.onLinkClick = [&clicked](const std::string& target) {
    clicked.push_back(target);
    return true;
  };
  display.onLinkHover = [&hovered](const std::string& target) { hovered.push_back(target); };

  // Each link is hovered, pressed and released, and then the pointer moves onto plain text, which
  // should report leaving the link.
  for (const QString& link : {QStringLiteral("first"), QStringLiteral("second")}) {
    const QPoint at = PointOfText(display, link);
    SendMouse(display, QEvent::MouseMove, at, Qt::NoButton);
    SendMouse(display, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(display, QEvent::MouseButtonRelease, at, Qt::NoButton);
    SendMouse(display, QEvent::MouseMove, PointOfText(display, QStringLiteral("words")), Qt::NoButton);
  }
  // Targets come back as the page wrote them: the case is kept, "%20" is not decoded, and the
  // backslash stays.
  EXPECT_THAT(clicked, ElementsAre(Cp("Глава 2.HTM#part"), "pics\\Big%20One.JPG"));
  // Moving from a link onto plain text reports an empty target, so there are four hovers for two
  // links.
  EXPECT_THAT(hovered, ElementsAre(Cp("Глава 2.HTM#part"), "", "pics\\Big%20One.JPG", ""));
}

TEST_F(HtmlDisplayTest, ScrollPositionsAreClampedToThePage) {
  OpenManual({{"long.htm", LongPage("L")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("long.htm");

  const ScrollInfo vertical = display.VertScroll();
  // One page step equals the height of the visible area.
  EXPECT_EQ(vertical.largeChange, display.viewport()->height());
  EXPECT_GT(vertical.maximum, 10 * vertical.largeChange);
  display.SetVertPosition(-10);
  EXPECT_EQ(display.VertPosition(), 0);
  display.SetVertPosition(vertical.maximum);
  // The largest position leaves one screen of page below it: if maximum were 5000 and the view 300
  // high, the position would stop at 4700.
  EXPECT_EQ(display.VertPosition(), vertical.maximum - vertical.largeChange);
  EXPECT_EQ(display.VertScroll().position, display.VertPosition());

  const ScrollInfo horizontal = display.HorzScroll();
  // A wrapped page has nothing to scroll sideways, so 50 is clamped back to 0.
  EXPECT_EQ(horizontal.maximum, display.viewport()->width()) << "a page that wraps is as wide as the view";
  display.SetHorzPosition(50);
  EXPECT_EQ(display.HorzPosition(), 0);
}

TEST_F(HtmlDisplayTest, SelectionFollowsNoSelectMode) {
  OpenManual({{"page.htm", Page("P", "<p>Один два три</p>")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("page.htm");

  // In "Один два три" positions 0–3 are "Один", 4 is the space, and 5–7 are "два".
  display.SetSelStart(5);
  display.SetSelLength(3);
  EXPECT_EQ(display.SelStart(), 5);
  EXPECT_EQ(display.SelLength(), 3);
  EXPECT_EQ(display.textCursor().selectedText(), QStringLiteral("два"));
  display.SetSelLength(1000);
  // characterCount includes the final paragraph separator: 12 letters and spaces give 13, so 1000
  // is clamped to 13 − 1 − 5 = 7, which is "два три".
  EXPECT_EQ(display.SelLength(), display.document()->characterCount() - 1 - 5) << "clamped to the end";

  // No-select mode drops the current selection and also stops SelectAllText from making a new one.
  display.SetNoSelect(true);
  EXPECT_EQ(display.SelLength(), 0) << "no-select mode drops the selection";
  display.SelectAllText();
  EXPECT_EQ(display.SelLength(), 0);
  display.SetNoSelect(false);
  display.SelectAllText();
  EXPECT_EQ(display.SelLength(), display.document()->characterCount() - 1);
}

TEST_F(HtmlDisplayTest, PrintedPagesFollowThePageSize) {
  OpenManual({{"long.htm", LongPage("L")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("long.htm");
  // A page a million units tall holds the whole document.
  EXPECT_EQ(display.PrintedPageCount(QSizeF(400, 1e6)), 1);
  const int tall = display.PrintedPageCount(QSizeF(400, 600));
  const int short_ = display.PrintedPageCount(QSizeF(400, 300));
  EXPECT_GT(tall, 2);
  // Halving the page height should roughly double the count; the −1 allows for a last page that
  // was only partly filled. For example, tall = 3 requires at least 5 short pages.
  EXPECT_GE(short_, 2 * tall - 1);
}

}  // namespace
}  // namespace folio::test
