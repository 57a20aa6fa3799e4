// The contents tree: loading, walking, history, commands, clicks, pictures and
// painting.

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QToolTip>
#include <gmock/gmock.h>

#include "core/base/values.h"
#include "objects/sk_html.h"
#include "objects/sk_tree.h"
#include "objects/tree_hot_delegate.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Engine, its removal and fitting; the body and its doors; the electrics.
constexpr const char* kChapters =
    "Двигатель;engine.htm\n"
    "\tСнятие;removal.htm\n"
    "\tУстановка;fitting.htm\n"
    "Кузов;body.htm\n"
    "\tДвери;doors.htm\n"
    "Электрика;electrics.htm\n";

// A screen with the tree "t" reading contents.txt, its action loading the page
// into the view "h1", which the tree links to.
constexpr const char* kScreen =
    "[main]\ntype=form\n"
    "[h1]\ntype=html\nleft=300\nwidth=100\nheight=100\n"
    "[t]\ntype=tree\nwidth=280\nheight=280\naction=html_load*h1*insert\nload=contents.txt\nlink_html=h1\n";

// Fixture for the contents tree. Reports go to the platform's message record, which MessageTexts
// reads. clicks_ holds the click values seen by MakeTree's trees. host_ holds the actions that a
// built screen passes on to the host.
class TreeTest : public ObjectsTest {
 protected:
  void SetUp() override {
    // Contents files and pictures are written into the test folder, and the program folder points
    // there so that the tree finds them.
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    // Registering the tree commands is what lets tree_go, tree_back and the others in RunAction
    // strings reach the tree.
    RegisterTreeCommands(commands_);
  }
  void TearDown() override {
    // The sink is cleared only after the base teardown, so any report raised while the objects are
    // torn down still has somewhere to go.
    ObjectsTest::TearDown();
    SetArchiveMessageSink(nullptr);
  }

  // The text is passed through Cp before it is written, and the name defaults to contents.txt,
  // which kScreen and MakeTree load.
  void WriteContents(std::string_view utf8, const char* name = "contents.txt") { dir_.Write(name, Cp(utf8)); }

  // A tree on the test page that read `contents`, recording the file of every click.
  std::unique_ptr<TSkTree> MakeTree(std::string_view contents,
                                    std::string_view action = "html_load*h1*insert") {
    WriteContents(contents);
    auto tree = std::make_unique<TSkTree>(&page_);
    // The bounds give the rows a fixed area, so row rectangles used by the mouse helpers are
    // predictable.
    tree->SetBounds(QRect(0, 0, 300, 280));
    // The action is set before the load, so the history entries built from it already carry the
    // action.
    EXPECT_TRUE(Apply(*tree, "action", action));
    EXPECT_TRUE(Apply(*tree, "load", "contents.txt"));
    // A click without a value is recorded as "?", so such a click still shows up in clicks_.
    tree->onClick = [this](TSkObject& clicked) { clicks_.push_back(clicked.ClickValue().value_or("?")); };
    return tree;
  }

  // Builds kScreen (or another screen) and records what reaches the host.
  TSkTree& BuildTreeScreen(const std::string& screen = kScreen) {
    // The tree is looked up by the name "t" that the screen text gives it; a failed lookup fails
    // the test here instead of crashing later.
    TSkStract& engine = BuildScreen(screen);
    engine.Dispatcher().SetHostHook([this](const RHelpAction& action) { host_.push_back(action.Action); });
    auto* tree = engine.Find<TSkTree>("t", ObjectKind::Tree);
    EXPECT_NE(tree, nullptr);
    return *tree;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    // Only the text of each recorded message is kept, which lets ElementsAre compare the texts as
    // plain strings.
    for (const auto& message : platform_.Recorded().Messages()) texts.push_back(message.text);
    return texts;
  }

  std::vector<std::string> clicks_;
  std::vector<std::string> host_;
};

std::string Caption(const QTreeWidgetItem* item) {
  // "(none)" stands in for a missing item, so a failed expectation prints something readable
  // instead of dereferencing null.
  return item != nullptr ? item->text(0).toStdString() : "(none)";
}

void SendMouse(TSkTree& tree, QEvent::Type type, QTreeWidgetItem* item,
               Qt::MouseButton button = Qt::LeftButton) {
  // Without an item, the point lies 5 pixels in and 3 above the viewport's bottom, which is below
  // the rows whenever they do not fill the view.
  const QPoint at =
      item != nullptr ? tree.visualItemRect(item).center() : QPoint(5, tree.viewport()->height() - 3);
  // A release carries no held buttons, since the released button is the only one pressed.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, tree.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(tree.viewport(), &event);
}

void ClickRow(TSkTree& tree, QTreeWidgetItem* item) {
  SendMouse(tree, QEvent::MouseButtonPress, item);
  SendMouse(tree, QEvent::MouseButtonRelease, item);
}

