// folio-import: turns a folder of HTML pages from anywhere (an exported help
// set, a documentation package, pages saved from an old CD) into a manual the
// viewer opens at once: the pages in Windows-1251 under OUT/pages with every
// other file of the folder, "file.ind", "contents.txt" and an "interface.dat"
// with ready screens carrying the manual's title.
//
//   folio-import SRC OUT [--title TEXT] [--lang ru|en] [--progress]
//
// SRC may also be a compiled help file (.chm): it is unpacked into a temporary
// folder and read as a help project, its contents as the tree and its keyword
// index as the index window. A folder with a help project file (.hhp) at its
// top is read the same way.
//
// The manual is written into a hidden folder beside OUT and renamed to OUT at
// the end, so a failed import leaves no half-written manual. SIGTERM, SIGINT
// and SIGHUP stop it at the next step, and what it wrote is removed then too.
//
// --progress prints "progress DONE TOTAL" on stderr after each step: each file
// of a .chm unpacked, then each file of the folder written, then the manual
// made whole; DONE never goes down and the last line has DONE equal to TOTAL.
//
// Exit 0 when the manual is written; 2 for bad arguments, a SRC that is not a
// folder or a readable .chm or holds no page, an OUT that is not empty or lies
// inside SRC, or a file that cannot be read or written; 3 when a signal stopped it.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/base/program_info.h"
#include "import/chm/chm_archive.h"
#include "import/folder_import.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 2;
constexpr int kStopped = 3;

// Set by a signal that asks the import to stop; read at each step.
volatile std::sig_atomic_t stopAsked = 0;

void AskToStop(int) { stopAsked = 1; }

void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  // A reader of the output that went away (the shelf that started the import
  // died) must not kill the import between two steps, with its half-written
  // folder left behind: the writes fail instead, and the import goes on or stops
  // on a signal as it would otherwise.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

// Prints "progress DONE TOTAL" lines when asked to; says stop once a signal came.
class ProgressLines {
 public:
  explicit ProgressLines(bool print) : print_(print) {}
  bool Step(std::size_t done, std::size_t total) {
    if (print_ && (done != lastDone_ || total != lastTotal_)) {
      std::fprintf(stderr, "progress %zu %zu\n", done, total);
      std::fflush(stderr);
      lastDone_ = done;
      lastTotal_ = total;
    }
    return stopAsked == 0;
  }

 private:
  bool print_;
  std::size_t lastDone_ = 0;
  std::size_t lastTotal_ = 0;
};

namespace fs = std::filesystem;

int Usage() {
  std::cerr << "usage: folio-import SRC OUT [--title TEXT] [--lang ru|en] [--progress]\n"
               "Makes a manual in the new or empty folder OUT from the HTML pages (.htm, .html) under SRC,\n"
               "or from the compiled help file SRC (.chm).\n"
               "--lang sets the language of its screens (else the pages' own).\n"
               "--progress prints \"progress DONE TOTAL\" lines on stderr as it goes.\n";
  return kFailed;
}

int Fail(const std::string& message) {
  std::cerr << "folio-import: " << message << "\n";
  return kFailed;
}

