// The page view: skinned scroll bars, drag scrolling, the linked contents tree,
// link clicks, the title label, keys and the inspector's description.

#include "objects/sk_html.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <filesystem>
#include <gmock/gmock.h>

#include "html_fixture.h"
#include "objects/sk_label.h"
#include "platform/qt_text.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs a test with the process's current folder elsewhere, restoring it after.
class CurrentFolderScope {
 public:
  explicit CurrentFolderScope(const std::string& folder) { std::filesystem::current_path(folder); }
  // Restores in the destructor, so the folder comes back even when an ASSERT leaves the test
  // early.
  ~CurrentFolderScope() { std::filesystem::current_path(saved_); }
  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

 private:
  // Initialised before the constructor body changes the folder, so it holds the folder that was
  // current before.
  std::filesystem::path saved_ = std::filesystem::current_path();
};

using HtmlViewTest = HtmlTest;

TEST_F(HtmlViewTest, TheHorizontalBarShowsOnlyWhenThePageIsWiderThanTheDisplay) {
  OpenManual({{"wide.htm", Page("W", "<img src=\"wide.png\">")}, {"wide.png", Png(Qt::gray, 400, 20)}});
  auto view = ShownView(300, 200);
  view->LoadPage("wide.htm");
  // The display's horizontal maximum is taken as the page width. It must exceed the 400-pixel
  // picture plus margins.
  const int pageWidth = view->Display().HorzScroll().maximum;
  ASSERT_GT(pageWidth, 400);

  // A view exactly as wide as the page needs no bar. One pixel narrower needs it, unless the bar
  // is disallowed. Far narrower, at 200, needs it too.
  const struct {
    int viewWidth;
    bool allowed;
    bool shown;
  } cases[] = {{pageWidth, true, false},
               {pageWidth - 1, true, true},
               {pageWidth - 1, false, false},
               {pageWidth + 50, true, false},
               {200, true, true}};
  for (const auto& c : cases) {
    view->SetHorzBarAllowed(c.allowed);
    view->resize(c.viewWidth, 200);
    EXPECT_EQ(view->HorzBar().isVisible(), c.shown) << c.viewWidth << " allowed " << c.allowed;
    EXPECT_FALSE(view->VertBar().isVisible()) << "the page is short";
    // The display keeps the view's whole width and loses only the shown bar's height. The page is
    // short, so no vertical bar takes width.
    EXPECT_EQ(view->Display().Widget().width(), c.viewWidth);
    EXPECT_EQ(view->Display().Widget().height(), 200 - (c.shown ? view->HorzBar().height() : 0));
  }

  // The shown bar mirrors the display: positions up to page less view, page size
  // large change + 25; moving it scrolls the display.
  view->resize(pageWidth - 1, 200);
  QScrollBar& bar = view->HorzBar();
  // With the view at pageWidth - 1, the range ends at pageWidth minus (pageWidth - 1), which is 1.
  EXPECT_EQ(bar.maximum(), 1);
  EXPECT_EQ(bar.pageStep(), view->Display().HorzScroll().largeChange + 25);
  bar.setValue(1);
  EXPECT_EQ(view->HorzPosition(), 1);
}

