#pragma once
// Reading one file out of another manual's "interface.dat" without opening it as
// the process's archive (which stays the manual being shown): the shelf reads the
// title of every manual it lists this way. The bytes are the whole archive file,
// outside input: any bytes give an answer.

#include <optional>
#include <string>
#include <string_view>

namespace folio {

enum class PeekResult {
  Found,    // the entry is there and lies inside the file
  Missing,  // the archive reads, the entry is not in it
  Damaged,  // not an archive, or its directory or the entry reaches outside the file
};

struct PeekedFile {
  PeekResult result = PeekResult::Missing;
  std::string bytes;  // the entry's bytes, unscrambled (Found only)
};

// Finds `name` as the viewer's lookup would (the request lower-cased with the
// code page's rules, the later of two equal stored names winning) and returns
// its bytes.
PeekedFile PeekPackedFile(std::string_view archive, std::string_view name);

}  // namespace folio
