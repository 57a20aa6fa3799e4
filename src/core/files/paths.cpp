/*
 * Converts between the manual's Windows-1251 names with '\' separators and this system's native
 * paths. The program folder is kept in one function-local string. It is filled from /proc/self/exe
 * on first use and replaced by SetProgramFolder. ProgramPath, ResolveDataPath and
 * StripProgramFolder all read it. TempFileName and RemoveStaleTempFiles share a file-name layout
 * that carries the creating process id, which is how files left by a dead process are recognised.
 */
#include "core/files/paths.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/cp1251.h"
#include "core/files/disk_files.h"

namespace folio {
namespace {

// The folder of the running program, read once from the kernel.
std::string ExecutableFolder() {
  std::array<char, 4096> buffer{};
  // readlink adds no terminating zero, so one byte is kept free and the returned length is used;
  // on failure the root "/" is taken.
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "/";
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  // Keeps everything up to and including the last '/', so the folder ends with a separator.
  path.erase(path.find_last_of('/') + 1);
  return Utf8ToCp1251(path);
}

std::string& ProgramFolderSetting() {
  // Initialised on the first call only; returning the reference lets SetProgramFolder replace the
  // value for every later caller.
  static std::string folder = ExecutableFolder();
  return folder;
}

// Removes the last folder of a folder path that ends with a separator; a root
// ("/", "\" or "C:\") stays as it is.
std::string ParentFolder(std::string folder) {
  // The roots "/" and "\" and the empty string come back as given.
  if (folder.size() <= 1) return folder;
  if (folder.size() == 3 && folder[1] == ':') return folder;
  // The search starts before the trailing separator: "C:\m\pages\" becomes "C:\m\", while a folder
  // with no earlier separator, such as "pages\", gives "".
  const std::size_t last = folder.find_last_of("\\/", folder.size() - 2);
  if (last == std::string::npos) return {};
  folder.erase(last + 1);
  return folder;
}

// Whether `path` begins with `folder`, separators equal and letters compared
// without regard to case (manual names come from Windows).
bool StartsWithFolder(std::string_view path, std::string_view folder) {
  if (path.size() < folder.size()) return false;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    const char a = path[i];
    const char b = folder[i];
    // '/' and '\' match each other, so the folder "/Man/" matches the start of "/man\a.htm".
    if (IsFolderSeparator(a) && IsFolderSeparator(b)) continue;
    if (LowerCp1251(a) != LowerCp1251(b)) return false;
  }
  return true;
}

std::string EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give "".
  return value != nullptr && *value != '\0' ? Utf8ToCp1251(value) : std::string{};
}

}  // namespace

bool IsFolderSeparator(char c) { return c == '\\' || c == '/'; }

bool IsFullPath(std::string_view path) {
  // Any name whose second character is ':' counts, so "C:pics" is full too.
  return (!path.empty() && path[0] == '/') || (path.size() >= 2 && path[1] == ':');
}

std::string ProgramFolder() { return ProgramFolderSetting(); }

void SetProgramFolder(std::string_view folder) { ProgramFolderSetting() = WithTrailingBackslash(folder); }

std::string ProgramPath(std::string_view name) {
  if (name.empty()) return {};
  if (IsFullPath(name)) return std::string(name);
  // "\help\a.htm" becomes the program folder followed by "help\a.htm".
  if (name.front() == '\\') name.remove_prefix(1);
  return ProgramFolder() + std::string(name);
}

std::string ResolveDataPath(std::string_view name, std::string_view base) {
  std::string folder = base.empty() ? ProgramFolder() : std::string(base);
  // Full paths and empty names come back untouched, without the '/' to '\' conversion.
  if (name.empty() || IsFullPath(name)) return std::string(name);

  std::string rest(name);
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  folder = WithTrailingBackslash(folder);

  // Every "..\" with text after it counts one level up; only the text after the
  // last counted one remains.
  int levels = 0;
  std::size_t keepFrom = 0;
  // With base "C:\m\pages\" and name "..\..\pics/x.bmp", hits at 0 and 3 give two levels and
  // keepFrom 6, so the folder climbs to "C:\" and the result is "C:\pics\x.bmp".
  for (std::size_t at = rest.find("..\\"); at != std::string::npos; at = rest.find("..\\", at + 3)) {
    // A final "..\" with nothing after it does not count: "a\..\" is appended to the folder as
    // written.
    if (at + 3 < rest.size()) {
      ++levels;
      keepFrom = at + 3;
    }
  }
  // ParentFolder leaves a root unchanged, so surplus levels stop there.
  for (int i = 0; i < levels; ++i) folder = ParentFolder(folder);
  return folder + rest.substr(keepFrom);
}

