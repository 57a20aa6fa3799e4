/*
 * Finds one named entry in an archive file held whole in memory, leaving the process's open
 * archive untouched. It checks the signature and directory offset, then walks the directory to the
 * end of the bytes, keeping the last entry whose stored name equals the lower-cased request. Only
 * then does it check that the entry lies inside the bytes, copy it and unscramble it. Bytes that
 * run short or reach outside give Damaged, and a directory without the name gives Missing.
 */
#include "core/files/archive_peek.h"

#include <cstdint>

#include "core/base/cp1251.h"
#include "core/files/archive.h"

namespace folio {
namespace {

// Little-endian read; the caller makes sure four bytes exist at `at`, e.g. 10 00 00 00 gives 16.
std::uint32_t ReadUint32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

struct Entry {
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
  bool scrambled = false;
};

}  // namespace

PeekedFile PeekPackedFile(std::string_view archive, std::string_view name) {
  PeekedFile out;
  if (archive.size() < kArchiveHeaderSize ||
      archive.substr(0, kArchiveSignature.size()) != kArchiveSignature) {
    out.result = PeekResult::Damaged;
    return out;
  }
  // The 15-byte header check above guarantees bytes 7 to 10 exist.
  const std::uint32_t directoryOffset = ReadUint32(archive, 7);
  // The directory starts after the header and runs to the end of the file.
  if (directoryOffset < kArchiveHeaderSize || directoryOffset > archive.size()) {
    out.result = PeekResult::Damaged;
    return out;
  }
  const std::string wanted = LowerCp1251(name);
  std::optional<Entry> found;
  std::size_t at = directoryOffset;
  while (at < archive.size()) {
    const std::size_t nameLength = static_cast<unsigned char>(archive[at]);
    ++at;
    // Each entry needs 9 bytes after its name: size, offset and flag. `at` is at most the size
    // here, so the subtraction cannot wrap.
    if (archive.size() - at < nameLength + 9) {
      out.result = PeekResult::Damaged;  // a directory cut short
      return out;
    }
    const std::string_view stored = archive.substr(at, nameLength);
    at += nameLength;
    // A later equal name overwrites the earlier one, and the walk goes on so that a damaged tail
    // still answers Damaged.
    if (stored == wanted) {
      found = Entry{ReadUint32(archive, at), ReadUint32(archive, at + 4), archive[at + 8] == 1};
    }
    at += 9;
  }
  if (!found) return out;
  // Sizes and offsets are signed in the file: a "negative" one reaches outside too.
  if (found->offset > archive.size() || found->size > archive.size() - found->offset) {
    out.result = PeekResult::Damaged;
    return out;
  }
  out.result = PeekResult::Found;
  out.bytes.assign(archive.substr(found->offset, found->size));
  if (found->scrambled) {
    for (char& c : out.bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
  }
  return out;
}

}  // namespace folio