// Both press and release are sent, because the tree runs its action on the key release.
void PressKey(TSkTree& tree, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&tree, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&tree, &release);
}

TEST_F(TreeTest, LoadContentsReplacesTheNodesAndKeepsTheHistory) {
  auto tree = MakeTree(kChapters);
  // The first test's contents give three chapters at the top level; the indented lines become
  // their children.
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(Caption(tree->topLevelItem(0)), "Двигатель");
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(Caption(tree->topLevelItem(1)->child(0)), "Двери");
  // EntryCount counts every line with a file, here 6, while only 3 rows are at the top level.
  EXPECT_EQ(tree->EntryCount(), 6);
  EXPECT_EQ(tree->CurrentFile(), "");

  tree->SelectNodeByFile("removal.htm");
  tree->SelectNodeByFile("fitting.htm");
  // Position 0 is the newest entry, so GoHistory(1) steps back from fitting.htm to removal.htm.
  tree->GoHistory(1);
  ASSERT_EQ(tree->CurrentFile(), "removal.htm");
  ASSERT_EQ(tree->History().Position(), 1);

  // Two levels deeper: the second file belongs to the first node, which then
  // stands for it; a lookup by the first file still finds the node.
  WriteContents("Обложка;cover.htm\n\t\tОглавление;index.htm\nГлава;chapter.htm\n", "other.txt");
  ASSERT_TRUE(Apply(*tree, "load", "other.txt"));
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  // There are three entries for two nodes: the line two levels deeper still counts as an entry,
  // though it made no node.
  EXPECT_EQ(tree->EntryCount(), 3);
  EXPECT_EQ(tree->CurrentFile(), "");
  // The history records both earlier selections, and a reload neither clears it nor resets its
  // position.
  EXPECT_EQ(tree->History().Count(), 2u) << "reloading keeps the history";
  EXPECT_EQ(tree->History().Position(), 1) << "and its position";
  QTreeWidgetItem* cover = tree->FindNodeByFile("cover.htm");
  ASSERT_EQ(cover, tree->topLevelItem(0));
  EXPECT_EQ(Caption(cover), "Обложка");
  tree->SelectNodeByFile("cover.htm");
  // Selecting the cover gives index.htm, the file that the absorbed line handed to it.
  EXPECT_EQ(tree->CurrentFile(), "index.htm");

  // A missing file is reported by the lookup and leaves the tree empty.
  ASSERT_TRUE(Apply(*tree, "load", "missing.txt"));
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_EQ(tree->EntryCount(), 0);
  EXPECT_EQ(tree->FindNodeByFile("cover.htm"), nullptr);
  // The lookup reports the missing contents file once, and the tree is emptied instead of keeping
  // the old nodes.
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Не найден файл \r\nmissing.txt")));
  // Three entries: the two earlier ones plus the selection of the cover, made before the failed
  // load.
  EXPECT_EQ(tree->History().Count(), 3u);
}

TEST_F(TreeTest, NextAndPreviousWalkTheShownRows) {
  auto tree = MakeTree(kChapters);
  tree->topLevelItem(0)->setExpanded(true);  // the body stays collapsed
  // With no selected node, GoNext moves nothing and fires no click.
  tree->GoNext();
  EXPECT_THAT(clicks_, IsEmpty()) << "nothing is selected";

  tree->SelectNodeByFile("fitting.htm");
  // Each step names the walk method, the file expected afterwards and whether a click fires. At
  // either end the selection stays put and no click is raised.
  const struct {
    void (TSkTree::*step)();
    const char* selected;
    bool clicked;
  } steps[] = {
      {&TSkTree::GoNext, "body.htm", true},       {&TSkTree::GoNext, "electrics.htm", true},
      {&TSkTree::GoNext, "electrics.htm", false},  // the last row
      {&TSkTree::GoPrev, "body.htm", true},       {&TSkTree::GoPrev, "fitting.htm", true},
      {&TSkTree::GoPrev, "removal.htm", true},    {&TSkTree::GoPrev, "engine.htm", true},
      {&TSkTree::GoPrev, "engine.htm", false},  // the first row
  };
  // The walk follows the shown rows: the body is collapsed, so doors.htm is skipped between
  // body.htm and electrics.htm.
  for (const auto& s : steps) {
    const std::size_t before = clicks_.size();
    (tree.get()->*s.step)();
    EXPECT_EQ(tree->CurrentFile(), s.selected);
    // The click count is compared with its value before the step, so each row checks only its own
    // step.
    EXPECT_EQ(clicks_.size(), before + (s.clicked ? 1 : 0)) << s.selected;
    if (s.clicked) {
      EXPECT_EQ(clicks_.back(), s.selected);
    }
  }

  // A selected node folded into a chapter stands right after the chapter's row.
  tree->SelectNodeByFile("doors.htm");
  // After collapseAll, doors.htm is selected but hidden, and the walk treats it as standing just
  // after the body's row.
  tree->collapseAll();
  tree->GoNext();
  EXPECT_EQ(tree->CurrentFile(), "electrics.htm");
  tree->SelectNodeByFile("doors.htm");
  tree->GoPrev();
  EXPECT_EQ(tree->CurrentFile(), "body.htm");
}