std::string RelativeToFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || folder.empty() || !IsFullPath(path) || !StartsWithFolder(path, folder)) {
    return std::string(path);
  }
  // The folder's own trailing separator is cut off with the prefix, and the rest keeps the case
  // written in path: "/m/Pics/a.bmp" under "/M/" gives "Pics\a.bmp".
  std::string rest(path.substr(folder.size()));
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  return rest;
}

std::string StripProgramFolder(std::string_view path) { return RelativeToFolder(path, ProgramFolder()); }

std::string WithTrailingBackslash(std::string_view text) {
  std::string out(text);
  // An empty text stays empty instead of becoming "\".
  if (!out.empty() && !IsFolderSeparator(out.back())) out += '\\';
  return out;
}

std::string WithoutTrailingBackslash(std::string_view text) {
  std::string out(text);
  if (!out.empty() && IsFolderSeparator(out.back())) out.pop_back();
  return out;
}

std::string TempFolder() {
  std::string folder = EnvFolder("TMPDIR");
  if (folder.empty()) folder = "/tmp";
  // The folder is native, so '/' is added; a value already ending in '/' or '\' is kept as it is.
  if (!IsFolderSeparator(folder.back())) folder += '/';
  return folder;
}

std::string WindowsFolder() {
  std::string folder = EnvFolder("XDG_DATA_HOME");
  if (folder.empty()) {
    folder = EnvFolder("HOME");
    if (folder.empty()) folder = "/tmp";
    folder = WithoutTrailingBackslash(folder) + "/.local/share";
  }
  return WithoutTrailingBackslash(folder) + "/folio/";
}

std::string LongPathName(std::string_view path) { return WithoutTrailingBackslash(MatchOnDisk(path).design); }

std::string TempFileName(std::string_view folder, std::string_view prefix) {
  std::string pattern = NativePath(WithTrailingBackslash(folder));
  // Only the first three bytes of the prefix are used, converted to UTF-8 for the native name.
  pattern += Cp1251ToUtf8(prefix.substr(0, 3));
  pattern += std::to_string(getpid());
  pattern += "-XXXXXX.tmp";
  // mkstemps fills the six X's and keeps the 4-character ".tmp" suffix; the file is created empty
  // and its descriptor is closed at once, so only the name is returned.
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return Utf8ToCp1251(pattern);
}

std::string ShownFileName(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  return shown;
}

int RemoveStaleTempFiles(std::string_view folder, std::string_view prefix) {
  // Converted the same way as in TempFileName, so it compares with the names as they stand on
  // disk.
  const std::string start = Cp1251ToUtf8(prefix.substr(0, 3));
  std::error_code error;
  std::filesystem::directory_iterator entries(NativePath(WithTrailingBackslash(folder)), error);
  if (error) return 0;
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // start, the process id, '-', six characters, ".tmp"
    if (!name.starts_with(start) || !name.ends_with(".tmp")) continue;
    const std::size_t dash = name.find('-', start.size());
    // Requires at least one character between the prefix and the dash, and exactly eleven after
    // the dash's position: the dash, six characters and ".tmp".
    if (dash == std::string::npos || dash == start.size() || name.size() != dash + 1 + 6 + 4) continue;
    const std::string digits = name.substr(start.size(), dash - start.size());
    // At most nine digits keeps std::stol and the pid_t cast within range.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const pid_t owner = static_cast<pid_t>(std::stol(digits));
    struct stat info {};
    // lstat does not follow links, so symbolic links are skipped, and so are files owned by
    // another user.
    if (lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid())
      continue;
    // A process that still runs keeps its files; kill(pid, 0) tells without
    // sending anything. A process id taken over by another program keeps them too.
    if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
    // A failed removal is reported through error and is not counted.
    if (std::filesystem::remove(entry.path(), error)) ++removed;
  }
  return removed;
}

}  // namespace folio
