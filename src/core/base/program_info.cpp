/*
 * Answers a leading "--help", "-h" or "--version" argument by writing the help text or "NAME
 * VERSION" to standard output; the version comes from FOLIO_VERSION, which the build defines.
 */
#include "core/base/program_info.h"

#include <cstdio>

namespace folio {

std::string_view FolioVersion() { return FOLIO_VERSION; }

std::string VersionText(std::string_view program) {
  std::string text(program);
  text += ' ';
  text += FolioVersion();
  text += "\n";
  return text;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, std::string_view program,
                                       std::string_view help) {
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  std::string text;
  if (first == "--help" || first == "-h") {
    text = help;
  } else if (first == "--version") {
    text = VersionText(program);
  } else {
    return std::nullopt;
  }
  // A short write and a failing flush both give status 1, since an error in buffered output may
  // only show when it is flushed.
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace folio