TEST_F(TreeTest, NavigationButtonsFollowAChapterOpenedForTheSelection) {
  WriteContents("A;a.htm\n\tA1;a1.htm\nB;b.htm\n\tB1;b1.htm\n\tB2;b2.htm\n");
  // The tree names both of its buttons through its own keys, but_next and but_prev.
  TSkTree& tree = BuildTreeScreen(
      "[main]\ntype=form\n[bNext]\ntype=sp_button\n[bPrev]\ntype=sp_button\n"
      "[t]\ntype=tree\nwidth=280\nheight=280\nload=contents.txt\nbut_next=bNext\nbut_prev=bPrev\n");
  window_.show();
  built_->RunAction("tree_\xF1ollapse*t");  // with the Cyrillic с
  // A page inside the last, collapsed chapter is opened from elsewhere: the view
  // opens the chapter to show its row, and the row after it is there now.
  built_->RunAction("tree_go*t*b1.htm");
  // Going to b1.htm opened its collapsed chapter so that the row could be shown.
  ASSERT_TRUE(tree.FindNodeByFile("b.htm")->isExpanded());
  EXPECT_TRUE(tree.NextButton()->isEnabled()) << "B2 follows";
  EXPECT_TRUE(tree.PrevButton()->isEnabled());
  // Closing the chapter again leaves nothing after it.
  tree.FindNodeByFile("b.htm")->setExpanded(false);
  // With B closed again, B is the last row, so the next button is disabled at once.
  EXPECT_FALSE(tree.NextButton()->isEnabled());
}

