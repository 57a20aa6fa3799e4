// libFuzzer target: the creation plan of description files made from the input.
//
// Every three bytes make one section: its name, type and master, each picked from a
// small pool (names differing only in case, Cyrillic ones included) so that masters
// often name other sections. Besides the sanitizers' checks it traps when a section
// is created twice, when a step's container is not created before it, or when a
// section is neither created, reported nor one that creates nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cp1251.h"
#include "core/describe/creation_plan.h"

namespace {

constexpr std::array<std::string_view, 10> kNames = {"f", "F", "p", "P", "q", "b", "\xC6", "\xE6", "g", "p "};
constexpr std::array<std::string_view, 14> kTypes = {
    "form",       "FORM",   "pop_menu", "panel", "Panel",   "parent_panel", "flash",
    "scroll_box", "button", "none",     "",      "hot_key", "label",        "NONE"};

std::vector<folio::PlanSection> SectionsFrom(const std::uint8_t* data, std::size_t size) {
  std::vector<folio::PlanSection> sections;
  for (std::size_t i = 0; i + 2 < size && sections.size() < 64; i += 3) {
    const std::size_t masterPick = data[i + 2] % (kNames.size() + 1);
    sections.push_back({std::string(kNames[data[i] % kNames.size()]),
                        std::string(kTypes[data[i + 1] % kTypes.size()]),
                        masterPick == kNames.size() ? std::string() : std::string(kNames[masterPick])});
  }
  return sections;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<folio::PlanSection> sections = SectionsFrom(data, size);
  const folio::CreationPlan plan = folio::PlanCreation(sections);

  enum class Fate { None, Created, Unplaced, ExtraForm };
  std::vector<Fate> fate(sections.size(), Fate::None);
  auto settle = [&fate](std::size_t section, Fate outcome) {
    if (section >= fate.size() || fate[section] != Fate::None) __builtin_trap();
    fate[section] = outcome;
  };

  std::size_t forms = 0;
  for (const folio::PlanStep& step : plan.steps) {
    settle(step.section, Fate::Created);
    const folio::PlanSection& section = sections[step.section];
    if (step.pass == folio::PlanStep::Pass::Form) ++forms;
    if (step.parent >= 0) {
      const auto parent = static_cast<std::size_t>(step.parent);
      // The container exists already, is one, and is the section's master.
      if (parent >= sections.size() || fate[parent] != Fate::Created) __builtin_trap();
      if (!folio::IsContainerType(folio::LowerCp1251(sections[parent].type))) __builtin_trap();
      if (!folio::EqualNoCaseCp1251(sections[parent].name, section.master)) __builtin_trap();
    } else if (step.pass == folio::PlanStep::Pass::Object) {
      if (!section.master.empty() && folio::LowerCp1251(section.master) != plan.pageName) __builtin_trap();
    }
  }
  if (forms > 1 || (forms == 1) != plan.hasForm) __builtin_trap();
  for (const std::size_t section : plan.unplaced) settle(section, Fate::Unplaced);
  for (const std::size_t section : plan.extraForms) settle(section, Fate::ExtraForm);

  // What is left creates nothing by its type.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::string type = folio::LowerCp1251(sections[i].type);
    if (fate[i] == Fate::None && !type.empty() && type != "none") __builtin_trap();
    if (fate[i] != Fate::None && (type.empty() || type == "none")) __builtin_trap();
  }
  return 0;
}
