#pragma once
// Which host window builds a description file, and so which commands its
// engine hands over to a hook that knows them.

#include <string_view>

#include "engine/host_commands.h"

namespace folio {

// The commands the host of `descriptionFile` handles (lower-case file name, no
// folder): the main window's start and page screens, the search window, the
// thesaurus and the print preview. Other files ("struct_about.txt", files of
// "form_show") are built on windows whose engines have no hook: none.
HostCommandNames HostCommandsOf(std::string_view descriptionFile);

// Every host's commands, for names run from places whose host is not known.
bool AnyHostHandles(std::string_view command);

}  // namespace folio
