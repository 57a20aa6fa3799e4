// folio-pack: packs a folder into an interface archive, lists it, reads a name
// through the viewer's lookup, or unpacks it.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/program_info.h"
#include "core/files/archive.h"
#include "core/files/disk_files.h"
#include "core/files/file_bytes.h"
#include "core/files/pack_writer.h"
#include "core/files/paths.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses; only Cat returns kNotFound, so a script can tell a missing name from a broken
// archive.
constexpr int kOk = 0;
constexpr int kNotFound = 1;
constexpr int kFailed = 2;

int Usage() {
  std::cerr << "usage:\n"
               "  folio-pack create ARCHIVE DIR [--scramble PATTERN]...\n"
               "  folio-pack list ARCHIVE\n"
               "  folio-pack cat ARCHIVE NAME\n"
               "  folio-pack extract ARCHIVE DIR\n"
               "PATTERN matches entry names (lower-case, '\\' between folders); '*' matches any run\n"
               "of characters, '?' one character.\n";
  return kFailed;
}

// Reads every regular file under the folder into memory, names each entry from its path relative
// to the folder, marks it scrambled when any pattern matches, then builds the whole archive before
// anything is written.
int Create(const std::string& archive, const std::string& folder, const std::vector<std::string>& patterns) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "folio-pack: not a folder: " << folder << "\n";
    return kFailed;
  }
  std::vector<folio::PackEntry> entries;
  // The walk stops at the first iteration error; that error is reported after the loop, so no
  // archive is written from a partial walk.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    folio::PackEntry entry;
    entry.name = folio::PackEntryName(fs::relative(it->path(), folder, ec).generic_string());
    if (!folio::ReadWholeFile(it->path(), entry.bytes)) {
      std::cerr << "folio-pack: cannot read " << it->path().string() << "\n";
      return kFailed;
    }
    for (const std::string& pattern : patterns) {
      // Patterns are converted to Windows-1251 to compare with entry names in that encoding; once
      // one pattern matches, the short-circuit skips the rest and the entry stays scrambled.
      entry.scrambled = entry.scrambled || folio::MatchesPattern(entry.name, folio::Utf8ToCp1251(pattern));
    }
    entries.push_back(std::move(entry));
  }
  if (ec) {
    std::cerr << "folio-pack: cannot walk " << folder << ": " << ec.message() << "\n";
    return kFailed;
  }
  // Sorting puts equal names side by side, and a stable sort keeps them in walk order, so one pass
  // over neighbours finds every duplicate; three files with one name give two warnings.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const folio::PackEntry& a, const folio::PackEntry& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].name == entries[i - 1].name) {
      std::cerr << "folio-pack: warning: two files pack as " << folio::Cp1251ToUtf8(entries[i].name)
                << "; the viewer reads the last one\n";
    }
  }

  std::string error;
  const std::optional<std::string> bytes = folio::BuildArchive(entries, error);
  if (!bytes) {
    std::cerr << "folio-pack: " << error << "\n";
    return kFailed;
  }
  // An existing archive is overwritten; checking the stream after close also catches a failure
  // that only shows when the buffer is flushed.
  std::ofstream out(archive, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  out.close();
  if (!out) {
    std::cerr << "folio-pack: cannot write " << archive << "\n";
    return kFailed;
  }
  return kOk;
}

// Opens the archive as the viewer does, with its folder as program and data folder.
bool Open(const std::string& archive) {
  // The program folder is set before the existence check, so later lookups resolve against the
  // archive's own folder; the check gives a clear message instead of relying on what OpenArchive
  // reports.
  std::error_code ec;
  const fs::path absolute = fs::absolute(archive, ec);
  const std::string path = folio::Utf8ToCp1251(absolute.string());
  folio::SetProgramFolder(folio::Utf8ToCp1251(absolute.parent_path().string()));
  if (!fs::exists(absolute, ec)) {
    std::cerr << "folio-pack: no archive at " << archive << "\n";
    return false;
  }
  return folio::OpenArchive(path);
}

int List(const std::string& archive) {
  if (!Open(archive)) return kFailed;
  // One tab-separated line per directory entry; the flag is widened to int so it prints as a
  // number, not as a character.
  for (const folio::TData& entry : folio::ArchiveState().directory) {
    std::cout << folio::Cp1251ToUtf8(entry.name) << '\t' << entry.size << '\t' << entry.offset << '\t'
              << int{entry.flag} << '\n';
  }
  return kOk;
}

