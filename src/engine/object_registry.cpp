#include "engine/object_registry.h"

#include "core/base/cp1251.h"
#include "engine/sk_object.h"

namespace folio {
namespace {

const std::string kNotFoundControl =
    " \xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xEA\xEE\xED\xF2\xF0\xEE\xEB: ";  // " Не найден контрол: "

// The command name of an action string: its text before the first "*".
std::string CommandOf(const std::string& action, std::string* arguments) {
  const std::size_t star = action.find('*');
  if (arguments != nullptr) *arguments = star == std::string::npos ? std::string{} : action.substr(star + 1);
  return action.substr(0, star);
}

}  // namespace

ObjectRegistry::ObjectRegistry(MissingListener reportMissing) : reportMissing_(std::move(reportMissing)) {}

void ObjectRegistry::Add(TSkObject& object) {
  const Entry entry{QPointer<QWidget>(object.Widget()), &object};
  all_.push_back(entry);
  byKind_[static_cast<std::size_t>(object.Kind())].push_back(entry);
}

void ObjectRegistry::DeleteAll() {
  for (auto it = all_.rbegin(); it != all_.rend(); ++it) {
    if (it->widget) delete it->widget.data();
  }
  all_.clear();
  for (auto& list : byKind_) list.clear();
}

TSkObject* ObjectRegistry::FindIn(const std::vector<Entry>& list, std::string_view name) {
  for (const Entry& entry : list) {
    if (entry.widget && EqualNoCaseCp1251(entry.object->Name(), name)) return entry.object;
  }
  return nullptr;
}

TSkObject* ObjectRegistry::GetControl(std::string_view name) const {
  TSkObject* found = FindIn(all_, name);
  if (found == nullptr) reportMissing_("GetControl." + kNotFoundControl + std::string(name), name);
  return found;
}

TSkObject* ObjectRegistry::GetComponent(std::string_view name, ObjectKind kind) const {
  TSkObject* found = FindIn(ListOf(kind), name);
  if (found == nullptr) reportMissing_("GetComponent." + kNotFoundControl + std::string(name), name);
  return found;
}

TSkObject* ObjectRegistry::ComboBoxByCommand(std::string_view command) const {
  for (const Entry& entry : ListOf(ObjectKind::ComboBox)) {
    if (entry.widget && EqualNoCaseCp1251(CommandOf(entry.object->Action(), nullptr), command))
      return entry.object;
  }
  return nullptr;
}

TSkObject* ObjectRegistry::SpeedButtonByCommand(std::string_view command, std::string_view arguments) const {
  for (const Entry& entry : ListOf(ObjectKind::SpeedButton)) {
    if (!entry.widget) continue;
    std::string rest;
    if (!EqualNoCaseCp1251(CommandOf(entry.object->Action(), &rest), command)) continue;
    if (arguments.empty() || EqualNoCaseCp1251(rest, arguments)) return entry.object;
  }
  return nullptr;
}

std::vector<TSkObject*> ObjectRegistry::AllObjects() const {
  std::vector<TSkObject*> out;
  for (const Entry& entry : all_) {
    if (entry.widget) out.push_back(entry.object);
  }
  return out;
}

std::vector<TSkObject*> ObjectRegistry::ObjectsOf(ObjectKind kind) const {
  std::vector<TSkObject*> out;
  for (const Entry& entry : ListOf(kind)) {
    if (entry.widget) out.push_back(entry.object);
  }
  return out;
}

}  // namespace folio
