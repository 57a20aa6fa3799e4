// Arbitrary bytes as a companion request record: decoding never reads past the
// record and a decoded request encodes back to the same path and code.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/files/companion_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<folio::CompanionRequest> request = folio::DecodeCompanionRequest(bytes);
  if (!request) return 0;
  if (request->path.size() > folio::kCompanionPathSize) std::abort();
  const auto again =
      folio::DecodeCompanionRequest(folio::EncodeCompanionRequest(request->code, request->path));
  if (!again || again->code != request->code || again->path != request->path) std::abort();
  return 0;
}