int Cat(const std::string& archive, const std::string& name) {
  if (!Open(archive)) return kFailed;
  std::string bytes;
  // A name the lookup cannot find returns 1, not 2, and an empty name gets its own message.
  if (!folio::LoadPackedFile(bytes, folio::Utf8ToCp1251(name))) {
    if (name.empty()) std::cerr << "folio-pack: empty name\n";
    return kNotFound;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // A failed flush (a closed pipe, a full disk) turns a complete-looking output into exit status
  // 2.
  return std::fflush(stdout) == 0 ? kOk : kFailed;
}

// An entry name is safe to unpack when it stays inside the target folder.
bool SafeRelativePath(const fs::path& path) {
  // Any "." or ".." part is refused, even one that would stay inside the folder: "a/../b" is
  // skipped, "a/b" is written.
  if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
  return std::none_of(path.begin(), path.end(),
                      [](const fs::path& part) { return part == ".." || part == "."; });
}

int Extract(const std::string& archive, const std::string& folder) {
  if (!Open(archive)) return kFailed;
  int status = kOk;
  const auto& directory = folio::ArchiveState().directory;
  // Bad entries are skipped and counted as a failure, and the loop goes on, so one bad entry still
  // leaves every good one written, with exit status 2.
  for (std::size_t i = 0; i < directory.size(); ++i) {
    const fs::path relative(folio::NativePath(directory[i].name));
    const std::string shown = folio::Cp1251ToUtf8(directory[i].name);
    const std::optional<std::string> bytes = folio::ReadEntry(static_cast<int>(i));
    if (!SafeRelativePath(relative) || !bytes) {
      // When the bytes were read, the name must have been the reason for skipping.
      std::cerr << "folio-pack: skipped " << (bytes ? "unsafe name " : "unreadable entry ") << shown << "\n";
      status = kFailed;
      continue;
    }
    const fs::path target = fs::path(folder) / relative;
    std::error_code ec;
    // A folder that cannot be made is not reported here; opening the file then fails, and that is
    // caught below.
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) {
      std::cerr << "folio-pack: cannot write " << target.string() << "\n";
      status = kFailed;
    }
  }
  return status;
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-pack create ARCHIVE DIR [--scramble PATTERN]...\n"
    "  or:  folio-pack list ARCHIVE\n"
    "  or:  folio-pack cat ARCHIVE NAME\n"
    "  or:  folio-pack extract ARCHIVE DIR\n"
    "Packs, lists and reads the interface archives (interface.dat) of manuals.\n"
    "\n"
    "  create    pack every file under DIR into ARCHIVE; entries whose names match\n"
    "            a PATTERN are stored scrambled\n"
    "  list      print each entry: name, size, offset, flag (tab-separated)\n"
    "  cat       write the entry NAME to standard output, found as the viewer finds it\n"
    "  extract   write every entry into DIR\n"
    "\n"
    "PATTERN matches entry names (lower-case, '\\' between folders); '*' matches any\n"
    "run of characters, '?' one character.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 the name is not in the archive, 2 bad arguments or an\n"
    "archive or file that cannot be read or written.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-pack", kHelp)) return *answered;
  // The arguments exclude the program name, so args[0] is the command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string& command = args[0];
  if (command == "create" && args.size() >= 3) {
    std::vector<std::string> patterns;
    // Everything after DIR must come in "--scramble PATTERN" pairs: "create a.dat d --scramble
    // *.txt" reads args[4] as the pattern, while a lone trailing "--scramble" prints the usage.
    for (std::size_t i = 3; i < args.size(); i += 2) {
      if (args[i] != "--scramble" || i + 1 >= args.size()) return Usage();
      patterns.push_back(args[i + 1]);
    }
    return Create(args[1], args[2], patterns);
  }
  if (command == "list" && args.size() == 2) return List(args[1]);
  if (command == "cat" && args.size() == 3) return Cat(args[1], args[2]);
  if (command == "extract" && args.size() == 3) return Extract(args[1], args[2]);
  // An unknown command, or a known one with the wrong number of arguments, prints the usage and
  // exits with 2.
  return Usage();
}
