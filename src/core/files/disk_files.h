#pragma once
// The disk boundary: names in the design's form become native paths.
//
// '\' and '/' both separate folders, Windows-1251 names become UTF-8, and each
// component is found without regard to case when the exact name is not there,
// because manuals are made on Windows, whose file systems ignore case.

#include <optional>
#include <string>
#include <string_view>

namespace folio {

// The native (UTF-8, '/'-separated) spelling of a name, without touching the disk.
std::string NativePath(std::string_view name);

// Result of walking a path on the disk component by component.
struct DiskMatch {
  std::string native;  // the native path, each found component as the disk spells it
  std::string design;  // the same path in Windows-1251
  bool found = false;  // every component was found
};

// Walks a full path (a relative one is taken from the current folder). Names with a
// drive letter are never found.
DiskMatch MatchOnDisk(std::string_view name);

// The native path of the regular file a name refers to, if there is one.
std::optional<std::string> FindDiskFile(std::string_view name);

// The whole content of the regular file a name refers to, if it can be read.
std::optional<std::string> ReadDiskFile(std::string_view name);

// The same into a buffer kept by the caller, whose room is reused: a reader of
// thousands of files takes no fresh memory for each. On false the buffer holds
// nothing of use.
bool ReadDiskFileInto(std::string_view name, std::string& bytes);

}  // namespace folio