TEST_F(HtmlViewTest, TheVerticalBarFollowsTheDisplayAndScrollsIt) {
  OpenManual({{"long.htm", LongPage("L")}});
  auto view = ShownView(300, 200);
  view->LoadPage("long.htm");
  HtmlDisplay& display = LightDisplay(view->Display());
  QScrollBar& bar = view->VertBar();
  ASSERT_TRUE(bar.isVisible());
  EXPECT_FALSE(view->HorzBar().isVisible());
  // The vertical bar takes its width out of the display. It has the same thickness as the
  // horizontal bar.
  EXPECT_EQ(display.width(), 300 - bar.width());
  EXPECT_EQ(bar.width(), view->HorzBar().height()) << "as wide as the horizontal bar is high";
  EXPECT_EQ(bar.maximum(), display.VertScroll().maximum - display.VertScroll().largeChange);

  bar.setValue(120);
  EXPECT_EQ(display.VertPosition(), 120);

  // A wheel delta of -120 is one notch down, so the position must pass 120. The bar must then
  // follow a scroll that started in the display itself.
  QWheelEvent wheel(QPointF(50, 50), display.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(display.viewport(), &wheel);
  EXPECT_GT(display.VertPosition(), 120);
  EXPECT_EQ(bar.value(), display.VertPosition());

  display.Find("Last words");  // the display scrolls by itself
  EXPECT_EQ(bar.value(), display.VertPosition());
  // Setting the document position through the view moves the bar back to the top as well.
  view->SetDocPosition(0);
  EXPECT_EQ(bar.value(), 0);
}

// Sends a mouse event to the display's viewport, with the left button as the cause and buttons as
// those held. The point is in viewport coordinates and is mapped to global for the event.
void SendMouse(HtmlDisplay& display, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, display.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(display.viewport(), &event);
}

TEST_F(HtmlViewTest, DragScrollingMovesByATenthOfThePointersDistanceFromTheStart) {
  OpenManual(
      {{"big.htm", LongPage("B") + Cp("<img src=\"wide.png\">")}, {"wide.png", Png(Qt::gray, 1000, 20)}});
  auto view = ShownView(300, 200);
  view->LoadPage("big.htm");
  HtmlDisplay& display = LightDisplay(view->Display());
  // Drag scrolling turns text selection off, so a press starts a drag instead of a selection.
  view->SetDragScroll(true);
  EXPECT_TRUE(display.NoSelect());
  // Both positions start at 100 so that moves in either direction have room.
  view->SetHorzPosition(100);
  view->SetDocPosition(100);

  // This press is the drag's start. Each later move adds a tenth of the start-to-pointer distance
  // to wherever the display already is, so equal moves keep adding.
  SendMouse(display, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  const struct {
    QPoint at;
    int horizontal, vertical;
  } moves[] = {
      {{40, 75}, 106, 102},    // 60 / 10 and 25 / 10
      {{40, 75}, 112, 104},    // the start stays where the drag began
      {{105, 109}, 112, 104},  // -5 / 10 and -9 / 10 truncate to 0
      {{125, 81}, 110, 105},   // -25 / 10 is -2
  };
  // In the last move, vertical 100 - 81 = 19 gives +1, taking 104 to 105.
  for (const auto& move : moves) {
    SendMouse(display, QEvent::MouseMove, move.at, Qt::LeftButton);
    EXPECT_EQ(display.HorzPosition(), move.horizontal) << move.at.x() << "," << move.at.y();
    EXPECT_EQ(display.VertPosition(), move.vertical) << move.at.x() << "," << move.at.y();
    EXPECT_EQ(view->VertBar().value(), move.vertical);
  }
  SendMouse(display, QEvent::MouseButtonRelease, {125, 81}, Qt::NoButton);
  // After the release, a move with no button must not scroll.
  SendMouse(display, QEvent::MouseMove, {0, 0}, Qt::NoButton);
  EXPECT_EQ(display.HorzPosition(), 110);

  // A view that moves the window does not start drag scrolling.
  view->SetMovesWindow(true);
  SendMouse(display, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  SendMouse(display, QEvent::MouseMove, {0, 0}, Qt::LeftButton);
  EXPECT_EQ(display.HorzPosition(), 110);

  // Turning drag scrolling off gives selection back.
  view->SetDragScroll(false);
  EXPECT_FALSE(display.NoSelect());
}

TEST_F(HtmlViewTest, SelectTreeNodeSelectsTheEntryOfThePageUnlessItIsSelected) {
  OpenManual({{"pages\\ch1.htm", Page("1", "")},
              {"pages\\ch2.htm", Page("2", "")},
              {Cp("pages\\глава.htm"), Page("Г", "")}});
  auto view = ShownView();
  FakeTree tree;
  view->SetLinkedTree(&tree);
  view->LoadPage("pages\\ch1.htm");

  {
    // From the program folder, a name relative to it is available as it is.
    CurrentFolderScope here(dir_.Native());
    // Each case sets the entry the tree shows, asks for a page, and lists the names the tree must
    // be asked to select.
    const struct {
      std::string selected, page;
      std::vector<std::string> calls;
    } cases[] = {
        {"PAGES\\CH1.HTM", "pages\\ch1.htm", {}},                    // Latin case folded: no change
        {"pages\\other.htm", "Pages\\Ch2.htm", {"Pages\\Ch2.htm"}},  // the name as written
        {Cp("pages\\Глава.htm"), Cp("pages\\глава.htm"), {Cp("pages\\глава.htm")}},  // Cyrillic is not folded
        {"pages\\ch2.htm",
         "pages\\missing.htm",
         {"pages\\pages\\missing.htm"}},  // neither: the page's folder
    };
    // In the last case the name is not found from the program folder. It is joined to the shown
    // page's folder, pages\, giving pages\pages\missing.htm.
    for (const auto& c : cases) {
      tree.current = c.selected;
      tree.selected.clear();
      view->SelectTreeNode(c.page);
      EXPECT_EQ(tree.selected, c.calls) << c.page;
    }
  }
  {
    // From elsewhere, a page name is taken against the folder of the page shown.
    TempDir elsewhere;
    CurrentFolderScope away(elsewhere.Native());
    tree.current.clear();
    tree.selected.clear();
    // ch2.htm joined to the folder of pages\ch1.htm gives pages\ch2.htm. The empty current entry
    // does not match, so it is selected.
    view->SelectTreeNode("ch2.htm");
    EXPECT_THAT(tree.selected, ElementsAre("pages\\ch2.htm"));
  }

  // With no linked tree, SelectTreeNode asks nothing of the old one.
  view->SetLinkedTree(nullptr);
  tree.selected.clear();
  view->SelectTreeNode("pages\\ch2.htm");
  EXPECT_THAT(tree.selected, IsEmpty());
}

TEST_F(HtmlViewTest, LinkClicksRunCommandsOpenTheShellOrFollowThePage) {
  OpenManual({{"pages\\ch1.htm", Page("1", "")},
              {"pages\\chapter2.htm", Page("2", "")},
              {"pages\\photo.jpeg", Png(Qt::green, 20, 10)},
              {"pages\\pics\\big.png", Png(Qt::blue, 30, 10)}});
  // The view's action key gives the prefix img_load*pic1. "$" link names and picture names are
  // appended to it after "*".
  TSkStract& engine = BuildScreen("[main]\ntype=form\n[view]\ntype=html\naction=img_load*pic1\n");
  std::vector<RHelpAction> handedOver;
  // The host hook collects, in order, each action the engine hands over.
  engine.Dispatcher().SetHostHook([&handedOver](const RHelpAction& action) { handedOver.push_back(action); });
  auto* view = engine.Find<TSkHtml>("view", ObjectKind::Html);
  ASSERT_NE(view, nullptr);
  window_.resize(400, 300);
  window_.show();
  FakeTree tree;
  view->SetLinkedTree(&tree);
  view->LoadPage("pages\\ch1.htm");
  HtmlDisplay& display = LightDisplay(view->Display());
  TempDir elsewhere;
  // Running from an empty folder means link names cannot be found relative to the working folder.
  CurrentFolderScope away(elsewhere.Native());

  // "$" links and picture links become commands for the engine, which hands
  // what it does not know to the host.
  display.ActivateLink("$next");
  // With the picture window off, a picture link becomes an img_load command and does not open a
  // window.
  view->SetPicturesOpenWindow(false);
  display.ActivateLink("pics\\big.png");
  // A .SWF link becomes "swf*" plus the full program path of the file beside the page,
  // pages\Clip.SWF, with its case kept.
  display.ActivateLink("Clip.SWF");
  ASSERT_EQ(handedOver.size(), 3u);
  EXPECT_EQ(handedOver[0].Action, "img_load*pic1*next");
  EXPECT_EQ(handedOver[1].Action, "img_load*pic1*pics\\big.png");
  EXPECT_EQ(handedOver[2].Action, "swf*" + Program("pages\\Clip.SWF"));
  // Actions raised from links carry no height and no position.
  for (const RHelpAction& action : handedOver) {
    EXPECT_EQ(action.Height, 0);
    EXPECT_EQ(action.X, 0);
    EXPECT_EQ(action.Y, 0);
  }
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch1.htm"))
      << "commands and handled pictures are not followed";

  // Web links and unknown files go to the desktop; only ".JPEG" is then shown.
  display.ActivateLink("http://example.com/a.htm");
  display.ActivateLink("Manual.pdf");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\ch1.htm"));
  // photo.JPEG goes to the shell and is then shown in the display. The display keeps the name's
  // case as written.
  display.ActivateLink("photo.JPEG");
  EXPECT_EQ(display.CurrentFile(), Program("pages\\photo.JPEG"));
  // Shell calls are recorded as strings of the form open|name|, in call order.
  EXPECT_THAT(platform_.ShellCalls(),
              ElementsAre("open|http://example.com/a.htm|", "open|Manual.pdf|", "open|photo.JPEG|"));

  // A page link selects its tree entry and is followed.
  view->LoadPage("pages\\ch1.htm");
  // The "#part" anchor is dropped and the name matched without case. The tree gets the entry as
  // listed, pages\chapter2.htm, while the display keeps the name as written.
  display.ActivateLink("Chapter2.HTM#part");
  EXPECT_THAT(tree.selected, ElementsAre("pages\\chapter2.htm"));
  EXPECT_EQ(display.CurrentFile(), Program("pages\\Chapter2.HTM"));

  // With pictures opening the picture window, the environment's window gets the
  // page shown and the link as written; the page stays.
  std::vector<std::string> opened;
  environment_.showEnlargedPicture = [&opened](std::string_view base, std::string_view file) {
    opened.push_back(std::string(base) + "|" + std::string(file));
  };
  view->SetPicturesOpenWindow(true);
  display.ActivateLink("pics\\big.png");
  // Still three: with the picture window on, a picture link reaches the host no longer.
  EXPECT_EQ(handedOver.size(), 3u);
  EXPECT_THAT(opened, ElementsAre(Program("pages\\Chapter2.HTM") + "|pics\\big.png"));
  EXPECT_EQ(display.CurrentFile(), Program("pages\\Chapter2.HTM"));
  // A picture that is not there opens no window; its name is noted, not boxed.
  display.ActivateLink("pics\\gone.png");
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_FALSE(platform_.Recorded().Messages().empty());
  EXPECT_EQ(
      platform_.Recorded().Messages().back(),
      (RecordingMessageSink::Message{MessageKind::Note, NotFoundMessage(Program("pages\\pics\\gone.png"))}));
  // Cleared so the fixture's environment keeps no callback that captures this test's local vector.
  environment_.showEnlargedPicture = nullptr;
}

TEST_F(HtmlViewTest, ShowPictureResolvesAgainstTheBaseFolder) {
  OpenManual({{"pics\\a.png", Png(Qt::red, 10, 10)}, {"pages\\pics\\a.png", Png(Qt::blue, 10, 10)}});
  auto view = ShownView();
  // A page file as base resolves against that page's folder, so the blue pages\pics\a.png is
  // chosen over the red pics\a.png.
  EXPECT_EQ(view->ShowPicture(Program("pages\\ch1.htm"), "pics\\a.png"), Program("pages\\pics\\a.png"));
  // 100 pixels is the 10 by 10 picture drawn at its natural size.
  EXPECT_EQ(CountPixels(LightDisplay(view->Display()).viewport()->grab().toImage(), Qt::blue), 100);
  // A base with no folder part resolves against the program folder. Forward slashes come back as
  // backslashes.
  EXPECT_EQ(view->ShowPicture(Program("folio"), "pics/a.png"), Program("pics\\a.png"));
  EXPECT_EQ(CountPixels(LightDisplay(view->Display()).viewport()->grab().toImage(), Qt::red), 100);
  // Pictures shown this way add nothing to the history.
  EXPECT_EQ(view->Display().History().Count(), 0);
}

TEST_F(HtmlViewTest, LoadCenteredAlignsTheTextOnThePage) {
  auto view = ShownView(300, 200);
  // An empty alignment name centres the text. "right" and "left" give those alignments.
  const std::pair<const char*, Qt::Alignment> cases[] = {
      {"", Qt::AlignHCenter}, {"right", Qt::AlignRight}, {"left", Qt::AlignLeft}};
  for (const auto& [align, expected] : cases) {
    view->LoadCentered(Cp("Нет страницы"), align);
    const QTextCursor text = LightDisplay(view->Display()).document()->find(QStringLiteral("Нет страницы"));
    ASSERT_FALSE(text.isNull()) << align;
    // Only the horizontal alignment bits are compared, so any vertical flags in the block format
    // do not matter.
    EXPECT_EQ(text.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter), expected)
        << align;
  }
}

TEST_F(HtmlViewTest, FindTextWrapsOnceAndKeepsTheSelectionWhenNothingIsFound) {
  OpenManual({{"page.htm", Page("P", "<p>Альфа бета АЛЬФА гамма</p>")}, {"long.htm", LongPage("L")}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  view->LoadPage("page.htm");

  // In "Альфа бета АЛЬФА гамма" the matches start at 0 and at 11, since the first two words and
  // their spaces take 6 + 5 characters. The Cyrillic case is folded. The third search wraps back
  // to 0.
  const int expectedStarts[] = {0, 11, 0};
  for (const int start : expectedStarts) {
    ASSERT_TRUE(view->FindText(Cp("альфа")));
    EXPECT_EQ(display.SelStart(), start);
    EXPECT_EQ(display.SelLength(), 5);
  }
  // A failed search leaves the last found selection in place.
  EXPECT_FALSE(view->FindText(Cp("дельта")));
  EXPECT_EQ(display.SelStart(), 0);
  EXPECT_EQ(display.SelLength(), 5);

  view->LoadPage("long.htm");
  // Latin case is folded too, so "last WORDS" finds "Last words" near the end of the long page.
  ASSERT_TRUE(view->FindText("last WORDS"));
  EXPECT_GT(display.VertPosition(), 0) << "the hit is scrolled into view";
  EXPECT_EQ(view->VertBar().value(), display.VertPosition());
}

// A pop-up menu kind that is a real menu, standing in for the later class.
class TestMenu : public QMenu, public TSkObject {
 public:
  // Registers as a PopMenu object whose widget is the menu itself, so a menu key can attach it.
  explicit TestMenu(QWidget* parent) : QMenu(parent), TSkObject(this, ObjectKind::PopMenu) {}
};

TEST_F(HtmlViewTest, KeysSetTheViewUp) {
  // Registered before the build, so the pop_menu section creates a TestMenu.
  kinds_.Register(ObjectKind::PopMenu, [](QWidget* parent) -> TSkObject* { return new TestMenu(parent); });
  OpenManual({{"pages\\ch1.htm", Page("Глава 1", "<p>Текст</p>")}});
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n"
      "[mnuPage]\ntype=pop_menu\n"
      "[view]\ntype=html\naction=img_load*pic1\nmove_cursor=1\nmin_width=120\nmin_height=80\n"
      "font_name=DejaVu Serif\nfont_size=14\nmenu=mnuPage\nmove=1\nload=pages\\ch1.htm\n");
  EXPECT_THAT(Messages(), IsEmpty());
  auto* view = engine.Find<TSkHtml>("view", ObjectKind::Html);
  ASSERT_NE(view, nullptr);
  // The action key is kept as the prefix for link commands.
  EXPECT_EQ(view->ActionPrefix(), "img_load*pic1");
  EXPECT_TRUE(view->DragScroll());
  EXPECT_TRUE(view->Display().NoSelect());
  EXPECT_EQ(view->MinWidth(), 120);
  EXPECT_EQ(view->MinHeight(), 80);
  EXPECT_EQ(view->Display().DefaultFont().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(view->Display().DefaultFont().pointSize(), 14);
  EXPECT_EQ(view->Display().PopupMenu(), engine.GetComponent("mnuPage", ObjectKind::PopMenu)->Widget());
  EXPECT_TRUE(view->MovesWindow());
  EXPECT_EQ(view->Display().Title(), Cp("Глава 1"));
  // No key set this, so opening pictures in a window is on by default.
  EXPECT_TRUE(view->PicturesOpenWindow());
}

TEST_F(HtmlViewTest, KeyErrorsEndTheBuildWithTheirMessage) {
  OpenManual({{"a.htm", Page("A", "")}});
  // Each value fails integer conversion or the file lookup. The message adds the file and section
  // after CRLF, and the missing page is named with forward slashes.
  const std::pair<const char*, std::string> cases[] = {
      {"min_width=12x\n", "'12x' is not a valid integer value\r\nscreen.txt [view]"},
      {"font_size=big\n", "'big' is not a valid integer value\r\nscreen.txt [view]"},
      {"load=pages\\missing.htm\n", Cp("Не найден файл: ") + "pages/missing.htm\r\nscreen.txt [view]"},
  };
  for (const auto& [keys, message] : cases) {
    platform_.Recorded().Clear();
    // The label section after the view shows whether the build went on past the bad key.
    BuildScreen(std::string("[main]\ntype=form\n[view]\ntype=html\n") + keys + "[after]\ntype=label\n");
    ASSERT_EQ(Messages().size(), 1u) << keys;
    EXPECT_EQ(Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(Messages()[0].text, message);
    QuietLookups quiet(*built_);
    // The section after the failing key is never built.
    EXPECT_EQ(built_->GetControl("after"), nullptr) << "the build ends at the failing key";
  }
}

TEST_F(HtmlViewTest, ALinkedCheckedTreeTakesOverFromTheContentsTree) {
  OpenManual({{"a.htm", Page("A", "")}});
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[texChecked]\ntype=tree_ex\n"
      "[view]\ntype=html\nlink_tree_ex=texChecked\n[plain]\ntype=html\nlink_tree_ex=texMissing\n");
  // Only the missing tree is reported. The message must name it.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_THAT(Messages()[0].text, HasSubstr("texMissing"));
  for (const char* name : {"view", "plain"}) {
    auto* view = engine.Find<TSkHtml>(name, ObjectKind::Html);
    ASSERT_NE(view, nullptr);
    FakeTree tree;
    view->SetLinkedTree(&tree);
    view->SelectTreeNode("a.htm");
    // Only the view linked to an existing checked tree stops selecting in the plain tree. The one
    // naming a missing tree keeps using it.
    EXPECT_EQ(tree.selected.empty(), std::string(name) == "view") << name;
  }
}

TEST_F(HtmlViewTest, TheTitleLabelShowsTheCurrentPagesTitleAndTheLastLinkWins) {
  OpenManual({{"a.htm", Page("Глава А", "")}, {"b.htm", Page("Глава Б", "")}});
  // The label's "html_title" comes after the view's "label_title": the label wins.
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[lblFirst]\ntype=label\n"
      "[view]\ntype=html\nlabel_title=lblFirst\n[lblSecond]\ntype=label\nhtml_title=view\n"
      "[other]\ntype=html\n[lblOther]\ntype=label\nhtml_title=other\n");
  ASSERT_THAT(Messages(), IsEmpty());
  auto* view = engine.Find<TSkHtml>("view", ObjectKind::Html);
  auto* first = engine.Find<QLabel>("lblFirst", ObjectKind::Label);
  auto* second = engine.Find<QLabel>("lblSecond", ObjectKind::Label);
  ASSERT_TRUE(view != nullptr && first != nullptr && second != nullptr);
  // lblSecond's html_title comes later in the screen text, so it is the view's title label.
  EXPECT_EQ(view->TitleLabel(), second);

  // Two actions joined by "//" load a and then b. Going back then shows a's title on the same
  // label.
  engine.RunAction("html_load*view*a.htm//html_load*view*b.htm");
  EXPECT_EQ(second->text(), QStringLiteral("Глава Б"));
  engine.RunAction("html_back*view");
  EXPECT_EQ(second->text(), QStringLiteral("Глава А"));
  // lblFirst lost the link, so it never got a title.
  EXPECT_EQ(first->text(), QString());

  // The other way round, the view's key comes last and wins.
  auto* other = engine.Find<TSkHtml>("other", ObjectKind::Html);
  ASSERT_NE(other, nullptr);
  QuietLookups quiet(engine);
  // The key is applied after the build, so the view's label_title is now the last link. The page's
  // title then goes to lblFirst, not lblOther.
  KeyContext context{engine, section_};
  ASSERT_TRUE(other->ApplyKey(context, "label_title", "lblFirst"));
  other->LoadPage("b.htm");
  EXPECT_EQ(first->text(), QStringLiteral("Глава Б"));
  EXPECT_EQ(engine.Find<QLabel>("lblOther", ObjectKind::Label)->text(), QString());
}

TEST_F(HtmlViewTest, ATitleTooLongForItsLabelEndsInAnEllipsisAndIsWholeInTheToolTip) {
  const std::string title = "Глава 11.18. Вентилятор блока питания и его датчик температуры";
  OpenManual({{"long.htm", Page(title, "")}, {"short.htm", Page("Глава", "")}});
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[lblTitle]\ntype=label\nwidth=120\nheight=20\nhint=Title\n"
      "[view]\ntype=html\nlabel_title=lblTitle\n");
  auto* view = engine.Find<TSkHtml>("view", ObjectKind::Html);
  auto* label = engine.Find<TSkLabel>("lblTitle", ObjectKind::Label);
  ASSERT_TRUE(view != nullptr && label != nullptr);
  label->window()->show();  // a shown label gets its resizes at once
  view->LoadPage("long.htm");
  const QString whole = QString::fromStdString(title);
  EXPECT_EQ(label->text(), whole);
  const QString shown = label->ShownCaption();
  // 0x2026 is the horizontal ellipsis character.
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // The cut caption must fit within the label's contents width.
  EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), label->contentsRect().width());
  // The tooltip carries the whole title while the caption is cut.
  EXPECT_EQ(label->toolTip(), whole);

  // Wide enough, the whole title shows and the label's own hint comes back.
  label->resize(2000, 20);
  EXPECT_EQ(label->ShownCaption(), whole);
  EXPECT_EQ(label->toolTip(), QStringLiteral("Title"));
  label->resize(120, 20);
  view->LoadPage("short.htm");
  EXPECT_EQ(label->ShownCaption(), QStringLiteral("Глава"));
  EXPECT_EQ(label->toolTip(), QStringLiteral("Title"));

  // The drawn caption is the cut one: no ink past its ellipsis (a caption cut
  // mid-letter runs to the label's edge).
  view->LoadPage("long.htm");
  QImage drawn(label->size(), QImage::Format_ARGB32);
  drawn.fill(Qt::white);
  label->render(&drawn);
  // Ink is sought from one pixel past the cut caption's measured width up to the right edge. A
  // pixel with lightness under 128 counts as ink.
  const int inkEnd = QFontMetrics(label->font()).horizontalAdvance(shown);
  bool inkBeyond = false;
  for (int x = inkEnd + 1; x < drawn.width(); ++x) {
    for (int y = 0; y < drawn.height(); ++y) inkBeyond |= QColor(drawn.pixel(x, y)).lightness() < 128;
  }
  EXPECT_FALSE(inkBeyond) << "the caption is drawn past its ellipsis";
}

TEST_F(HtmlViewTest, DescribesItsPageAndHistory) {
  OpenManual({{"a.htm", Page("Глава А", "")}, {"b.htm", Page("Глава Б", "")}});
  auto view = ShownView();
  view->LoadPage("a.htm");
  view->LoadPage("b.htm");
  // Index 1 picks the earlier page. The history lists the newest first, b.htm then a.htm, and file
  // and title describe the page at the chosen index.
  view->Display().SetHistoryIndex(1);
  QJsonObject out;
  view->Describe(out);
  EXPECT_EQ(out["file"].toString(), ToQString(Program("a.htm")));
  EXPECT_EQ(out["title"].toString(), QStringLiteral("Глава А"));
  EXPECT_EQ(out["historyIndex"].toInt(), 1);
  const QJsonArray history = out["history"].toArray();
  ASSERT_EQ(history.size(), 2);
  EXPECT_EQ(history[0].toObject()["file"].toString(), ToQString(Program("b.htm")));
  EXPECT_EQ(history[0].toObject()["title"].toString(), QStringLiteral("Глава Б"));
  EXPECT_EQ(history[1].toObject()["title"].toString(), QStringLiteral("Глава А"));
}

}  // namespace
}  // namespace folio::test