TEST_F(TreeTest, CutCaptionsShowTheWholeCaptionAsTheirToolTip) {
  const std::string caption = "Снятие и установка блока питания с радиатором";
  auto tree = MakeTree("Кратко;short.htm\n" + caption + ";long.htm\n");
  // At 120 pixels wide the long caption no longer fits its row, while "Кратко" still does.
  tree->resize(120, 200);
  tree->show();
  QApplication::processEvents();
  // The tool-tip shown over the row, "" when none is.
  auto tipOver = [&tree](const char* file) {
    const QPoint at = tree->visualItemRect(tree->FindNodeByFile(file)).center();
    QHelpEvent event(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    // The event starts out unaccepted, so isAccepted afterwards tells whether the view handled it
    // and showed a tip.
    event.setAccepted(false);
    QCoreApplication::sendEvent(tree->viewport(), &event);
    return event.isAccepted() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tipOver("long.htm"), QString::fromStdString(caption));
  EXPECT_EQ(tipOver("short.htm"), QString()) << "a caption that fits has no tool-tip";
  tree->resize(700, 200);
  QApplication::processEvents();
  // At 700 pixels the long caption fits, so it loses its tool-tip.
  EXPECT_EQ(tipOver("long.htm"), QString());
  // The tip is hidden so that it does not linger into later tests.
  QToolTip::hideText();
}

TEST_F(TreeTest, NavigationButtonsFollowTheSelection) {
  WriteContents(kChapters);
  TSkTree& tree = BuildTreeScreen(
      "[main]\ntype=form\n[bNext]\ntype=sp_button\n"
      "[t]\ntype=tree\nwidth=280\nheight=280\nload=contents.txt\nbut_next=bNext\n"
      "[bPrev]\ntype=sp_button\nbut_prev_tree=t\n");
  ASSERT_NE(tree.NextButton(), nullptr);
  ASSERT_NE(tree.PrevButton(), nullptr) << "the speed button's key names it on the tree";
  built_->RunAction("tree_go*t*engine.htm");
  // engine.htm is the first row, so only the next button is enabled; electrics.htm, the last row,
  // reverses this.
  EXPECT_TRUE(tree.NextButton()->isEnabled());
  EXPECT_FALSE(tree.PrevButton()->isEnabled());
  built_->RunAction("tree_go*t*electrics.htm");
  EXPECT_FALSE(tree.NextButton()->isEnabled());
  EXPECT_TRUE(tree.PrevButton()->isEnabled());
  // Deselecting leaves the buttons as they were.
  built_->RunAction("tree_go*t*nowhere.htm");
  EXPECT_FALSE(tree.NextButton()->isEnabled());
  EXPECT_TRUE(tree.PrevButton()->isEnabled());
}

TEST_F(TreeTest, HistoryKeepsTwentyEntriesAndBackStopsAtTheOldest) {
  std::string contents;
  // There are 22 chapters, p0.htm to p21.htm, though only p0 to p20 are visited below.
  for (int i = 0; i < 22; ++i) contents += "Глава " + std::to_string(i) + ";p" + std::to_string(i) + ".htm\n";
  WriteContents(contents);
  TSkTree& tree = BuildTreeScreen();
  for (int i = 0; i <= 20; ++i) built_->RunAction("tree_go*t*p" + std::to_string(i) + ".htm");
  // 21 visits leave only the 20 newest. Index 0 is p20 and index 19 is p1, so entry i is the page
  // p(20-i).
  ASSERT_EQ(tree.History().Count(), 20u);
  EXPECT_EQ(tree.HistoryEntry(19), "html_load*h1*p1.htm") << "the oldest, p0, was dropped";
  // The captions follow the same order as the entries, so the front one is the newest, "Глава 20".
  EXPECT_EQ(tree.History().Captions().front(), Cp("Глава 20"));
  EXPECT_THAT(host_, IsEmpty()) << "tree_go raises no click";

  for (int i = 0; i < 18; ++i) built_->RunAction("tree_back*t");
  // Eighteen steps back from position 0 reach position 18, the page p(20-18) = p2.
  ASSERT_EQ(tree.History().Position(), 18);
  EXPECT_EQ(tree.CurrentFile(), "p2.htm");
  built_->RunAction("tree_back*t");
  EXPECT_EQ(tree.History().Position(), 19);
  EXPECT_EQ(tree.CurrentFile(), "p1.htm");
  // A history step passes its action on to the host, unlike tree_go.
  EXPECT_EQ(host_.back(), "html_load*h1*p1.htm");

  const std::size_t handed = host_.size();
  // At position 19 the oldest entry is already reached, so the step changes nothing and reaches no
  // host.
  built_->RunAction("tree_back*t");  // beyond the oldest
  EXPECT_EQ(tree.History().Position(), 19);
  EXPECT_EQ(tree.CurrentFile(), "p1.htm");
  EXPECT_EQ(host_.size(), handed);

  built_->RunAction("tree_forward*t");
  EXPECT_EQ(tree.History().Position(), 18);
  EXPECT_EQ(tree.CurrentFile(), "p2.htm");
  // Position 3 is the page p(20-3) = p17, and jumping there adds no entry.
  built_->RunAction("tree_go_history*t*3");
  EXPECT_EQ(tree.History().Position(), 3);
  EXPECT_EQ(tree.CurrentFile(), "p17.htm");
  EXPECT_EQ(tree.History().Count(), 20u) << "history steps record nothing";
  EXPECT_EQ(tree.HistoryEntry(0), "html_load*h1*p20.htm");

  // "x3" cannot be converted, so the tree_next after "//" never runs.
  built_->RunAction("tree_go_history*t*x3//tree_next*t");
  EXPECT_EQ(tree.History().Position(), 3);
  EXPECT_EQ(tree.CurrentFile(), "p17.htm") << "the conversion error ends the action string";
  EXPECT_THAT(MessageTexts(), ElementsAre("'x3' is not a valid integer value"));

  // Choosing a row again records it and starts from the newest.
  built_->RunAction("tree_next*t");
  EXPECT_EQ(tree.History().Position(), 0);
  EXPECT_EQ(tree.HistoryEntry(0), "html_load*h1*p18.htm");
  EXPECT_EQ(tree.HistoryEntry(19), "html_load*h1*p2.htm");
}

TEST_F(TreeTest, ActionWithoutInsertMakesEveryHistoryEntryTheBareAction) {
  // The action has no "*insert", so each entry is the same bare action; the cover has no file.
  auto tree = MakeTree("Обложка\nA;a.htm\nB;b.htm\n", "html_load*h1");
  tree->SelectNodeByFile("b.htm");
  tree->SelectNodeByFile("a.htm");
  tree->SelectNodeByFile("b.htm");
  EXPECT_EQ(tree->CurrentEntry(), "html_load*h1");
  EXPECT_THAT(tree->History().Entries(), ElementsAre("html_load*h1", "html_load*h1", "html_load*h1"));
  EXPECT_EQ(tree->ClickValue(), "b.htm");  // the engine appends it to the action

  tree->GoHistory(2);  // chosen as b.htm, found as the first node with a file
  EXPECT_EQ(tree->CurrentFile(), "a.htm");
  // The history step raises a click, with the file of the node it found.
  EXPECT_THAT(clicks_, ElementsAre("a.htm"));

  tree->SelectNodeByFile("");  // the cover has no file: no entry, position back to 0
  EXPECT_EQ(tree->CurrentEntry(), "");
  EXPECT_EQ(tree->History().Position(), 0);
  EXPECT_EQ(tree->History().Count(), 3u);
}

TEST_F(TreeTest, TreeGoSelectsByFileWithLatinLettersFolded) {
  // A chapter whose file name has Cyrillic letters is added to test how letter case is folded.
  WriteContents(kChapters + std::string("Глава;Глава.htm\n"));
  TSkTree& tree = BuildTreeScreen();
  const struct {
    const char* file;
    const char* selected;
  } cases[] = {
      {"BODY.HTM", "body.htm"}, {"Removal.Htm", "removal.htm"}, {"Глава.htm", "Глава.htm"},
      {"глава.htm", ""},  // Cyrillic letters are compared as they are
      {"removal", ""},
  };
  for (const auto& c : cases) {
    built_->RunAction(Cp(std::string("tree_go*t*") + c.file));
    EXPECT_EQ(tree.CurrentFile(), Cp(c.selected)) << c.file;
  }
  EXPECT_THAT(host_, IsEmpty());
  // Only the three matches (body, removal and Глава) were recorded; the misses deselected the tree
  // without adding an entry.
  EXPECT_EQ(tree.History().Count(), 3u);

  // The tree takes the focus.
  window_.show();
  // The window is made active so that focus can really move, and the view takes it first to show
  // that tree_go pulls it back.
  QApplication::setActiveWindow(&window_);
  built_->GetComponent("h1", ObjectKind::Html)->Widget()->setFocus();
  built_->RunAction("tree_go*t*body.htm");
  EXPECT_TRUE(tree.hasFocus());

  // An unknown object name gives a message naming that object.
  built_->RunAction("tree_go*ghost*body.htm");
  EXPECT_THAT(MessageTexts(), ElementsAre(::testing::HasSubstr("ghost")));
}

TEST_F(TreeTest, ClicksAndKeyReleasesRunTheActionWithTheFile) {
  WriteContents(kChapters);
  TSkTree& tree = BuildTreeScreen();
  auto* view = built_->Find<TSkHtml>("h1", ObjectKind::Html);
  ASSERT_NE(view, nullptr);
  // The view holds the tree as its linked contents tree through the ContentsTreeLink interface.
  EXPECT_EQ(view->LinkedTree(), static_cast<ContentsTreeLink*>(&tree));

  SendMouse(tree, QEvent::MouseButtonPress, nullptr);  // below the rows, nothing selected
  SendMouse(tree, QEvent::MouseButtonRelease, nullptr);
  EXPECT_THAT(host_, IsEmpty());

  // Everything is expanded so that removal.htm has a visible row to click.
  tree.expandAll();
  QTreeWidgetItem* removal = tree.FindNodeByFile("removal.htm");
  SendMouse(tree, QEvent::MouseButtonPress, removal, Qt::RightButton);
  SendMouse(tree, QEvent::MouseButtonRelease, removal, Qt::RightButton);
  EXPECT_THAT(host_, IsEmpty()) << "only the left button clicks";
  ClickRow(tree, removal);
  // The left click passes the action on with the clicked node's file in place of "insert".
  EXPECT_THAT(host_, ElementsAre("html_load*h1*removal.htm"));
  EXPECT_EQ(tree.History().Count(), 1u);

  // The down key moves to fitting.htm, and its release runs the action and records it in history.
  PressKey(tree, Qt::Key_Down);
  EXPECT_THAT(host_, ElementsAre("html_load*h1*removal.htm", "html_load*h1*fitting.htm"));
  EXPECT_EQ(tree.HistoryEntry(0), "html_load*h1*fitting.htm");

  // With every node expanded, the next row after fitting.htm is body.htm, and the previous row
  // after that is fitting.htm again.
  built_->RunAction("tree_next*t//tree_prev*t");
  EXPECT_THAT(host_, ElementsAre("html_load*h1*removal.htm", "html_load*h1*fitting.htm",
                                 "html_load*h1*body.htm", "html_load*h1*fitting.htm"));
}

TEST_F(TreeTest, ExpandAndCollapseEveryNode) {
  WriteContents(kChapters);
  TSkTree& tree = BuildTreeScreen();
  built_->RunAction("tree_go*t*doors.htm//tree_show_or_hide*t");
  ASSERT_TRUE(tree.isHidden());
  // tree_expand opens every node and shows the hidden tree again, keeping the selection.
  built_->RunAction("tree_expand*t");
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded() && tree.topLevelItem(1)->isExpanded());
  EXPECT_FALSE(tree.isHidden()) << "the tree is shown again";
  EXPECT_EQ(tree.CurrentFile(), "doors.htm");

  // "tree_сollapse" with the Cyrillic letter; with a Latin c it is no tree command.
  built_->RunAction("tree_collapse*t");
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
  // The Latin spelling is not a tree command, so the dispatcher passes it on to the host
  // unchanged.
  EXPECT_THAT(host_, ElementsAre("tree_collapse*t"));
  built_->RunAction("tree_\xF1ollapse*t");
  EXPECT_FALSE(tree.topLevelItem(0)->isExpanded() || tree.topLevelItem(1)->isExpanded());
  built_->RunAction("TREE_\xD1OLLAPSE*t//tree_expand*t");  // command names are lower-cased
  EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
  EXPECT_THAT(host_, ElementsAre("tree_collapse*t"));

  // Hiding the tree for a moment does not cost it the focus.
  window_.show();
  QApplication::setActiveWindow(&window_);
  tree.setFocus();
  ASSERT_TRUE(tree.hasFocus());
  // The tree is hidden and shown again within one action string, and it keeps the focus
  // throughout.
  built_->RunAction("tree_\xF1ollapse*t//tree_expand*t");
  EXPECT_TRUE(tree.hasFocus());
}

