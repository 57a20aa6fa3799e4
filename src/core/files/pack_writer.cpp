/*
 * Builds archive bytes in memory and provides the naming and matching helpers for entries.
 * BuildArchive writes the signature and three 4-byte fields as placeholders. It then writes each
 * entry's stored bytes in order, keeping their offsets, and then a directory with the name, size,
 * offset and flag of each entry. Last, it patches the directory offset into the header.
 */
#include "core/files/pack_writer.h"

#include <cstdint>
#include <limits>

#include "core/base/cp1251.h"
#include "core/files/archive.h"

namespace folio {
namespace {

// Little-endian: 0x01020304 is appended as the bytes 04 03 02 01.
void AppendInt32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

}  // namespace

std::optional<std::string> BuildArchive(const std::vector<PackEntry>& entries, std::string& error) {
  // Offsets are stored as 32-bit fields; every check fails once the archive would pass 2147483647
  // bytes.
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::string out(kArchiveSignature);
  out.append(4, '\0');
  out.append(4, '\0');  // directory offset, filled in below
  out.append(4, '\0');

  std::vector<std::uint32_t> offsets;
  offsets.reserve(entries.size());
  for (const PackEntry& entry : entries) {
    // The directory stores each name's length in a single byte.
    if (entry.name.size() > 255) {
      error = "entry name longer than 255 bytes: " + Cp1251ToUtf8(entry.name);
      return std::nullopt;
    }
    // Checked before the bytes are appended, so every recorded offset stays within kLimit.
    if (out.size() + entry.bytes.size() > kLimit) {
      error = "archive larger than 2 GiB";
      return std::nullopt;
    }
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    // Each byte is XORed with kScrambleKey; the length does not change, so the directory's size
    // field is the same either way.
    if (entry.scrambled) {
      for (char c : entry.bytes) out += static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
    } else {
      out += entry.bytes;
    }
  }

  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PackEntry& entry = entries[i];
    out += static_cast<char>(entry.name.size());
    out += entry.name;
    AppendInt32(out, static_cast<std::uint32_t>(entry.bytes.size()));
    AppendInt32(out, offsets[i]);
    out += static_cast<char>(entry.scrambled ? 1 : 0);
  }
  if (out.size() > kLimit) {
    error = "archive larger than 2 GiB";
    return std::nullopt;
  }
  std::string offset;
  AppendInt32(offset, directoryOffset);
  // The four zero bytes at offset 7 are replaced by the directory offset.
  out.replace(7, 4, offset);
  return out;
}

std::string PackEntryName(std::string_view relativePath) {
  // For example, "Pics/Logo.BMP" becomes "pics\logo.bmp".
  std::string name = LowerCp1251(Utf8ToCp1251(relativePath));
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one back-tracking point for the last '*'.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  // Trace of "a*c" against "abxc": "a" matches; the '*' is noted with starN 1; "b" and then "x"
  // fail against "c", so each time the star takes one more character and p returns after it; then
  // "c" matches and the pattern is used up.
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerCp1251(pattern[p]) == LowerCp1251(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace folio
