// Reads arbitrary bytes as a checked tree's contents file: every item under an
// earlier item one level up, entries only for non-empty files in file order,
// every item's entry pointing back at it, and each file found by the lookup.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/kinds/checked_contents.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const folio::CheckedContents contents = folio::PlaceCheckedContents(bytes);
  for (std::size_t n = 0; n < contents.nodes.size(); ++n) {
    const folio::ContentsNode& node = contents.nodes[n];
    if (node.parent >= 0) {
      Check(static_cast<std::size_t>(node.parent) < n);
      Check(node.depth == contents.nodes[static_cast<std::size_t>(node.parent)].depth + 1);
    }
    if (node.entry >= 0) {
      Check(static_cast<std::size_t>(node.entry) < contents.entries.size());
      Check(contents.entries[static_cast<std::size_t>(node.entry)].node == static_cast<int>(n));
    }
  }
  int previousNode = -1;
  for (std::size_t e = 0; e < contents.entries.size(); ++e) {
    const folio::CheckedEntry& entry = contents.entries[e];
    Check(!entry.file.empty());
    Check(entry.node >= previousNode);
    previousNode = entry.node;
    const int found = folio::FindCheckedEntryByFile(contents, entry.file);
    Check(found >= 0 && static_cast<std::size_t>(found) <= e);
  }
  return 0;
}
