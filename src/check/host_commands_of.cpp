/*
 * Maps a lower-case description file name to the commands its host window handles. It also maps
 * back from a command to the first hosted file whose window handles it.
 */
#include "check/host_commands_of.h"

#include "app/main_window.h"
#include "app/shelf_window.h"
#include "print/preview_form.h"

namespace folio {

HostCommandNames HostCommandsOf(std::string_view descriptionFile) {
  if (descriptionFile == "struct_main.txt") return kStartScreenHostCommands;
  if (descriptionFile == "struct_show.txt") return kPageScreenHostCommands;
  if (descriptionFile == "struct_search.txt") return kSearchHostCommands;
  if (descriptionFile == "struct_tesaurus.txt") return kThesaurusHostCommands;
  if (descriptionFile == "struct_print.txt") return kPreviewHostCommands;
  if (descriptionFile == "struct_shelf.txt") return kShelfHostCommands;
  // Any other name gets an empty set, including a known name with a folder or with other case.
  return {};
}

std::string_view HostFileOf(std::string_view command) {
  for (const std::string_view file : kHostedDescriptionFiles) {
    if (HostHandles(HostCommandsOf(file), command)) return file;
  }
  return {};
}

}  // namespace folio
