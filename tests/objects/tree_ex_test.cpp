// The checked tree: contents, check boxes, the one open branch, walking, the keys
// and commands, and following the page of a linked page view.

#include <QCoreApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <gmock/gmock.h>

#include "engine/sk_pop_menu.h"
#include "objects/sk_html.h"
#include "objects/sk_tree_ex.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Calibration steps: two chapters with sub-steps, one line without a file, one
// line two levels deeper than the line before it.
constexpr const char* kSteps =
    "Подготовка\n"
    "\tПрогрев;warmup.htm\n"
    "\tПриборы;tools.htm\n"
    "Калибровка;calib.htm\n"
    "\tНуль;zero.htm\n"
    "\t\tСмещение;offset.htm\n"
    "\tУсиление;gain.htm\n"
    "\t\t\tГлубже;deep.htm\n"
    "Проверка;check.htm\n";

// A screen with the page view "h1" and the checked tree "t" that follows it; the
// tree's action loads the chosen page into the view.
std::string Screen(bool checkBeforeLoad = true) {
  std::string tree = "[t]\ntype=tree_ex\nwidth=280\nheight=280\naction=html_load*h1*insert\n";
  tree += checkBeforeLoad ? "check=1\nload=steps.txt\n" : "load=steps.txt\ncheck=1\n";
  return "[main]\ntype=form\n[h1]\ntype=html\nleft=300\nwidth=200\nheight=200\n" + tree + "link_html=h1\n";
}

class TreeExTest : public ObjectsTest {
 protected:
  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    RegisterStandardCommands(commands_);
    RegisterPopMenuKind(kinds_);  // favourites live in pop-up menus
    // Page views take page names against the current folder, the manual's in the viewer.
    std::filesystem::current_path(dir_.Native());
    dir_.Write("steps.txt", Cp(kSteps));
    for (const char* page :
         {"warmup.htm", "tools.htm", "calib.htm", "zero.htm", "offset.htm", "gain.htm", "check.htm"}) {
      dir_.Write(page, std::string("<html><body><a href=\"gain.htm\">gain</a> ") + page + "</body></html>");
    }
  }
  void TearDown() override {
    std::filesystem::current_path(startFolder_);
    ObjectsTest::TearDown();
    SetArchiveMessageSink(nullptr);
  }

  TSkTreeEx& Build(bool checkBeforeLoad = true) {
    TSkStract& engine = BuildScreen(Screen(checkBeforeLoad));
    engine.Dispatcher().SetHostHook([this](const RHelpAction& action) { host_.push_back(action.Action); });
    auto* tree = engine.Find<TSkTreeEx>("t", ObjectKind::TreeEx);
    EXPECT_NE(tree, nullptr);
    return *tree;
  }
  TSkHtml& View() { return *built_->Find<TSkHtml>("h1", ObjectKind::Html); }

  // Item captions as "caption[x]" (checked), "caption[ ]" (cleared) or "caption" (no box),
  // "+" after an expanded item, a "." per level before it.
  static std::vector<std::string> Items(const TSkTreeEx& tree) {
    std::vector<std::string> out;
    for (QTreeWidgetItem* item : tree.AllItems()) {
      std::string line;
      for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) line += ".";
      line += item->text(0).toStdString();
      if (tree.HasCheckBox(item)) line += tree.IsChecked(item) ? "[x]" : "[ ]";
      if (item->isExpanded()) line += "+";
      out.push_back(line);
    }
    return out;
  }

  std::vector<std::string> host_;
  std::filesystem::path startFolder_ = std::filesystem::current_path();
};

