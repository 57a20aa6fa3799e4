// Reads a named file out of arbitrary bytes taken as another manual's archive:
// no input may crash the reader or hand out bytes from outside the input.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/files/archive_peek.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view archive(reinterpret_cast<const char*>(data), size);
  for (const std::string_view name : {"struct_main.txt", "file.ind", ""}) {
    const folio::PeekedFile peeked = folio::PeekPackedFile(archive, name);
    if (peeked.result != folio::PeekResult::Found && !peeked.bytes.empty()) std::abort();
    if (peeked.bytes.size() > archive.size()) std::abort();
  }
  return 0;
}
