// Reads arbitrary bytes as a contents file, places the lines into a tree and
// checks the shape of the result: one entry per line in file order, every node
// under an earlier node one level up, every node owning the last entry given to
// it; then runs the lookups and the chapter search over it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<folio::ContentsLine> lines = folio::ParseContentsFile(bytes);
  Check(lines.size() == folio::SplitContentsLines(bytes).size());
  const folio::ContentsModel model = folio::PlaceContents(lines);
  Check(model.entries.size() == lines.size());
  Check(model.nodes.size() <= lines.size());

  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    const folio::ContentsNode& node = model.nodes[n];
    if (node.parent < 0) {
      Check(node.depth == 0);
    } else {
      Check(static_cast<std::size_t>(node.parent) < n);
      Check(node.depth == model.nodes[static_cast<std::size_t>(node.parent)].depth + 1);
    }
    Check(node.entry >= 0 && static_cast<std::size_t>(node.entry) < model.entries.size());
    Check(model.entries[static_cast<std::size_t>(node.entry)].node == static_cast<int>(n));
  }

  int previous = -1;
  for (std::size_t e = 0; e < model.entries.size(); ++e) {
    const folio::ContentsEntry& entry = model.entries[e];
    const folio::ContentsLine& line = lines[e];
    // Each line either makes the next node or goes to the node of the line before.
    Check(entry.node == previous || entry.node == previous + 1);
    const folio::ContentsNode& node = model.nodes[static_cast<std::size_t>(entry.node)];
    if (entry.node == previous) {
      Check(line.level >= node.depth + 2);
    } else {
      Check(node.caption == line.caption);
      Check(e == 0 || node.depth == line.level);
    }
    Check(entry.file == line.file && entry.picture == line.picture);
    Check(folio::TrimControls(entry.file) == entry.file);
    const int found = folio::FindEntryByFile(model, entry.file);
    Check(found >= 0 && static_cast<std::size_t>(found) <= e);
    previous = entry.node;
  }

  // Captions and files taken from the input itself.
  std::vector<std::string> results;
  folio::FindChapters(model, bytes.substr(0, 4), results);
  Check(results.size() <= model.entries.size());
  (void)folio::FindEntryByCommand(model, "html_load*h1*insert", bytes.substr(bytes.size() / 2));
  return 0;
}
