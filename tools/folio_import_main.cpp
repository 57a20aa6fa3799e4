// folio-import: turns a folder of HTML pages from anywhere (an exported help
// set, a documentation package, pages saved from an old CD) into a manual the
// viewer opens at once: the pages in Windows-1251 under OUT/pages with every
// other file of the folder, "file.ind", "contents.txt" and an "interface.dat"
// with ready screens carrying the manual's title.
//
//   folio-import SRC OUT [--title TEXT] [--lang ru|en]
//
// Exit 0 when the manual is written; 2 for bad arguments, a SRC that is not a
// folder or holds no page, an OUT that is not empty or lies inside SRC, or a
// file that cannot be read or written.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/base/program_info.h"
#include "import/folder_import.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 2;

int Usage() {
  std::cerr << "usage: folio-import SRC OUT [--title TEXT] [--lang ru|en]\n"
               "Makes a manual in the new or empty folder OUT from the HTML pages (.htm, .html) under SRC.\n"
               "--lang sets the language of its screens (else the pages' own).\n";
  return kFailed;
}

int Fail(const std::string& message) {
  std::cerr << "folio-import: " << message << "\n";
  return kFailed;
}

bool ParseArguments(int argc, char** argv, folio::FolderImportOptions& options) {
  std::vector<std::string> positional;
  bool titleGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--title" && i + 1 < argc) {
      options.title = argv[++i];
      titleGiven = true;
    } else if (arg == "--lang" && i + 1 < argc) {
      options.language = argv[++i];
      if (options.language != "ru" && options.language != "en") return false;
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2 || (titleGiven && options.title.empty())) return false;
  options.source = positional[0];
  options.target = positional[1];
  return true;
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-import SRC OUT [--title TEXT]\n"
    "Makes a manual the viewer opens at once from a folder of HTML pages (.htm,\n"
    ".html): the pages converted to Windows-1251 under OUT/pages with every other file\n"
    "of SRC, a search index (file.ind), a contents tree (contents.txt) and ready\n"
    "screens (interface.dat) carrying the manual's title. OUT must be new or empty.\n"
    "\n"
    "Options:\n"
    "      --title TEXT  the manual's title (default: taken from the pages)\n"
    "  -h, --help        print this help and exit\n"
    "      --version     print the version and exit\n"
    "\n"
    "Exit status: 0 the manual is written, 2 bad arguments, a SRC that holds no page,\n"
    "an OUT that is not empty, or a file that cannot be read or written.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-import", kHelp)) return *answered;
  const auto started = std::chrono::steady_clock::now();
  folio::FolderImportOptions options;
  if (!ParseArguments(argc, argv, options)) return Usage();
  std::string error;
  if (!folio::CheckImportFolders(options, error)) return Fail(error);
  const std::optional<folio::FolderImportResult> result = folio::ImportFolder(options, error);
  if (!result) return Fail(error);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::string summary = folio::FolderImportSummary(options, *result, seconds);
  std::fwrite(summary.data(), 1, summary.size(), stdout);
  return kOk;
}
