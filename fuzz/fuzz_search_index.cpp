// Reads arbitrary bytes as a search index "file.ind" and checks every line's
// parts: the file name holds no "#:#", and file, separator and title put back
// together give the line again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/search_index.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = folio::SplitIndexLines(bytes);
  std::size_t kept = 0;
  for (const std::string& line : lines) {
    Check(line.find_first_of("\r\n") == std::string::npos);
    kept += line.size();
    const folio::SearchIndexLine parsed = folio::ParseIndexLine(line);
    Check(parsed.file.find(folio::kSearchIndexSeparator) == std::string::npos);
    const bool separated = line.find(folio::kSearchIndexSeparator) != std::string::npos;
    const std::string joined =
        separated ? parsed.file + std::string(folio::kSearchIndexSeparator) + parsed.title : parsed.file;
    Check(joined == line);
    Check(separated || parsed.title.empty());
  }
  Check(kept <= size);
  return 0;
}
