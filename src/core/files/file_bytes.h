#pragma once
// A whole file of this system read or written as bytes, by its native path (the
// tools' own files; a manual's files go through the disk boundary instead).

#include <filesystem>
#include <string>
#include <string_view>

namespace folio {

// False when the file cannot be opened or read to its end.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Makes the file's folders as needed and replaces the file; false when it cannot
// be written whole.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace folio
