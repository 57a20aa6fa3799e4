// folio-search: the viewer's search from the command line. Lists the pages of a
// manual whose text holds TEXT (every page its "file.ind" lists), or the chapter
// titles of a contents file that hold it, one hit per line as the results list
// shows them: title, a tab, the file name as the index writes it (UTF-8).
// With --context each page hit is followed by a line that begins with a tab and
// holds the words around the text's first place on the page, the found text in
// brackets. The pages are read from disk each time: nothing is kept or cached.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/program_info.h"
#include "core/base/text_lines.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/kinds/contents_file.h"
#include "core/search/page_text.h"
#include "core/search/search_index.h"
#include "core/search/search_scan.h"

namespace {

constexpr int kHits = 0;
constexpr int kNoHits = 1;
constexpr int kFailed = 2;
constexpr std::size_t kOutputPiece = 64 * 1024;

int Usage() {
  std::cerr << "usage:\n"
               "  folio-search DIR TEXT                     search the text of every page in DIR's file.ind\n"
               "  folio-search --context DIR TEXT           the same, each hit followed by a tab and the\n"
               "                                            words around the text on the page ([found])\n"
               "  folio-search --titles CONTENTS DIR TEXT   search the chapter titles of a contents file\n"
               "Exit: 0 hits, 1 no hits, 2 the folder or its index cannot be read.\n";
  return kFailed;
}

// Makes DIR the manual's folder, as the viewer does: its archive, else loose files.
bool OpenManual(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(dir, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    std::cerr << "folio-search: not a folder: " << dir << "\n";
    return false;
  }
  const std::string design = folio::Utf8ToCp1251(folder.lexically_normal().string());
  folio::SetProgramFolder(design.ends_with('/') ? design : design + "/");
  folio::OpenArchive(folio::ProgramPath("interface.dat"));
  return true;
}

// The line that follows a hit with --context: a tab and the marked words.
template <class Hit>
std::string ContextLine(const Hit& hit, const std::string& text) {
  std::string page;
  if (!folio::TryLoadPackedFile(page, hit.file)) return {};
  const std::optional<folio::HitContext> context = folio::FindHitContext(page, text);
  if (!context) return {};
  return "\t" + folio::Cp1251ToUtf8(folio::MarkedContext(*context)) + "\n";
}

// Prints the hits sorted; hits as strings (chapter titles) or as views into the
// index's lines. contextText: the text to find, for --context; empty without it.
template <class Hit>
int Print(std::vector<Hit> hits, const std::string& contextText = {}) {
  folio::SortSearchHits(hits);
  // Written out a piece at a time: thousands of hits need no buffer of their size.
  std::string out;
  out.reserve(kOutputPiece + 4096);
  for (const Hit& hit : hits) {
    folio::AppendCp1251AsUtf8(hit.title, out);
    out += '\t';
    folio::AppendCp1251AsUtf8(hit.file, out);
    out += '\n';
    if (!contextText.empty()) out += ContextLine(hit, contextText);
    if (out.size() >= kOutputPiece) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return hits.empty() ? kNoHits : kHits;
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-search DIR TEXT\n"
    "  or:  folio-search --titles CONTENTS DIR TEXT\n"
    "Searches a manual as the viewer's search window does and prints one hit per\n"
    "line: the title, a tab and the file name as the index writes it (UTF-8).\n"
    "\n"
    "Without --titles the text of every page DIR's file.ind lists is searched; with\n"
    "--titles the chapter titles of the contents file CONTENTS. Case is ignored.\n"
    "\n"
    "Options:\n"
    "      --titles CONTENTS  search the chapter titles of a contents file\n"
    "  -h, --help             print this help and exit\n"
    "      --version          print the version and exit\n"
    "\n"
    "Exit status: 0 with hits, 1 without, 2 when DIR or its index (or contents file)\n"
    "cannot be read.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-search", kHelp)) return *answered;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string contents;
  bool withContext = false;
  if (!args.empty() && args[0] == "--context") {
    withContext = true;
    args.erase(args.begin());
  } else if (!args.empty() && args[0] == "--titles") {
    if (args.size() != 4) return Usage();
    contents = folio::Utf8ToCp1251(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 2) return Usage();
  const std::string text = folio::Utf8ToCp1251(args[1]);
  if (text.empty()) {
    std::cerr << "folio-search: the text to find is empty\n";
    return kFailed;
  }
  if (!OpenManual(args[0])) return kFailed;

  if (!contents.empty()) {
    std::string bytes;
    if (!folio::LoadPackedFile(bytes, contents)) return kFailed;
    return Print(folio::FindChapterHits(folio::PlaceContents(folio::ParseContentsFile(bytes)), text));
  }
  std::string index;
  if (!folio::LoadPackedFile(index, folio::kSearchIndexName)) return kFailed;
  const std::vector<std::string_view> lines = folio::SplitLines(index);
  // The hits view into `index`, which outlives them.
  return Print(folio::ScanPageLines(lines, text), withContext ? text : std::string{});
}
