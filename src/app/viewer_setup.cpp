#include "app/viewer_setup.h"

#include "flash/sk_flash.h"

namespace folio {

ViewerTables MakeViewerTables() {
  ViewerTables tables = MakeViewerTablesOnPaper();
  // The player over the paper object, its commands over theirs.
  RegisterFlashKind(tables.kinds);
  RegisterFlashCommands(tables.commands);
  return tables;
}

}  // namespace folio
