// The picture strip: loading a list, choosing pictures by thumbnail, arrow, key
// and button, the ends of the strip, hints, the scroll position, bad list files.

#include "objects/list_img.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <gmock/gmock.h>

#include "engine/cursors.h"
#include "html_fixture.h"
#include "objects/sk_button.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ListImgTest : public HtmlTest {
 protected:
  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    for (const char* name : {"a_t", "b_t", "c_t", "prev", "prev_off", "next", "next_off"}) {
      dir_.Write(std::string("pics/") + name + ".png", Png(Qt::gray, 40, 30));
    }
  }
  void TearDown() override {
    HtmlTest::TearDown();
    SetArchiveMessageSink(nullptr);
  }

  // A strip "strip" reading `list` with arrows and buttons, recording what it runs.
  TListImg& BuildStrip(std::string_view list, std::string_view extraKeys = "") {
    dir_.Write("pics.txt", Cp(list));
    TSkStract& engine = BuildScreen(
        "[main]\ntype=form\n"
        "[b_prev]\ntype=button\nleft=0\ntop=100\nwidth=40\nheight=20\naction=test*own\n"
        "[b_next]\ntype=button\nleft=50\ntop=100\nwidth=40\nheight=20\naction=test*own\n"
        "[strip]\ntype=list_img\nwidth=300\nheight=90\naction=show_pic*big\n"
        "prev_gif=pics\\prev.png*pics\\prev_off.png\nnext_gif=pics\\next.png*pics\\next_off.png\n"
        "prev_button=b_prev\nnext_button=b_next\n" +
        std::string(extraKeys) + "load=pics.txt\n");
    window_.show();
    auto* strip = engine.Find<TListImg>("strip", ObjectKind::ListImg);
    EXPECT_NE(strip, nullptr);
    strip->OnAction = [this](const RHelpAction& action) { host_.push_back(action.Action); };
    return *strip;
  }

  std::string Pic(std::string_view name) const {
    return LowerCp1251(dir_.Folder() + "pics\\" + std::string(name) + ".jpg");
  }
  std::string Ran(std::string_view name) const { return "show_pic*big*" + (name.empty() ? "" : Pic(name)); }

  void Key(TListImg& strip, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&strip.View().Display().Widget(), &press);
  }

  std::vector<std::string> host_;
};

constexpr const char* kThree =
    "pics\\a_t.png=pics\\a.jpg;Плата питания\r\n"
    "pics\\b_t.png=pics\\b.jpg;Плата управления\r\n"
    "pics\\c_t.png=pics\\c.jpg\r\n";

