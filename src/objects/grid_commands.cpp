// The command that works on grids: "grid_print".

#include "engine/command_table.h"
#include "engine/sk_stract.h"
#include "objects/sk_grid.h"
#include "objects/standard_kinds.h"

namespace folio {

void RegisterGridCommands(CommandTable& table) {
  table.Register("grid_print", [](CommandCall& call) {
    if (auto* grid = call.engine.Find<TSkGrid>(call.a0, ObjectKind::Grid)) grid->PrintGrid();
  });
}

}  // namespace folio
