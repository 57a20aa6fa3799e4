// The commands that work on input controls.

#include "engine/command_table.h"
#include "engine/sk_stract.h"
#include "objects/sk_combo_box.h"
#include "objects/standard_kinds.h"

namespace folio {

void RegisterInputCommands(CommandTable& table) {
  table.Register("combo_load", [](CommandCall& call) {
    if (auto* combo = call.engine.Find<TSkComboBox>(call.a0, ObjectKind::ComboBox))
      combo->ReloadItems(call.a1);
  });
}

}  // namespace folio
