// The page view's behaviours that both renderers share, run on each of them
// through the facade (PageView) the rest of the program uses: a load of either
// renderer is finished with FinishPendingLoad, as its callers do. Pages of either
// charset with their titles, find and the selection; the history's titles,
// places and dropped newer pages; a missing page; documents that are not files;
// links the handler leaves to the view.

#include <QWidget>
#include <gmock/gmock.h>

#include "../objects/objects_fixture.h"
#include "core/base/cp1251.h"
#include "objects/page_view.h"
#include "web/web_page_view.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

enum class Renderer { kLight, kWeb };

std::string TallPage(std::string_view title, std::string_view extra = {}) {
  std::string page = "<html><head><title>" + std::string(title) + "</title></head><body>";
  page += std::string(extra);
  for (int i = 0; i < 80; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  return page + "</body></html>";
}

class SharedPageViewTest : public ObjectsTest, public ::testing::WithParamInterface<Renderer> {
 protected:
  SharedPageViewTest() {
    SetProgramFolder(dir_.Folder());
    if (GetParam() == Renderer::kLight)
      view_ = MakeLightPageView(&host_);
    else
      view_ = std::make_unique<WebPageView>(&host_);
    view_->Widget().resize(400, 300);
    host_.resize(400, 300);
    host_.show();  // the web engine lays out and scrolls only pages on screen
    view_->SetMessageSink(&platform_.Messages());
  }

  PageView& View() { return *view_; }
  void Load(std::string_view name) {
    view_->LoadFile(name);
    view_->FinishPendingLoad();
  }
  std::vector<std::string> HistoryTitles() {
    std::vector<std::string> titles;
    for (const PageHistoryEntry& entry : view_->History().Entries()) titles.push_back(entry.title);
    return titles;
  }

  QWidget host_;
  std::unique_ptr<PageView> view_;
};

TEST_P(SharedPageViewTest, ShowsPagesOfEitherCharsetWithTheirTitlesAndFindsInThem) {
  dir_.Write("ru.htm", Cp("<html><head><title>Схема</title></head><body><p>Выпрямитель</p></body></html>"));
  dir_.Write("utf.htm",
             "<html><head><meta charset=\"utf-8\"><title>\xD0\xA3\xD0\xB7\xD0\xB5\xD0\xBB</title></head>"
             "<body><p>\xD0\x9F\xD0\xBB\xD0\xB0\xD1\x82\xD0\xB0</p></body></html>");  // Узел, Плата
  Load("ru.htm");
  EXPECT_EQ(View().Title(), Cp("Схема"));
  EXPECT_TRUE(View().Find(Cp("выпрямитель")));
  EXPECT_EQ(View().SelLength(), 11);
  Load("utf.htm");
  EXPECT_EQ(View().Title(), Cp("Узел"));
  EXPECT_TRUE(View().Find(Cp("Плата")));
  EXPECT_FALSE(View().Find(Cp("нет такого слова")));
}

TEST_P(SharedPageViewTest, HistoryKeepsTitlesAndPlacesAndDropsTheNewerPages) {
  for (const char* name : {"a", "b", "c", "d"})
    dir_.Write(std::string(name) + ".htm", TallPage(std::string(1, static_cast<char>(name[0] - 32))));
  Load("a.htm");
  View().SetVertPosition(100);
  Load("b.htm");
  View().SetVertPosition(50);
  Load("c.htm");
  EXPECT_THAT(HistoryTitles(), ElementsAre("C", "B", "A"));
  EXPECT_EQ(View().History().Entries()[1].position, 50);
  EXPECT_EQ(View().History().Entries()[2].position, 100);

  View().SetHistoryIndex(2);
  View().FinishPendingLoad();
  EXPECT_THAT(View().CurrentFile(), EndsWith("a.htm"));
  EXPECT_EQ(View().Title(), "A");
  EXPECT_EQ(View().VertPosition(), 100);
  EXPECT_EQ(View().History().Index(), 2);

  // A new page from an older one drops the newer pages.
  Load("d.htm");
  EXPECT_THAT(HistoryTitles(), ElementsAre("D", "A"));
}

TEST_P(SharedPageViewTest, AMissingPageThrowsAndThePageShownStays) {
  dir_.Write("here.htm", TallPage("Here"));
  Load("here.htm");
  EXPECT_THROW(View().LoadFile("nowhere.htm"), HtmlLoadError);
  View().FinishPendingLoad();
  EXPECT_EQ(View().Title(), "Here");
  EXPECT_THAT(View().CurrentFile(), EndsWith("here.htm"));
  EXPECT_EQ(View().History().Count(), 1);
}

TEST_P(SharedPageViewTest, DocumentsThatAreNotFilesAreNotInTheHistory) {
  dir_.Write("a.htm", TallPage("A"));
  dir_.Write("b.htm", TallPage("B"));
  Load("a.htm");
  View().SetVertPosition(40);
  View().ShowText("<p>Just text</p>", dir_.Folder());
  View().FinishPendingLoad();
  EXPECT_EQ(View().CurrentFile(), dir_.Folder());
  EXPECT_EQ(View().History().Count(), 1);
  Load("b.htm");
  EXPECT_THAT(HistoryTitles(), ElementsAre("B", "A"));
  EXPECT_EQ(View().History().Entries()[1].position, 40) << "the place it had when the text came";
}

TEST_P(SharedPageViewTest, LinksTheHandlerLeavesAreFollowedByTheView) {
  dir_.Write("pages/ch1.htm", TallPage("One"));
  dir_.Write("pages/ch2.htm", TallPage("Two"));
  std::vector<std::string> asked;
  View().onLinkClick = [&asked](const std::string& target) {
    asked.push_back(target);
    return false;  // left to the view
  };
  Load("pages/ch1.htm");
  View().ActivateLink("ch2.htm");
  View().FinishPendingLoad();
  EXPECT_THAT(asked, ElementsAre("ch2.htm"));
  EXPECT_THAT(View().CurrentFile(), EndsWith("ch2.htm")) << "relative to the page shown";
  EXPECT_EQ(View().Title(), "Two");
  EXPECT_THAT(HistoryTitles(), ElementsAre("Two", "One"));
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, SharedPageViewTest,
                         ::testing::Values(Renderer::kLight, Renderer::kWeb),
                         [](const ::testing::TestParamInfo<Renderer>& renderer) {
                           return renderer.param == Renderer::kLight ? "Light" : "Web";
                         });

}  // namespace
}  // namespace folio::test
