#include "core/files/disk_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/base/cp1251.h"
#include "core/files/paths.h"

namespace folio {
namespace {

bool Exists(const std::string& native) {
  struct stat info {};
  return lstat(native.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entry of `folder` whose name equals `component` without regard to case, or
// "" when there is none. Several matches: the first in byte order, so the choice
// does not depend on the order the file system lists them in.
std::string FindNoCase(const std::string& folder, std::string_view component) {
  using DirCloser = int (*)(DIR*);
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return {};
  const std::string wanted = LowerCp1251(Utf8ToCp1251(component));
  std::string best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate(entry->d_name);
    if (LowerCp1251(Utf8ToCp1251(candidate)) != wanted) continue;
    if (best.empty() || candidate < best) best = std::string(candidate);
  }
  return best;
}

std::string CurrentFolder() {
  std::array<char, 4096> buffer{};
  return getcwd(buffer.data(), buffer.size()) != nullptr ? std::string(buffer.data()) : std::string("/");
}

}  // namespace

std::string NativePath(std::string_view name) {
  std::string native = Cp1251ToUtf8(name);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

DiskMatch MatchOnDisk(std::string_view name) {
  DiskMatch match;
  if (name.size() >= 2 && name[1] == ':') {  // a Windows drive: never on this disk
    match.native = NativePath(name);
    match.design = std::string(name);
    return match;
  }
  std::string rest = NativePath(name);
  std::string native = "/";
  if (rest.empty() || rest.front() != '/') rest = CurrentFolder() + "/" + rest;

  bool allFound = true;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    const std::string_view component(rest.data() + start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    if (native.back() != '/') native += '/';
    if (allFound && !Exists(native + std::string(component)) && component != "." && component != "..") {
      const std::string found = FindNoCase(native, component);
      if (!found.empty()) {
        native += found;
        continue;
      }
      allFound = false;
    }
    native += component;
  }
  if (!rest.empty() && rest.back() == '/' && native.back() != '/') native += '/';
  match.found = allFound;
  match.design = Utf8ToCp1251(native);
  match.native = std::move(native);
  return match;
}

std::optional<std::string> FindDiskFile(std::string_view name) {
  if (name.empty()) return std::nullopt;
  DiskMatch match = MatchOnDisk(name);
  if (!match.found || !IsRegularFile(match.native)) return std::nullopt;
  return std::move(match.native);
}

namespace {

// Reads a whole regular file through an open descriptor into bytes: one fstat,
// reads of the whole size, and one more read to see the end.
bool ReadOpenFile(int fd, std::string& bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
    const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
    // A regular file that gave its whole size in a shorter read than asked for
    // is at its end: no read is needed to see that.
    if (used == static_cast<std::size_t>(info.st_size) && used < bytes.size()) break;
  }
  bytes.resize(used);
  return true;
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool ReadDiskFileInto(std::string_view name, std::string& bytes) {
  if (name.empty()) return false;
  // Most names are spelt as on the disk: open them at once. Only a name that does
  // not open as it is takes the walk that finds components without regard to case.
  if (!(name.size() >= 2 && name[1] == ':')) {
    const std::string native = NativePath(name);
    if (native.find('\0') == std::string::npos) {
      const Descriptor file{open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
      if (file.fd >= 0) return ReadOpenFile(file.fd, bytes);
    }
  }
  const std::optional<std::string> native = FindDiskFile(name);
  if (!native) return false;
  const Descriptor file{open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) return false;
  return ReadOpenFile(file.fd, bytes);
}

std::optional<std::string> ReadDiskFile(std::string_view name) {
  std::string bytes;
  if (!ReadDiskFileInto(name, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace folio
