// The creation order of a description file's sections and where each one goes.

#include "core/describe/creation_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each step as "form f", "menu m1", "p1" (on the page) or "b1 in p1".
std::vector<std::string> Steps(const std::vector<PlanSection>& sections, const CreationPlan& plan) {
  // Turns each plan step back into readable text so expectations can be written as strings. Steps
  // refer to sections by index into the input vector, so the names are looked up here.
  std::vector<std::string> steps;
  for (const PlanStep& step : plan.steps) {
    std::string text = sections[step.section].name;
    // Only the Form and Menu passes get a prefix. Every other pass prints the bare name, so an
    // object placed straight on the page shows as just its name.
    if (step.pass == PlanStep::Pass::Form) text = "form " + text;
    if (step.pass == PlanStep::Pass::Menu) text = "menu " + text;
    // A negative parent means the step has no container and goes on the page. The index is cast to
    // size_t only after that check.
    if (step.parent >= 0) text += " in " + sections[static_cast<std::size_t>(step.parent)].name;
    steps.push_back(text);
  }
  return steps;
}

// Maps index lists such as unplaced and extraForms to names. Order is kept, so the expectations
// also check the order the plan reports them in.
std::vector<std::string> Names(const std::vector<PlanSection>& sections,
                               const std::vector<std::size_t>& indices) {
  std::vector<std::string> names;
  for (const std::size_t i : indices) names.push_back(sections[i].name);
  return names;
}

TEST(PlanCreationTest, CreatesContainerChildrenRightAfterTheirContainer) {
  struct Case {
    std::string name;
    std::vector<PlanSection> sections;
    std::vector<std::string> steps;
  };
  // Masters are matched without regard to case, and a master of "" or of the form both put a
  // section on the page with no "in". In the first case b1 and b2 are created right after p1,
  // though t1 stands between them in the file. In the third case the expected order puts r2 before
  // r1, although r1 stands first in the file.
  const std::vector<Case> cases = {
      {"children follow their container wherever they stand",
       {{"f", "form", ""},
        {"m1", "pop_menu", ""},
        {"p1", "panel", "f"},
        {"b1", "button", "p1"},
        {"t1", "tree", "f"},
        {"b2", "button", "p1"}},
       {"form f", "menu m1", "p1", "b1 in p1", "b2 in p1", "t1"}},
      {"a section before its master",
       {{"b1", "button", "p1"}, {"f", "form", ""}, {"p1", "panel", ""}, {"t1", "tree", "f"}},
       {"form f", "p1", "b1 in p1", "t1"}},
      {"the index stays when a child before it leaves: it skips one, the next round takes it",
       {{"f", "form", ""},
        {"c", "label", "p"},
        {"p", "scroll_box", "f"},
        {"r1", "button", ""},
        {"r2", "button", "f"}},
       {"form f", "p", "c in p", "r2", "r1"}},
      {"a section before its master among top-aligned panels",
       {{"f", "form", ""},
        {"a", "panel", ""},
        {"k", "button", "p"},
        {"p", "panel", ""},
        {"q", "panel", ""},
        {"z", "panel", ""}},
       {"form f", "a", "p", "k in p", "z", "q"}},
      {"children after their container change nothing in the order",
       {{"f", "form", ""}, {"p", "panel", ""}, {"k", "button", "p"}, {"q", "panel", ""}, {"z", "panel", ""}},
       {"form f", "p", "k in p", "q", "z"}},
      {"nested containers depth first",
       {{"f", "form", ""},
        {"p1", "panel", "f"},
        {"y", "button", "p1"},
        {"p2", "parent_panel", "p1"},
        {"x", "label", "s1"},
        {"s1", "flash", "p2"},
        {"z", "button", "p2"},
        {"w", "button", "p1"}},
       {"form f", "p1", "y in p1", "p2 in p1", "s1 in p2", "x in s1", "z in p2", "w in p1"}},
      {"menus come before every object, in file order",
       {{"b", "button", ""}, {"m2", "pop_menu", ""}, {"f", "form", ""}, {"m1", "pop_menu", ""}},
       {"form f", "menu m2", "menu m1", "b"}},
      {"types and masters without regard to case",
       {{"Main", "FORM", ""}, {"P1", "Panel", "MAIN"}, {"b1", "button", "p1"}, {"m", "Pop_Menu", ""}},
       {"form Main", "menu m", "P1", "b1 in P1"}},
      {"Cyrillic masters",
       {{Cp("Форма"), "form", ""}, {Cp("Панель"), "panel", Cp("ФОРМА")}, {"b", "button", Cp("пАНЕЛЬ")}},
       {Cp("form Форма"), Cp("Панель"), Cp("b in Панель")}},
      {"sections of type none and without a type create nothing",
       {{"f", "form", ""}, {"n", "none", ""}, {"N2", "NONE", "f"}, {"bare", "", "f"}, {"b", "button", ""}},
       {"form f", "b"}},
      {"other types are placed like any object",
       {{"f", "form", ""}, {"keys", "hot_key", ""}, {"odd", "no_such_kind", "f"}},
       {"form f", "keys", "odd"}},
  };
  for (const auto& c : cases) {
    // Labels each failure with the case name, since every case runs inside this one test.
    SCOPED_TRACE(c.name);
    const CreationPlan plan = PlanCreation(c.sections);
    EXPECT_THAT(Steps(c.sections, plan), ElementsAreArray(c.steps));
    // Every case here is fully placeable, so a non-empty unplaced list means a section was
    // dropped.
    EXPECT_THAT(plan.unplaced, IsEmpty());
  }
}