TEST_F(TreeTest, ShowOrHideKeepsThePosition) {
  auto tree = MakeTree(kChapters);
  tree->SetBounds(QRect(20, 30, 150, 200));
  tree->ShowOrHide();
  EXPECT_TRUE(tree->isHidden());
  // The tree is moved while hidden, and showing it again restores the position it had when it was
  // hidden.
  tree->move(0, 0);
  tree->ShowOrHide();
  EXPECT_FALSE(tree->isHidden());
  EXPECT_EQ(tree->pos(), QPoint(20, 30));
}

TEST_F(TreeTest, DoubleClickTogglesOneLevelAlsoWithOpenBlock) {
  auto tree = MakeTree(kChapters);
  int ownHandling = 0;
  // The counter shows that the tree takes the double-click itself, without the itemDoubleClicked
  // signal firing.
  QObject::connect(tree.get(), &QTreeWidget::itemDoubleClicked, [&ownHandling] { ++ownHandling; });
  QTreeWidgetItem* engine = tree->topLevelItem(0);
  SendMouse(*tree, QEvent::MouseButtonDblClick, engine);
  EXPECT_FALSE(engine->isExpanded()) << "no node selected: nothing happens";

  // open_block expands every chapter at once and hides the expand buttons.
  ASSERT_TRUE(Apply(*tree, "open_block", "1"));
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded() && tree->topLevelItem(1)->isExpanded());
  EXPECT_FALSE(tree->ShowsExpandButtons());
  tree->SelectNodeByFile("engine.htm");
  // The double-click toggles only the selected node; the body's chapter stays open.
  SendMouse(*tree, QEvent::MouseButtonDblClick, engine);
  EXPECT_FALSE(engine->isExpanded());
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded()) << "one node only";
  SendMouse(*tree, QEvent::MouseButtonDblClick, engine);
  EXPECT_TRUE(engine->isExpanded());
  EXPECT_EQ(ownHandling, 0) << "the view's own double-click handling does not run";
}

