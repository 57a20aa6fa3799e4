#include "core/describe/creation_plan.h"

#include <array>
#include <vector>

#include "core/base/cp1251.h"

namespace folio {
namespace {

// Places a section and, when it is a container, every pending section that names it
// as master, depth first. Written with an explicit stack so that a long chain of
// nested containers cannot exhaust the call stack.
class ObjectPass {
 public:
  ObjectPass(const std::vector<PlanSection>& sections, const std::vector<std::string>& lowerTypes,
             std::vector<bool>& pending, std::vector<PlanStep>& steps)
      : sections_(sections), lowerTypes_(lowerTypes), pending_(pending), steps_(steps) {}

  void PlaceWithChildren(std::size_t root) {
    Place(root, -1);
    while (!open_.empty()) {
      OpenContainer& top = open_.back();
      const std::string_view name = sections_[top.section].name;
      std::size_t child = top.next;
      while (child < sections_.size() &&
             !(pending_[child] && EqualNoCaseCp1251(sections_[child].master, name))) {
        ++child;
      }
      if (child == sections_.size()) {
        open_.pop_back();
        continue;
      }
      top.next = child + 1;
      Place(child, static_cast<int>(top.section));  // may open a new container: `top` is not used after this
    }
  }

 private:
  struct OpenContainer {
    std::size_t section;
    std::size_t next;  // where the search for its next child goes on
  };

  void Place(std::size_t section, int parent) {
    steps_.push_back({PlanStep::Pass::Object, section, parent});
    pending_[section] = false;
    if (IsContainerType(lowerTypes_[section])) open_.push_back({section, 0});
  }

  const std::vector<PlanSection>& sections_;
  const std::vector<std::string>& lowerTypes_;
  std::vector<bool>& pending_;
  std::vector<PlanStep>& steps_;
  std::vector<OpenContainer> open_;
};

}  // namespace

bool IsContainerType(std::string_view lowerType) {
  constexpr std::array<std::string_view, 4> kContainers = {"panel", "parent_panel", "flash", "scroll_box"};
  for (const std::string_view container : kContainers) {
    if (lowerType == container) return true;
  }
  return false;
}

CreationPlan PlanCreation(const std::vector<PlanSection>& sections) {
  CreationPlan plan;
  const std::size_t count = sections.size();
  std::vector<std::string> lowerTypes;
  lowerTypes.reserve(count);
  for (const PlanSection& section : sections) lowerTypes.push_back(LowerCp1251(section.type));
  std::vector<bool> pending(count, true);

  for (std::size_t i = 0; i < count; ++i) {
    if (lowerTypes[i] != "form") continue;
    pending[i] = false;
    if (plan.hasForm) {
      plan.extraForms.push_back(i);
      continue;
    }
    plan.hasForm = true;
    plan.pageName = LowerCp1251(sections[i].name);
    plan.steps.push_back({PlanStep::Pass::Form, i, -1});
  }

  for (std::size_t i = 0; i < count; ++i) {
    if (pending[i] && lowerTypes[i] == "pop_menu") {
      pending[i] = false;
      plan.steps.push_back({PlanStep::Pass::Menu, i, -1});
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    if (lowerTypes[i].empty() || lowerTypes[i] == "none") pending[i] = false;
  }

  // The walk over the pending list: a section on the page is created with its
  // children and leaves the list; the index stays where it was, so when children
  // that stood before it left the list too, it now points further on. At the end
  // of the list the walk starts again at 0; it ends when the list is empty or a
  // whole round placed nothing.
  ObjectPass objects(sections, lowerTypes, pending, plan.steps);
  std::vector<std::size_t> list;
  for (std::size_t i = 0; i < count; ++i) {
    if (pending[i]) list.push_back(i);
  }
  std::size_t index = 0;
  std::size_t missesInARow = 0;
  while (!list.empty() && missesInARow < list.size()) {
    if (index >= list.size()) index = 0;
    const std::size_t section = list[index];
    const std::string& master = sections[section].master;
    if (master.empty() || LowerCp1251(master) == plan.pageName) {
      objects.PlaceWithChildren(section);
      std::erase_if(list, [&pending](std::size_t i) { return !pending[i]; });
      missesInARow = 0;
    } else {
      ++index;
      ++missesInARow;
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    if (pending[i]) plan.unplaced.push_back(i);
  }
  return plan;
}

}  // namespace folio
