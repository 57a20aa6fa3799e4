#pragma once
// Small fixtures shared by the core tests: a temporary folder that cleans up after
// itself, file writing, and Windows-1251 literals written as UTF-8 in the source.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/base/cp1251.h"

namespace folio::test {

// Windows-1251 bytes of a UTF-8 literal, so tests can say Cp("Не найден файл ").
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "folio-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The native path, and the same folder in the design's form with a trailing separator.
  const std::string& Native() const { return path_; }
  std::string Folder() const { return Utf8ToCp1251(path_) + "/"; }

  // Writes a file under the folder; `relative` is UTF-8 with '/' between folders.
  std::string Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace folio::test
