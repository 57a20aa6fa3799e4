#pragma once
// The request record a companion program sends to the viewer: 290 bytes, a signed
// 16-bit little-endian request code at offset 0, 14 bytes not read, and at offset
// 16 a Windows-1251 file path of up to 274 bytes that ends at its first zero byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

inline constexpr std::size_t kCompanionRecordSize = 290;
inline constexpr std::size_t kCompanionPathOffset = 16;
inline constexpr std::size_t kCompanionPathSize = 274;
inline constexpr std::int16_t kCompanionShowPage = 0;
inline constexpr std::int16_t kCompanionPrintPicture = 1;
// The reply to a page request (the message number the companion waits for).
inline constexpr std::uint32_t kCompanionReply = 1690;

struct CompanionRequest {
  std::int16_t code = 0;
  std::string path;  // Windows-1251
};

// The record for a request; a path longer than 274 bytes is cut there.
std::string EncodeCompanionRequest(std::int16_t code, std::string_view path);

// Reads a record; nothing when fewer than 290 bytes are given (extra bytes are not read).
std::optional<CompanionRequest> DecodeCompanionRequest(std::string_view record);

}  // namespace folio
