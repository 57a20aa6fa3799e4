#pragma once
// What every program of the project answers before it needs anything else (a
// display, a manual, a folder): "--help" (or "-h") and "--version" as its first
// argument. The answer goes to standard output and the program exits 0, as
// Debian's conventions and help2man, which makes the manual pages, expect.

#include <optional>
#include <string>
#include <string_view>

namespace folio {

// The project's version ("0.1.0"), set by the build.
std::string_view FolioVersion();

// "NAME VERSION" and a line end, as `NAME --version` prints it.
std::string VersionText(std::string_view program);

// When argv[1] is "--help", "-h" or "--version", writes `help` or the version
// text to standard output and returns the exit status (0; 1 when standard output
// cannot be written); otherwise returns nothing and the program goes on.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, std::string_view program,
                                       std::string_view help);

}  // namespace folio
