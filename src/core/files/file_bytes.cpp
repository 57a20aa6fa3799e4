/*
 * Reads or writes a whole file as bytes through standard streams in binary mode, so line endings
 * pass unchanged.
 */
#include "core/files/file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace folio {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  // A failure here is not reported itself; a missing folder makes the open below fail instead.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Closing flushes, so the state checked afterwards covers the flush as well.
  return static_cast<bool>(out);
}

}  // namespace folio
