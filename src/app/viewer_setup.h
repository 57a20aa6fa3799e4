#pragma once
// What every program that builds screens sets up once: the factory table with
// every kind and the command table with every command.

#include "engine/command_table.h"
#include "engine/kind_registry.h"

namespace folio {

struct ViewerTables {
  KindRegistry kinds;
  CommandTable commands;
};

// Every kind and command of the viewer, "flash" as its player (the web engine
// starts when a "flash" object is made). In folio_app.
ViewerTables MakeViewerTables();

// The same kinds and commands with "flash" as it stands on paper
// (objects/flash_on_paper.h): its keys and clip are checked, no player is made.
// In folio_viewer_tables, which does not link the web engine: the manual checker
// builds its screens with these.
ViewerTables MakeViewerTablesOnPaper();

}  // namespace folio
