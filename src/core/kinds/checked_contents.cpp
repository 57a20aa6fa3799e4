/*
 * Reads the checked tree's contents file and places its lines with the contents tree's rules. Only
 * entries that name a file are kept. Unlike ParseContentsLine, the line parser keeps everything
 * after the first ";" untrimmed as the file and reads no picture.
 */
#include "core/kinds/checked_contents.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace folio {

ContentsLine ParseCheckedContentsLine(std::string_view line) {
  ContentsLine result;
  const std::size_t indent = std::min(line.find_first_not_of("\t "), line.size());
  result.level = static_cast<int>(std::min<std::size_t>(indent, INT_MAX));
  line.remove_prefix(indent);
  const std::size_t separator = line.find(';');
  result.caption = std::string(line.substr(0, separator));
  if (separator != std::string_view::npos) result.file = std::string(line.substr(separator + 1));
  return result;
}

CheckedContents PlaceCheckedContents(std::string_view bytes) {
  std::vector<ContentsLine> lines;
  for (const std::string_view line : SplitContentsLines(bytes))
    lines.push_back(ParseCheckedContentsLine(line));
  ContentsModel placed = PlaceContents(lines);

  CheckedContents contents;
  contents.nodes = std::move(placed.nodes);
  // Entry indexes from PlaceContents are cleared and set again from the kept entries. A later
  // entry of the same node overwrites an earlier one, and a node whose entries all lack a file
  // keeps -1.
  for (ContentsNode& node : contents.nodes) node.entry = -1;
  for (ContentsEntry& entry : placed.entries) {
    if (entry.file.empty()) continue;
    contents.entries.push_back({std::move(entry.file), entry.node});
    contents.nodes[static_cast<std::size_t>(entry.node)].entry =
        static_cast<int>(contents.entries.size() - 1);
  }
  return contents;
}

int FindCheckedEntryByFile(const CheckedContents& contents, std::string_view file) {
  for (std::size_t i = 0; i < contents.entries.size(); ++i) {
    if (EqualLatinNoCase(contents.entries[i].file, file)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace folio
