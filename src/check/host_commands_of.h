#pragma once
// Which host window builds a description file, and so which commands its
// engine hands over to a hook that knows them.

#include <string_view>

#include "engine/host_commands.h"

namespace folio {

// The commands the host of `descriptionFile` handles (lower-case file name, no
// folder): the main window's start and page screens, the search window, the
// thesaurus, the print preview and the shelf of manuals. Other files ("struct_about.txt", files of
// "form_show") are built on windows whose engines have no hook: none.
HostCommandNames HostCommandsOf(std::string_view descriptionFile);

// The files whose host window has a hook, in the order above.
inline constexpr std::string_view kHostedDescriptionFiles[] = {"struct_main.txt",   "struct_show.txt",
                                                               "struct_search.txt", "struct_tesaurus.txt",
                                                               "struct_print.txt",  "struct_shelf.txt"};

// The first of those files whose host handles the command, or "".
std::string_view HostFileOf(std::string_view command);

}  // namespace folio
