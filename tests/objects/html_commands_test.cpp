// The "html_*" commands, run through an engine's dispatcher.

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <filesystem>
#include <gmock/gmock.h>

#include "html_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class HtmlCommandsTest : public HtmlTest {
 protected:
  void SetUp() override {
    OpenManual({{"a.htm", LongPage("A")}, {"b.htm", LongPage("B")}, {"c.htm", LongPage("C")}});
    // Page names are taken against the page's folder, not against wherever the
    // tests run.
    std::filesystem::current_path(elsewhere_.Native());
    TSkStract& engine = BuildScreen("[main]\ntype=form\n[view]\ntype=html\n");
    engine_under_test_ = &engine;
    view_ = engine.Find<TSkHtml>("view", ObjectKind::Html);
    ASSERT_NE(view_, nullptr);
    view_->SetLinkedTree(&tree_);
    window_.resize(400, 300);
    window_.show();
    QApplication::processEvents();
  }
  void TearDown() override {
    std::filesystem::current_path(savedFolder_);
    HtmlTest::TearDown();
  }

  void Run(std::string_view action) { engine_under_test_->RunAction(Cp(action)); }
  const std::string& Current() const { return view_->Display().CurrentFile(); }

  TempDir elsewhere_;
  std::filesystem::path savedFolder_ = std::filesystem::current_path();
  TSkStract* engine_under_test_ = nullptr;
  TSkHtml* view_ = nullptr;
  FakeTree tree_;
};

TEST_F(HtmlCommandsTest, LoadSelectsTheTreeEntryThenLoadsThePage) {
  Run("html_load*view*a.htm//html_load*view*b.htm");
  EXPECT_EQ(Current(), Program("b.htm"));
  EXPECT_THAT(tree_.selected, ElementsAre("a.htm", "b.htm"));
  EXPECT_THAT(Messages(), IsEmpty());
}

// A contents entry may open a chapter of a page ("a.htm#end"): the page shown
// only moves to the anchor (what the reader selected stays), and the tree keeps
// the chapter's entry while that page is shown.
TEST_F(HtmlCommandsTest, AChapterEntryOpensThePageAtItsAnchorWithoutReadingItAgain) {
  Run("html_load*view*a.htm");
  view_->Display().SelectAllText();
  ASSERT_FALSE(view_->Display().SelectionRect().isEmpty());
  Run("html_load*view*a.htm#end");
  EXPECT_EQ(Current(), Program("a.htm"));
  EXPECT_GT(view_->Display().VertPosition(), 0);
  EXPECT_FALSE(view_->Display().SelectionRect().isEmpty()) << "the page was read and laid out again";
  EXPECT_THAT(tree_.selected, ElementsAre("a.htm", "a.htm#end"));

  view_->SelectTreeNode(Current());  // the page shown, as a history step names it
  EXPECT_EQ(tree_.current, "a.htm#end");

  // Another page at an anchor is loaded and shown there.
  Run("html_load*view*b.htm#end");
  EXPECT_EQ(Current(), Program("b.htm"));
  EXPECT_GT(view_->Display().VertPosition(), 0);
  EXPECT_THAT(Messages(), IsEmpty());
}

// A link to an anchor the tree has no entry for selects the page's entry.
TEST_F(HtmlCommandsTest, AnAnchorWithoutATreeEntrySelectsThePagesEntry) {
  tree_.files = {"a.htm", "b.htm"};
  Run("html_load*view*b.htm#end");
  EXPECT_THAT(tree_.selected, ElementsAre("b.htm#end", "b.htm"));
  EXPECT_EQ(tree_.current, "b.htm");
}

TEST_F(HtmlCommandsTest, AMissingPageEndsTheActionAndKeepsThePageShown) {
  Run("html_load*view*a.htm");
  Run("html_load*view*missing.htm//test*after*load");
  ASSERT_EQ(Messages().size(), 1u) << "the command after the failed load does not run";
  EXPECT_EQ(Messages()[0],
            (RecordingMessageSink::Message{MessageKind::Error, Cp("Не найден файл: ") + "missing.htm"}));
  EXPECT_EQ(Current(), Program("a.htm"));
  EXPECT_EQ(view_->Display().History().Count(), 1);
  EXPECT_THAT(tree_.selected, ElementsAre("a.htm", "missing.htm")) << "the tree was moved before the load";
}

TEST_F(HtmlCommandsTest, BackForwardAndGoHistoryWalkTheHistory) {
  Run("html_load*view*a.htm//html_load*view*b.htm//html_load*view*c.htm");
  tree_.selected.clear();

  Run("html_back*view");
  EXPECT_EQ(Current(), Program("b.htm"));
  Run("html_back*view//html_back*view");  // the second step is beyond the oldest page
  EXPECT_EQ(Current(), Program("a.htm"));
  EXPECT_EQ(view_->Display().History().Index(), 2);
  // The tree follows every step, the one that changed nothing included.
  EXPECT_THAT(tree_.selected, ElementsAre("b.htm", "a.htm"));
  tree_.current = "elsewhere.htm";
  Run("html_back*view");
  EXPECT_THAT(tree_.selected, ElementsAre("b.htm", "a.htm", "a.htm"));

  Run("html_forward*view");
  EXPECT_EQ(Current(), Program("b.htm"));
  // Going to a history entry (the history menus) selects its chapter, as a step does.
  Run("html_go_history*view*0");
  EXPECT_EQ(Current(), Program("c.htm"));
  Run("html_go_history*view*2");
  EXPECT_EQ(Current(), Program("a.htm"));
  EXPECT_THAT(tree_.selected, ElementsAre("b.htm", "a.htm", "a.htm", "b.htm", "c.htm", "a.htm"));
  Run("html_forward*view//html_forward*view//html_forward*view");
  EXPECT_EQ(Current(), Program("c.htm"));

  Run("html_go_history*view*7");
  EXPECT_EQ(Current(), Program("c.htm"));
  EXPECT_THAT(Messages(), IsEmpty());
  Run("html_go_history*view*two//html_go_history*view*1");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "'two' is not a valid integer value");
  EXPECT_EQ(Current(), Program("c.htm")) << "the conversion error ends the action";
}

TEST_F(HtmlCommandsTest, GoTopScrollsToTheTopOfThePage) {
  Run("html_load*view*a.htm#end");
  ASSERT_GT(view_->Display().VertPosition(), 0);
  Run("html_go_top*view");
  EXPECT_EQ(view_->Display().VertPosition(), 0);
  EXPECT_EQ(view_->VertBar().value(), 0);
}

TEST_F(HtmlCommandsTest, SelectAllAndCopyPutThePageOnTheClipboard) {
  Run("html_load*view*a.htm");
  QApplication::clipboard()->clear();
  Run("html_sel_all*view//html_copy*view");
  EXPECT_EQ(QApplication::clipboard()->text(), LightDisplay(view_->Display()).toPlainText());

  view_->SetDragScroll(true);  // no text can be selected while dragging scrolls
  Run("html_sel_all*view");
  EXPECT_EQ(view_->Display().SelLength(), 0);
}

TEST_F(HtmlCommandsTest, AMissingViewIsReportedByTheLookup) {
  Run("html_go_top*nowhere//html_load*nowhere*a.htm");
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_THAT(Messages()[0].text, HasSubstr("nowhere"));
  EXPECT_EQ(Current(), "");
}

}  // namespace
}  // namespace folio::test
