/*
 * Converts a request to its fixed record and back. Encoding fills a zeroed record with the code
 * low byte first and the path at offset 16. Decoding reads them back and ends the path at its
 * first zero.
 */
#include "core/files/companion_request.h"

namespace folio {

std::string EncodeCompanionRequest(std::int16_t code, std::string_view path) {
  std::string record(kCompanionRecordSize, '\0');
  // A negative code keeps its bits: -1 is stored as FF FF.
  const auto bits = static_cast<std::uint16_t>(code);
  record[0] = static_cast<char>(bits & 0xFFu);
  record[1] = static_cast<char>(bits >> 8);
  const std::string_view kept = path.substr(0, kCompanionPathSize);
  // Bytes past the path stay zero, so the decoder finds its end. A path of exactly 274 bytes has
  // no zero and decodes whole.
  record.replace(kCompanionPathOffset, kept.size(), kept);
  return record;
}

std::optional<CompanionRequest> DecodeCompanionRequest(std::string_view record) {
  if (record.size() < kCompanionRecordSize) return std::nullopt;
  CompanionRequest request;
  const auto low = static_cast<std::uint16_t>(static_cast<unsigned char>(record[0]));
  const auto high = static_cast<std::uint16_t>(static_cast<unsigned char>(record[1]));
  request.code = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  std::string_view path = record.substr(kCompanionPathOffset, kCompanionPathSize);
  if (const std::size_t zero = path.find('\0'); zero != std::string_view::npos) path = path.substr(0, zero);
  request.path = std::string(path);
  return request;
}

}  // namespace folio