TEST_F(TreeTest, OpenBlockOpensEveryChapterAndHidesTheButtons) {
  // A leading space marks a level here: B is A's child and C is B's child.
  auto tree = MakeTree("A;a.htm\n B;b.htm\n  C;c.htm\nD;d.htm\n");
  tree->expandAll();
  // What the indentation in front of B, a section with sections of its own, shows.
  auto marksBeforeB = [&tree] {
    const QRect row = tree->visualItemRect(tree->FindNodeByFile("b.htm"));
    const QImage image = tree->viewport()->grab().toImage();
    const QRgb background = image.pixel(row.right() - 1, row.top() + 1);
    int marks = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
      for (int x = 0; x < row.left(); ++x) marks += image.pixel(x, y) != background ? 1 : 0;
    }
    return marks;
  };
  EXPECT_GT(marksBeforeB(), 0) << "the expand button";

  ASSERT_TRUE(Apply(*tree, "open_block", "1"));
  EXPECT_EQ(marksBeforeB(), 0);
  EXPECT_FALSE(tree->rootIsDecorated());

  // A reload under "open_block" opens every chapter again; switching it off
  // brings the buttons back and leaves the chapters as they are.
  ASSERT_TRUE(Apply(*tree, "load", "contents.txt"));
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded() && tree->topLevelItem(0)->child(0)->isExpanded());
  // Switching open_block off brings back the expand buttons but does not collapse the chapters.
  ASSERT_TRUE(Apply(*tree, "open_block", "0"));
  EXPECT_TRUE(tree->ShowsExpandButtons());
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_GT(marksBeforeB(), 0);
}

