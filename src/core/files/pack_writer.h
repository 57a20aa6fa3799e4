#pragma once
// Writing packed archives, for the packing tool and for tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

struct PackEntry {
  std::string name;   // Windows-1251, stored as given (the reader finds lower-case names only)
  std::string bytes;  // the file's bytes, unscrambled
  bool scrambled = false;
};

// The bytes of an archive holding the entries in the given order: the header, the
// files' stored bytes, then the directory. Fails (with `error` set) for a name
// longer than 255 bytes or an archive too large for 32-bit offsets.
std::optional<std::string> BuildArchive(const std::vector<PackEntry>& entries, std::string& error);

// The entry name of a file at `relativePath` (UTF-8, '/' between folders) under the
// packed folder: Windows-1251, lower-cased, '\' between folders.
std::string PackEntryName(std::string_view relativePath);

// Matches a name against a pattern in which '*' stands for any run of characters
// (folder separators included) and '?' for one character; letters are compared
// without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace folio