void PressKey(QWidget& widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

TEST_F(TreeExTest, ContentsMakeItemsWithCheckBoxesOnlyForFilesAndOnlyWithCheckBeforeLoad) {
  TSkTreeEx& tree = Build();
  EXPECT_THAT(Items(tree), ElementsAre("Подготовка", ".Прогрев[ ]", ".Приборы[ ]", "Калибровка[ ]",
                                       ".Нуль[ ]", "..Смещение[ ]", ".Усиление[ ]", "Проверка[ ]"));
  // The line two levels deeper made no item: its file went to the item before it.
  EXPECT_EQ(tree.FileOf(tree.FindItemByFile("gain.htm")), "deep.htm");
  EXPECT_EQ(tree.FindItemByFile("DEEP.HTM"), tree.FindItemByFile("gain.htm"));

  TSkTreeEx& late = Build(false);
  for (QTreeWidgetItem* item : late.AllItems())
    EXPECT_FALSE(late.HasCheckBox(item)) << item->text(0).toStdString();
}

TEST_F(TreeExTest, OpeningATopLevelBranchClosesEveryOther) {
  TSkTreeEx& tree = Build();
  QTreeWidgetItem* preparation = tree.topLevelItem(0);
  QTreeWidgetItem* calibration = tree.topLevelItem(1);
  calibration->setExpanded(true);
  calibration->child(0)->setExpanded(true);  // below the top level: nothing closes
  EXPECT_TRUE(calibration->isExpanded());
  preparation->setExpanded(true);
  EXPECT_THAT(Items(tree), ElementsAre("Подготовка+", ".Прогрев[ ]", ".Приборы[ ]", "Калибровка[ ]",
                                       ".Нуль[ ]", "..Смещение[ ]", ".Усиление[ ]", "Проверка[ ]"));
  // Following a page deep in a closed branch opens the path to it from the top.
  built_->RunAction("treeex_go*t*offset.htm");
  EXPECT_EQ(tree.CurrentFile(), "offset.htm");
  EXPECT_THAT(Items(tree), ElementsAre("Подготовка", ".Прогрев[ ]", ".Приборы[ ]", "Калибровка[ ]+",
                                       ".Нуль[ ]+", "..Смещение[ ]", ".Усиление[ ]", "Проверка[ ]"));
  // Opening another chapter folds the focused item away; next goes on below its chapter.
  preparation->setExpanded(true);
  built_->RunAction("treeex_next*t");
  EXPECT_EQ(tree.CurrentFile(), "check.htm");
}

TEST_F(TreeExTest, SpaceAndDoubleClickFlipOnlyItemsWithACheckBox) {
  TSkTreeEx& tree = Build();
  tree.setCurrentItem(tree.topLevelItem(0));  // "Подготовка": no file, no box
  PressKey(tree, Qt::Key_Space);
  EXPECT_FALSE(tree.HasCheckBox(tree.topLevelItem(0)));
  built_->RunAction("treeex_go*t*tools.htm");
  PressKey(tree, Qt::Key_Space);
  EXPECT_TRUE(tree.IsChecked(tree.currentItem()));
  const QPoint at = tree.visualItemRect(tree.currentItem()).center();
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree.viewport(), &twice);
  EXPECT_FALSE(tree.IsChecked(tree.currentItem()));
}

TEST_F(TreeExTest, CheckAllReachesCollapsedBranchesAndChecksSurviveMovingBetweenPages) {
  TSkTreeEx& tree = Build();
  built_->RunAction("treeex_check_all*t");
  for (QTreeWidgetItem* item : tree.AllItems()) {
    if (tree.HasCheckBox(item)) {
      EXPECT_TRUE(tree.IsChecked(item)) << item->text(0).toStdString();
    }
  }
  built_->RunAction("treeex_un_check_all*t");
  built_->RunAction("treeex_go*t*warmup.htm");
  PressKey(tree, Qt::Key_Space);
  EXPECT_THAT(View().Display().CurrentFile(), EndsWith("warmup.htm")) << "the action loaded the page";

  // Walking, and a link followed in the page, move the focus; the check stays.
  built_->RunAction("treeex_next*t");
  EXPECT_EQ(tree.CurrentFile(), "tools.htm");
  built_->RunAction("treeex_prev*t//treeex_prev*t");
  EXPECT_EQ(tree.CurrentFile(), "") << "the chapter without a file is focused";
  View().HandleLinkClick("gain.htm");
  EXPECT_EQ(tree.FileOf(tree.currentItem()), "deep.htm")
      << "gain.htm's item, which carries the deeper line's file";
  EXPECT_TRUE(tree.IsChecked(tree.FindItemByFile("warmup.htm")));
  std::vector<std::string> loaded;
  for (QTreeWidgetItem* item : tree.AllItems()) {
    if (tree.IsChecked(item)) loaded.push_back(item->text(0).toStdString());
  }
  EXPECT_THAT(loaded, ElementsAre("Прогрев"));
}

TEST_F(TreeExTest, NextAndPreviousStopAtTheEndsAndGoMissingLeavesNoItem) {
  TSkTreeEx& tree = Build();
  built_->RunAction("treeex_go*t*check.htm//treeex_next*t");
  EXPECT_EQ(tree.CurrentFile(), "check.htm");
  built_->RunAction("treeex_go*t*missing.htm");
  EXPECT_EQ(tree.currentItem(), nullptr);
  built_->RunAction("treeex_next*t//treeex_prev*t");  // no focused item: nothing
  EXPECT_EQ(tree.currentItem(), nullptr);
  built_->RunAction("treeex_show_or_hide*t");
  EXPECT_TRUE(tree.isHidden());
  built_->RunAction("treeex_show_or_hide*t");
  EXPECT_FALSE(tree.isHidden());
}