TEST(PlanCreationTest, ListsSectionsThatCannotBePlaced) {
  struct Case {
    std::string name;
    std::vector<PlanSection> sections;
    std::vector<std::string> steps;
    std::vector<std::string> unplaced;
  };
  // A section whose master is never created is itself unplaced, and so is anything whose master
  // chain leads to it; "a master that is not a container" loses both a and b. In the last case p
  // and q name each other and s names itself, and all three are reported in file order. "F" still
  // finds the first form f, but g, a second form, cannot hold a.
  const std::vector<Case> cases = {
      {"a master that does not exist",
       {{"f", "form", ""}, {"a", "button", "nowhere"}, {"b", "button", "f"}},
       {"form f", "b"},
       {"a"}},
      {"a master that is not a container",
       {{"f", "form", ""}, {"t", "tree", "f"}, {"a", "button", "t"}, {"b", "label", "a"}},
       {"form f", "t"},
       {"a", "b"}},
      {"a master of type none",
       {{"f", "form", ""}, {"n", "none", "f"}, {"a", "button", "n"}},
       {"form f"},
       {"a"}},
      {"a master that is a second form",
       {{"f", "form", ""}, {"g", "form", ""}, {"a", "button", "g"}, {"b", "button", "F"}},
       {"form f", "b"},
       {"a"}},
      {"masters in a ring",
       {{"f", "form", ""}, {"p", "panel", "q"}, {"q", "panel", "p"}, {"s", "panel", "s"}},
       {"form f"},
       {"p", "q", "s"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CreationPlan plan = PlanCreation(c.sections);
    EXPECT_THAT(Steps(c.sections, plan), ElementsAreArray(c.steps));
    // Unplaced sections are compared by name and in order, not as a set.
    EXPECT_THAT(Names(c.sections, plan.unplaced), ElementsAreArray(c.unplaced));
  }
}

// Only the first form, in any type case, gets the Form pass and gives the page its name. The page
// name comes out lower-cased as "main". Later forms go to extraForms and create no steps. c, whose
// master "main" names that form, is placed on the page without "in", after b in file order.
TEST(PlanCreationTest, TheFirstFormDescribesThePage) {
  const std::vector<PlanSection> sections = {{"b", "button", ""},
                                             {"Main", "form", ""},
                                             {"Other", "Form", ""},
                                             {"c", "button", "main"},
                                             {"d", "form", ""}};
  const CreationPlan plan = PlanCreation(sections);
  EXPECT_TRUE(plan.hasForm);
  EXPECT_EQ(plan.pageName, "main");
  EXPECT_THAT(Steps(sections, plan), ElementsAre("form Main", "b", "c"));
  EXPECT_THAT(Names(sections, plan.extraForms), ElementsAre("Other", "d"));
}

// With no form, only sections with an empty master reach the page. b names a master f that does
// not exist and is reported unplaced, and pageName stays empty.
TEST(PlanCreationTest, WithoutAFormOnlyEmptyMastersGoOnThePage) {
  const std::vector<PlanSection> sections = {{"m", "pop_menu", ""},
                                             {"p", "panel", ""},
                                             {"a", "button", "p"},
                                             {"b", "button", "f"},
                                             {"c", "label", ""}};
  const CreationPlan plan = PlanCreation(sections);
  EXPECT_FALSE(plan.hasForm);
  EXPECT_EQ(plan.pageName, "");
  EXPECT_THAT(Steps(sections, plan), ElementsAre("menu m", "p", "a in p", "c"));
  EXPECT_THAT(Names(sections, plan.unplaced), ElementsAre("b"));
}

TEST(PlanCreationTest, AnEmptyFileHasNoSteps) {
  // An empty section list yields no steps and no form.
  const CreationPlan plan = PlanCreation({});
  EXPECT_THAT(plan.steps, IsEmpty());
  EXPECT_FALSE(plan.hasForm);
}

// The check is exact: "Panel" and "panel " are rejected here, while PlanCreation above still
// treats "Panel" as a container, so folding case happens outside this function. Neither a form nor
// a menu counts as a container.
TEST(IsContainerTypeTest, KnowsTheContainerKinds) {
  for (const std::string type : {"panel", "parent_panel", "flash", "scroll_box"}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(IsContainerType(type));
  }
  for (const std::string type : {"form", "button", "Panel", "panel ", "", "media", "pop_menu", "scroll"}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(IsContainerType(type));
  }
}

}  // namespace
}  // namespace folio
