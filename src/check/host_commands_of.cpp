#include "check/host_commands_of.h"

#include "app/main_window.h"
#include "print/preview_form.h"

namespace folio {

HostCommandNames HostCommandsOf(std::string_view descriptionFile) {
  if (descriptionFile == "struct_main.txt") return kStartScreenHostCommands;
  if (descriptionFile == "struct_show.txt") return kPageScreenHostCommands;
  if (descriptionFile == "struct_search.txt") return kSearchHostCommands;
  if (descriptionFile == "struct_tesaurus.txt") return kThesaurusHostCommands;
  if (descriptionFile == "struct_print.txt") return kPreviewHostCommands;
  return {};
}

bool AnyHostHandles(std::string_view command) {
  for (const HostCommandNames names : {HostCommandNames(kStartScreenHostCommands), HostCommandNames(kPageScreenHostCommands),
                                       HostCommandNames(kSearchHostCommands), HostCommandNames(kThesaurusHostCommands),
                                       HostCommandNames(kPreviewHostCommands)}) {
    if (HostHandles(names, command)) return true;
  }
  return false;
}

}  // namespace folio