TEST_F(TreeExTest, BranchesHaveExpandMarksAndRowsHaveRoom) {
  TSkTreeEx& tree = Build();
  window_.show();
  QTreeWidgetItem* calibration = tree.topLevelItem(1);
  const QRect row = tree.visualItemRect(calibration);
  EXPECT_GE(row.height(), tree.fontMetrics().height() + 8) << "room around the caption";
  // The expand mark stands in front of the branch's row: a click on it opens the branch.
  ASSERT_FALSE(calibration->isExpanded());
  const QPoint mark(row.left() - tree.indentation() / 2, row.center().y());
  ASSERT_GE(mark.x(), 0) << "the row leaves room for a mark in front of it";
  QMouseEvent press(QEvent::MouseButtonPress, mark, tree.viewport()->mapToGlobal(mark), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, mark, tree.viewport()->mapToGlobal(mark), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree.viewport(), &release);
  EXPECT_TRUE(calibration->isExpanded());
  // A skin can draw the tree: it carries a theme object of its own.
  EXPECT_EQ(tree.property("skin").toString(), "tree_ex");
}

TEST_F(TreeExTest, WalkingPastABranchOpensTheNextBranchAndShowsItsPage) {
  // Chapters without a page of their own, as the calibration steps of a manual.
  dir_.Write("walk.txt", Cp("Подготовка\n\tПрогрев;warmup.htm\n\tПриборы;tools.htm\n"
                            "Напряжение\n\tНуль;zero.htm\n\tУсиление;gain.htm\nПроверка;check.htm\n"));
  TSkTreeEx& tree = Build();
  tree.LoadContents("walk.txt");
  built_->RunAction("treeex_go*t*tools.htm");
  struct Step {
    const char* command;
    const char* page;       // the focused item's file and the page shown
    const char* openFirst;  // the top-level branch that is open
  } const steps[] = {
      {"treeex_next*t", "zero.htm", "Напряжение"},  // into the next branch, opened
      {"treeex_next*t", "gain.htm", "Напряжение"},
      {"treeex_next*t", "check.htm", "Напряжение"},  // a page without steps opens nothing
      {"treeex_prev*t", "gain.htm", "Напряжение"},
      {"treeex_prev*t", "zero.htm", "Напряжение"},
      {"treeex_prev*t", "tools.htm", "Подготовка"},  // back to the last step of the branch above
  };
  for (const Step& step : steps) {
    built_->RunAction(step.command);
    EXPECT_EQ(tree.CurrentFile(), step.page) << step.command;
    EXPECT_THAT(View().Display().CurrentFile(), EndsWith(step.page)) << step.command;
    std::string open;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      if (tree.topLevelItem(i)->isExpanded()) open += tree.topLevelItem(i)->text(0).toStdString();
    }
    EXPECT_EQ(open, step.openFirst) << step.command << " to " << step.page;
  }

  // A chapter with a page of its own is shown and opened.
  tree.LoadContents("steps.txt");
  built_->RunAction("treeex_go*t*tools.htm//treeex_next*t");
  EXPECT_EQ(tree.CurrentFile(), "calib.htm");
  EXPECT_TRUE(tree.currentItem()->isExpanded());
  EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());
}

TEST_F(TreeExTest, FavouriteIsTheCaptionAndTheBareFile) {
  TSkStract& engine = BuildScreen(Screen() + "[fav]\ntype=pop_menu\nglob_action=html_load*h1\nfavorite=1\n");
  engine.RunAction("treeex_add_favorite*t");  // no focused item: nothing
  engine.RunAction("treeex_go*t*gain.htm//treeex_add_favorite*t");
  EXPECT_THAT(engine.Favorites().Entries(), ElementsAre(Cp("Усиление=deep.htm")));
}

TEST_F(TreeExTest, DescribeListsTheItems) {
  TSkTreeEx& tree = Build();
  built_->RunAction("treeex_go*t*zero.htm");
  PressKey(tree, Qt::Key_Space);
  QJsonObject out;
  tree.Describe(out);
  const QJsonArray items = out["items"].toArray();
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items[0].toObject()["checked"].type(), QJsonValue::Null);
  const QJsonObject zero = items[4].toObject();
  EXPECT_EQ(zero["file"].toString(), "zero.htm");
  EXPECT_EQ(zero["level"].toInt(), 1);
  EXPECT_TRUE(zero["checked"].toBool());
  EXPECT_TRUE(zero["expanded"].toBool()) << "the selected item opens";
  EXPECT_TRUE(items[3].toObject()["expanded"].toBool());
  EXPECT_EQ(out["file"].toString(), "zero.htm");
}

}  // namespace
}  // namespace folio::test