bool ParseArguments(int argc, char** argv, folio::FolderImportOptions& options, bool& progress) {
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
    } else if (arg == "--progress") {
      progress = true;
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

// A folder made for the run and removed with everything in it at the end,
// unless Keep is called.
class TemporaryFolder {
 public:
  TemporaryFolder() = default;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // Makes a new folder in `parent` whose name starts with `prefix`.
  bool Make(const fs::path& parent, const std::string& prefix) {
    std::string name = (parent / (prefix + "XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr) return false;
    path_ = name;
    return true;
  }
  const fs::path& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  fs::path path_;
};

bool IsChmFile(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::error_code ec;
  return extension == ".chm" && !fs::is_directory(path, ec);
}

// OUT must be new, or an empty folder.
bool CheckTarget(const fs::path& target, std::string& error) {
  std::error_code ec;
  if (!fs::exists(target, ec)) return true;
  if (!fs::is_directory(target, ec)) {
    error = "OUT exists and is not a folder: " + target.string();
    return false;
  }
  if (!fs::is_empty(target, ec)) {
    error = "OUT is not empty: " + target.string() + " (choose a new folder or empty it)";
    return false;
  }
  return true;
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-import SRC OUT [--title TEXT] [--lang ru|en] [--progress]\n"
    "Makes a manual the viewer opens at once from a folder of HTML pages (.htm,\n"
    ".html): the pages converted to Windows-1251 under OUT/pages with every other file\n"
    "of SRC, a search index (file.ind), a contents tree (contents.txt) and ready\n"
    "screens (interface.dat) carrying the manual's title. OUT must be new or empty.\n"
    "SRC may be a compiled help file (.chm) or a folder with a help project (.hhp):\n"
    "its contents (.hhc) makes the tree, its keyword index (.hhk) the index window,\n"
    "its title and default page are the manual's.\n"
    "\n"
    "Options:\n"
    "      --title TEXT  the manual's title (default: taken from the pages)\n"
    "      --lang ru|en  the language of its screens (default: the pages' own)\n"
    "      --progress    print \"progress DONE TOTAL\" on stderr after each step (a\n"
    "                    file of a .chm unpacked, a file of the folder written, the\n"
    "                    manual made whole); DONE never goes down and reaches TOTAL\n"
    "                    at the end; TOTAL is set again once a .chm is unpacked\n"
    "  -h, --help        print this help and exit\n"
    "      --version     print the version and exit\n"
    "\n"
    "SIGTERM, SIGINT or SIGHUP stop the import at its next step; nothing it wrote\n"
    "is left behind.\n"
    "\n"
    "Exit status: 0 the manual is written, 2 bad arguments, a SRC that holds no page,\n"
    "an OUT that is not empty, or a file that cannot be read or written, 3 stopped\n"
    "by a signal.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-import", kHelp)) return *answered;
  const auto started = std::chrono::steady_clock::now();
  folio::FolderImportOptions options;
  bool printProgress = false;
  if (!ParseArguments(argc, argv, options, printProgress)) return Usage();
  StopOnSignals();
  ProgressLines progress(printProgress);
  const auto stopped = [](const std::string& error) {
    if (error != folio::kImportStopped) return false;
    std::cerr << "folio-import: stopped\n";
    return true;
  };
  std::string error;
  const bool chm = IsChmFile(options.source);
  if (!(chm ? CheckTarget(options.target, error) : folio::CheckImportFolders(options, error)))
    return Fail(error);

  // A compiled help file is unpacked first and read as a help project.
  TemporaryFolder unpacked;
  if (chm) {
    if (!unpacked.Make(fs::temp_directory_path(), "folio-import-chm-"))
      return Fail("cannot make a temporary folder in " + fs::temp_directory_path().string());
    // Until the files are counted each file unpacked is taken to be one to write.
    std::size_t unpackedFiles = 0;
    std::optional<folio::HelpSetInfo> help =
        folio::UnpackChm(options.source, unpacked.Path(), error, [&](std::size_t done, std::size_t total) {
          unpackedFiles = total;
          return progress.Step(done, 2 * total + 1);
        });
    if (!help) return stopped(error) ? kStopped : Fail(error);
    options.stepsBefore = unpackedFiles;
    options.help = std::move(help);
    options.sourceName = options.source.string();
    options.source = unpacked.Path();
  }

  // The manual is made beside OUT and takes its name only when it is whole.
  const fs::path target = options.target;
  std::error_code ec;
  const fs::path parent = fs::absolute(target, ec).parent_path();
  fs::create_directories(parent, ec);
  TemporaryFolder partial;
  if (!partial.Make(parent, "." + fs::absolute(target, ec).filename().string() + ".partial-"))
    return Fail("cannot make a folder in " + parent.string());
  options.target = partial.Path();
  options.progress = [&](std::size_t done, std::size_t total) { return progress.Step(done, total); };
  const std::optional<folio::FolderImportResult> result = folio::ImportFolder(options, error);
  if (!result) return stopped(error) ? kStopped : Fail(error);
  if (fs::exists(target, ec)) fs::remove(target, ec);  // empty, as checked
  fs::rename(partial.Path(), target, ec);
  if (ec)
    return Fail("cannot rename " + partial.Path().string() + " to " + target.string() + ": " + ec.message());
  partial.Keep();
  // The folder was made for this user alone; the manual gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fs::permissions(target, static_cast<fs::perms>(0777 & ~mask), ec);
  options.target = target;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::string summary = folio::FolderImportSummary(options, *result, seconds);
  std::fwrite(summary.data(), 1, summary.size(), stdout);
  return kOk;
}
