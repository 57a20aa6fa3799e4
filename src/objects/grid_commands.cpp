// The command that works on grids, for programs without printing: "grid_print"
// says that printing is not available. The print layer registers the real one
// over it (print/print_entry.h).

#include "core/base/reader_texts.h"
#include "engine/command_table.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/sk_grid.h"
#include "objects/standard_kinds.h"
#include "platform/platform.h"

namespace folio {
namespace {

const char kPrintUnavailable[] =
    "\xCF\xE5\xF7\xE0\xF2\xFC \xE2 \xFD\xF2\xEE\xE9 \xE2\xE5\xF0\xF1\xE8\xE8 "
    "\xED\xE5\xE4\xEE\xF1\xF2\xF3\xEF\xED\xE0.";  // "Печать в этой версии недоступна."

}  // namespace

void RegisterGridCommands(CommandTable& table) {
  table.Register("grid_print", [](CommandCall& call) {
    if (call.engine.Find<TSkGrid>(call.a0, ObjectKind::Grid) != nullptr) {
      const EngineEnvironment& environment = call.engine.Host().Environment();
      environment.platform.Messages().ShowMessage(MessageKind::Plain,
                                                  ReaderText(environment.readerLanguage, kPrintUnavailable));
    }
  });
}

}  // namespace folio