TEST_F(TreeTest, PicturesAreReadOncePerNameAndKeepTheirIndex) {
  QImage icon(16, 16, QImage::Format_RGB32);
  icon.fill(Qt::blue);
  // The same 16-pixel blue image is saved twice: once as a readable BMP and once as a JPEG.
  ASSERT_TRUE(icon.save(QString::fromStdString(dir_.Native() + "/icon.bmp"), "BMP"));
  ASSERT_TRUE(icon.save(QString::fromStdString(dir_.Native() + "/photo.jpg"), "JPEG"));
  dir_.Write("broken.jpg", "not a picture");
  auto tree = MakeTree(
      "A;a.htm;icon.bmp\n"
      "B;b.htm; ICON.BMP \n"  // the same picture: the name is trimmed and lower-cased
      "C;c.htm;missing.bmp\n"
      "D;d.htm;missing.bmp\n"
      "E;e.htm;broken.jpg\n"
      "F;f.htm;photo.jpg\n"
      "G;g.htm;broken.jpg\n"
      "H;h.htm;icon.bmp\n"
      "  I;i.htm\n");  // gives its entry, and its lack of a picture, to H
  auto pictureOf = [&tree](const char* file) { return TSkTree::PictureIndexOf(tree->FindNodeByFile(file)); };
  // Only the two pictures that could be read take an index: icon.bmp gets 0 and photo.jpg gets 1.
  // Missing and broken names get -1.
  EXPECT_EQ(tree->PictureCount(), 2);
  EXPECT_EQ(pictureOf("a.htm"), 0);
  EXPECT_EQ(pictureOf("b.htm"), 0);
  EXPECT_EQ(pictureOf("c.htm"), -1);
  EXPECT_EQ(pictureOf("e.htm"), -1);
  EXPECT_EQ(pictureOf("f.htm"), 1);
  EXPECT_EQ(pictureOf("h.htm"), -1);
  EXPECT_FALSE(tree->FindNodeByFile("a.htm")->icon(0).isNull());
  // A row whose picture is missing keeps an empty slot, so its caption stays in
  // line with the other captions of its level.
  const QIcon slot = tree->FindNodeByFile("c.htm")->icon(0);
  ASSERT_FALSE(slot.isNull());
  EXPECT_EQ(slot.pixmap(16, 16).toImage().pixelColor(8, 8).alpha(), 0);
  const QRect withPicture = tree->visualItemRect(tree->FindNodeByFile("a.htm"));
  QStyleOptionViewItem option;
  option.initFrom(tree.get());
  option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  option.decorationSize = QSize(16, 16);
  option.rect = withPicture;
  const int textLeft = tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree.get()).left();
  option.rect = tree->visualItemRect(tree->FindNodeByFile("c.htm"));
  // The text of the row with the empty slot starts where the text of the row with a real picture
  // does.
  EXPECT_EQ(tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree.get()).left(), textLeft);
  EXPECT_EQ(tree->topLevelItemCount(), 8) << "a picture that cannot be read stops nothing";
  // One report each for the missing and the broken picture.
  EXPECT_THAT(MessageTexts(), ElementsAre(Cp("Не найден файл \r\nmissing.bmp"),
                                          ::testing::AllOf(::testing::HasSubstr("PictureIndex"),
                                                           ::testing::HasSubstr("broken.jpg"))));

  // Reloading keeps the indices: a picture new to this file comes after them.
  WriteContents("F;f.htm;photo.jpg\nA;a.htm;icon.bmp\nB;b.htm;missing.bmp\n");
  // The reload puts photo.jpg first, but it keeps index 1 from the earlier load instead of being
  // given 0.
  ASSERT_TRUE(Apply(*tree, "load", "contents.txt"));
  EXPECT_EQ(pictureOf("f.htm"), 1);
  EXPECT_EQ(pictureOf("a.htm"), 0);
  EXPECT_EQ(tree->PictureCount(), 2);
  // Still two messages: missing.bmp is not reported again on the reload.
  EXPECT_EQ(platform_.Recorded().Messages().size(), 2u);
}

TEST_F(TreeTest, SelectedRowIsPaintedInTheSelectionColour) {
  auto tree = MakeTree(kChapters);
  ASSERT_TRUE(Apply(*tree, "color_select", "#00C000"));
  // A colour name such as "green" is not accepted; the key throws a ConversionError.
  EXPECT_THROW(Apply(*tree, "color_select", "green"), ConversionError);
  tree->SelectNodeByFile("body.htm");
  const QRect row = tree->visualItemRect(tree->FindNodeByFile("body.htm"));
  const QImage image = tree->viewport()->grab().toImage();
  const int y = row.center().y();
  // The whole row, the indentation at its left and the space after the text too.
  for (const int x : {1, row.left() + 1, tree->viewport()->width() - 2}) {
    EXPECT_EQ(QColor(image.pixel(x, y)), QColor(0, 0xC0, 0)) << x;
  }
  const QRect other = tree->visualItemRect(tree->FindNodeByFile("engine.htm"));
  // Another row, sampled at the same right edge, is not painted in the selection colour.
  EXPECT_NE(QColor(image.pixel(tree->viewport()->width() - 2, other.center().y())), QColor(0, 0xC0, 0));
}

