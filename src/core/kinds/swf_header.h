#pragma once
// The header of a Flash clip (SWF file): its signature, version, stage size,
// frame rate and frame count, read without playing the clip.
//
// Layout: three signature bytes, "FWS" (the rest stored plainly), "CWS" (the
// rest zlib-compressed) or "ZWS" (the rest LZMA-compressed); one version byte;
// the 32-bit little-endian length of the whole uncompressed file. A "ZWS" file
// then has the 32-bit length of its compressed data and the five LZMA property
// bytes before the raw LZMA stream. The (uncompressed) body starts with the stage
// rectangle (a 5-bit field width N, then four signed N-bit fields in twips,
// padded to a whole byte), the frame rate (16-bit little-endian, 8.8 fixed
// point) and the frame count (16-bit little-endian).
//
// Only the first bytes of the body are decompressed, so reading the header of a
// large clip is cheap.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace folio {

enum class SwfCompression { None, Zlib, Lzma };

struct SwfHeader {
  SwfCompression compression = SwfCompression::None;
  int version = 0;
  std::uint32_t fileLength = 0;  // as the header states it (uncompressed)
  // Stage rectangle in twips (1/20 pixel).
  std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double frameRate = 0;  // frames per second
  int frameCount = 0;

  bool operator==(const SwfHeader&) const = default;
};

// The result of reading a header: the header, or the reason it could not be read
// (plain English, for an error message).
struct SwfHeaderResult {
  std::optional<SwfHeader> header;
  std::string error;
};

SwfHeaderResult ReadSwfHeader(std::span<const std::uint8_t> bytes);

// The whole clip, uncompressed ("FWS"), with a stop action added to its last
// frame, so that it stops there instead of starting again (what a player's "do
// not loop" switch does). Nothing when the clip cannot be read, has no frame, or
// would be larger than `maxSize` uncompressed. Stop actions only take effect in
// clips scripted with ActionScript 1 or 2.
std::optional<std::string> SwfStoppingAtLastFrame(std::span<const std::uint8_t> bytes,
                                                  std::size_t maxSize = 256u << 20);

}  // namespace folio
