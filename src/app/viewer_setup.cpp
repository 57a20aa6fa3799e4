#include "app/viewer_setup.h"

#include "flash/sk_flash.h"
#include "objects/standard_kinds.h"
#include "print/picture_printing.h"
#include "print/print_entry.h"

namespace folio {

ViewerTables MakeViewerTables() {
  ViewerTables tables;
  tables.kinds = StandardKinds();
  RegisterEngineCommands(tables.commands);
  RegisterStandardCommands(tables.commands);
  RegisterPrintCommands(tables.commands);
  RegisterFlashKind(tables.kinds);
  RegisterFlashCommands(tables.commands);
  RegisterImagePrintCommand(tables.commands);
  return tables;
}

}  // namespace folio