TEST_F(TreeTest, HotRowIsDrawnUnderlinedInRed) {
  // The caption is long so that its underline easily passes the 60-pixel threshold used below.
  auto tree = MakeTree("Двигатель двигатель двигатель;engine.htm\n");
  auto* delegate = qobject_cast<TreeHotDelegate*>(tree->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  // The delegate paints the first row straight into a white image, so the result depends on the
  // given state alone.
  auto render = [&](QStyle::State state) {
    QImage image(300, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(tree.get());
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | state;
    delegate->paint(&painter, option, tree->model()->index(0, 0));
    return image;
  };
  // The longest horizontal run of red pixels: the underline is as long as the text.
  auto longestRedRun = [](const QImage& image) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
      int run = 0;
      for (int x = 0; x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        // A pixel counts as red when its red channel is above 200 and its green and blue channels
        // are below 80. Any other pixel resets the run.
        run = c.red() > 200 && c.green() < 80 && c.blue() < 80 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  };
  EXPECT_EQ(longestRedRun(render(QStyle::State_None)), 0);
  EXPECT_GT(longestRedRun(render(QStyle::State_MouseOver)), 60);

  // The same under a skin whose rows have colours of their own, set on the window
  // after the tree was made (as a later screen's form skin is).
  page_.setStyleSheet(
      "QTreeView { background: #F7F9FB; color: #1F2A36; }"
      "QTreeView::item { padding: 3px 2px; border: none; }"
      "QTreeView::item:hover { background: #EAF1F8; }"
      "QTreeView::item:selected { background: #DCE8F4; color: #1F2A36; }");
  auto renderStyled = [&](QStyle::State state) {
    QImage image(300, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // Here the option starts from the viewport with the tree as its widget, so the page's style
    // sheet applies to the painting.
    option.initFrom(tree->viewport());
    option.widget = tree.get();
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | state;
    delegate->paint(&painter, option, tree->model()->index(0, 0));
    return image;
  };
  EXPECT_EQ(longestRedRun(renderStyled(QStyle::State_None)), 0);
  EXPECT_GT(longestRedRun(renderStyled(QStyle::State_MouseOver)), 60) << "the hot colour survives the skin";
  // The style sheet is cleared so that the page's look does not carry over.
  page_.setStyleSheet({});
}

TEST_F(TreeTest, KeysSetTheLookAndTheirDefaults) {
  TSkTree tree(&page_);
  EXPECT_EQ(tree.frameShape(), QFrame::NoFrame) << "no border until the key asks for one";
  const struct {
    const char* value;
    QFrame::Shape shape;
  } borders[] = {
      {"0", QFrame::NoFrame}, {"maybe", QFrame::Box}, {"false", QFrame::NoFrame}, {"1", QFrame::Box}};
  for (const auto& b : borders) {
    ASSERT_TRUE(Apply(tree, "bordur", b.value));
    EXPECT_EQ(tree.frameShape(), b.shape) << b.value;
  }
  ASSERT_TRUE(Apply(tree, "color", "#102030"));
  EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
  // Only the part before "*" is taken as the skin property. An empty part, as in "*other.skn",
  // keeps the previous name.
  ASSERT_TRUE(Apply(tree, "skin", "tree_skin*ignored.skn"));
  EXPECT_EQ(tree.property("skin").toString(), QStringLiteral("tree_skin"));
  ASSERT_TRUE(Apply(tree, "skin", "*other.skn"));
  EXPECT_EQ(tree.property("skin").toString(), QStringLiteral("tree_skin"));
  ASSERT_TRUE(Apply(tree, "max_height", "120"));
  EXPECT_EQ(tree.maximumHeight(), 120);
  // A value that is not a number throws a ConversionError, while an unknown key only makes Apply
  // return false.
  EXPECT_THROW(Apply(tree, "min_width", "wide"), ConversionError);
  EXPECT_FALSE(Apply(tree, "no_such_key", "1"));
}

TEST_F(TreeTest, DescribeReportsSelectionAndHistory) {
  auto tree = MakeTree(kChapters);
  tree->SelectNodeByFile("engine.htm");
  tree->SelectNodeByFile("body.htm");
  // Stepping back one entry selects engine.htm. Two entries remain, with body.htm newest at index
  // 0, and the position is 1.
  tree->GoHistory(1);
  QJsonObject out;
  tree->Describe(out);
  EXPECT_EQ(out["file"].toString(), QStringLiteral("engine.htm"));
  EXPECT_EQ(out["caption"].toString(), QStringLiteral("Двигатель"));
  EXPECT_EQ(out["entries"].toInt(), 6);
  ASSERT_EQ(out["history"].toArray().size(), 2);
  EXPECT_EQ(out["history"].toArray()[0].toString(), QStringLiteral("html_load*h1*body.htm"));
  EXPECT_EQ(out["historyPosition"].toInt(), 1);
}

}  // namespace
}  // namespace folio::test
