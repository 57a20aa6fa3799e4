/*
 * Fills the kind and command tables without the web engine: the standard kinds, then the engine,
 * standard and print commands, then "flash" in its paper form and picture printing.
 */
#include "app/viewer_setup.h"
#include "objects/flash_on_paper.h"
#include "objects/standard_kinds.h"
#include "print/picture_printing.h"
#include "print/print_entry.h"

namespace folio {

ViewerTables MakeViewerTablesOnPaper() {
  ViewerTables tables;
  tables.kinds = StandardKinds();
  RegisterEngineCommands(tables.commands);
  RegisterStandardCommands(tables.commands);
  RegisterPrintCommands(tables.commands);
  RegisterFlashOnPaper(tables.kinds, tables.commands);
  RegisterImagePrintCommand(tables.commands);
  return tables;
}

}  // namespace folio