TEST_F(ListImgTest, WalksTheStripWithArrowsKeysAndButtons) {
  TListImg& strip = BuildStrip(kThree);
  auto* prev = strip.PrevButton();
  auto* next = strip.NextButton();
  ASSERT_NE(prev, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(strip.List().Count(), 3);
  EXPECT_EQ(strip.CurrentName(), "");
  EXPECT_EQ(strip.CurrentIndex(), 0);

  // Right after loading "next" chooses the second picture: the index is 0 while
  // no picture is marked.
  strip.View().Display().ActivateLink("$next");
  EXPECT_EQ(strip.CurrentName(), Pic("b"));
  Key(strip, Qt::Key_Right);
  EXPECT_EQ(strip.CurrentIndex(), 2);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(prev->isEnabled());
  // At the last picture "next" keeps it and runs the action again.
  strip.View().Display().ActivateLink("$next");
  EXPECT_EQ(strip.CurrentIndex(), 2);
  prev->click();
  Key(strip, Qt::Key_Left);
  EXPECT_EQ(strip.CurrentIndex(), 0);
  EXPECT_FALSE(prev->isEnabled());
  EXPECT_TRUE(next->isEnabled());
  Key(strip, Qt::Key_Left);
  EXPECT_EQ(strip.CurrentIndex(), 0);
  // A thumbnail link chooses its picture.
  strip.View().Display().ActivateLink(Pic("c"));
  EXPECT_EQ(strip.CurrentIndex(), 2);
  // Other keys choose nothing and run nothing.
  Key(strip, Qt::Key_Down);
  EXPECT_THAT(host_, ElementsAre(Ran("b"), Ran("c"), Ran("c"), Ran("b"), Ran("a"), Ran("a"), Ran("c")));
  EXPECT_THAT(platform_.Recorded().Messages(), IsEmpty()) << "the buttons' own actions do not run";
}

TEST_F(ListImgTest, PrevRightAfterLoadingRunsTheActionWithNoName) {
  TListImg& strip = BuildStrip(kThree);
  strip.View().Display().ActivateLink("$prev");
  EXPECT_EQ(strip.CurrentIndex(), 0);
  EXPECT_EQ(strip.CurrentName(), "");
  EXPECT_THAT(host_, ElementsAre("show_pic*big*"));
  // A name that is not in the list changes nothing, and is still run.
  strip.HandleStripCommand(Pic("zzz"));
  EXPECT_EQ(strip.CurrentName(), "");
  EXPECT_THAT(host_, ElementsAre("show_pic*big*", Ran("zzz")));
}

TEST_F(ListImgTest, EqualNamesMarkBothAndTakeTheLaterIndex) {
  TListImg& strip =
      BuildStrip("pics\\a_t.png=pics\\a.jpg\r\npics\\b_t.png=pics\\b.jpg\r\npics\\c_t.png=pics\\a.jpg\r\n");
  strip.View().Display().ActivateLink(Pic("a"));
  EXPECT_EQ(strip.CurrentIndex(), 2);
  EXPECT_EQ(strip.CurrentName(), Pic("a"));
}

TEST_F(ListImgTest, HoverShowsTheHintAndTheMagnifier) {
  TListImg& strip = BuildStrip(kThree);
  HtmlDisplay& display = LightDisplay(strip.View().Display());
  ASSERT_TRUE(display.onLinkHover);
  display.onLinkHover(Pic("a"));
  EXPECT_EQ(display.toolTip(), QString::fromUtf8("Плата питания"));
  EXPECT_EQ(display.viewport()->cursor().shape(), CursorForNumber(141).shape());
  display.onLinkHover("$next");
  EXPECT_EQ(display.toolTip(), QString());
  display.onLinkHover("");
  EXPECT_EQ(display.toolTip(), QString());
  EXPECT_FALSE(display.viewport()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ListImgTest, ChoosingKeepsTheHorizontalScrollPosition) {
  std::string list;
  for (int i = 0; i < 20; ++i) list += "pics\\a_t.png=pics\\p" + std::to_string(i) + ".jpg\r\n";
  TListImg& strip = BuildStrip(list);
  QApplication::processEvents();
  ASSERT_GT(strip.View().Display().HorzScroll().maximum, 300) << "the strip is wider than its view";
  strip.View().SetHorzPosition(150);
  strip.HandleStripCommand(Pic("p12"));
  EXPECT_EQ(strip.CurrentIndex(), 12);
  EXPECT_EQ(strip.View().HorzPosition(), 150);
}

TEST_F(ListImgTest, BadListFiles) {
  // A list that is nowhere: the lookup's message and an empty strip.
  TListImg& strip = BuildStrip("", "");
  EXPECT_EQ(strip.List().Count(), 0);
  strip.LoadPictureList("missing.txt");
  EXPECT_EQ(strip.List().Count(), 0);
  EXPECT_THAT(
      platform_.Recorded().Messages(),
      ElementsAre(RecordingMessageSink::Message{MessageKind::Plain, Cp("Не найден файл \r\nmissing.txt")}));
  // Blank lines, lines without "=" and binary noise are entries; nothing breaks.
  const char odd[] = "\r\npics\\a_t.png\r\n=;;\r\n\x01\x02=\xFF;\x00z\r\n";
  dir_.Write("odd.txt", std::string(odd, sizeof odd - 1));
  strip.LoadPictureList("odd.txt");
  EXPECT_EQ(strip.List().Count(), 4);
  strip.HandleStripCommand("next");
  strip.HandleStripCommand("next");
  EXPECT_EQ(strip.List().Entries()[1].picture, "");
  EXPECT_EQ(strip.CurrentIndex(), 3);
  // Loading another list keeps the current name and index.
  dir_.Write("pics.txt", Cp(kThree));
  strip.LoadPictureList("pics.txt");
  EXPECT_EQ(strip.List().Count(), 3);
  EXPECT_EQ(strip.CurrentIndex(), 3);
}

}  // namespace
}  // namespace folio::test
