/*
 * Parses contents files and places their lines into a tree kept as flat vectors. Nodes are linked
 * by parent index, and entries point at their node. Placement compares each line only with the
 * node that took the previous entry, so one pass builds the tree. Lookups scan the entries in file
 * order.
 */
#include "core/kinds/contents_file.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/text_lines.h"

namespace folio {
namespace {

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Only ASCII A-Z are folded; Windows-1251 Cyrillic bytes are left as they are.
char FoldLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int AddNode(ContentsModel& model, int parent, const std::string& caption) {
  ContentsNode node;
  node.parent = parent;
  // Depth is the parent's plus one, so it equals the number of ancestors.
  node.depth = parent < 0 ? 0 : model.nodes[static_cast<std::size_t>(parent)].depth + 1;
  node.caption = caption;
  model.nodes.push_back(std::move(node));
  return static_cast<int>(model.nodes.size() - 1);
}

const ContentsNode& NodeAt(const ContentsModel& model, int index) {
  return model.nodes[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && IsControlOrBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsControlOrBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualLatinNoCase(std::string_view a, std::string_view b) {
  // The four-iterator std::equal also compares lengths, so "ab" and "abc" differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldLatin(x) == FoldLatin(y); });
}

std::vector<std::string_view> SplitContentsLines(std::string_view bytes) { return SplitLines(bytes); }

ContentsLine ParseContentsLine(std::string_view line) {
  ContentsLine result;
  // A line of only tabs and blanks gives npos here; min turns it into the line's length, and the
  // level is clamped to INT_MAX.
  const std::size_t indent = std::min(line.find_first_not_of("\t "), line.size());
  result.level = static_cast<int>(std::min<std::size_t>(indent, INT_MAX));
  line.remove_prefix(indent);

  const std::size_t first = line.find(';');
  result.caption = std::string(line.substr(0, first));
  // Without ";" the caption takes the whole rest, and file and picture stay empty.
  if (first == std::string_view::npos) return result;
  line.remove_prefix(first + 1);

  const std::size_t second = line.find(';');
  // With no second ";", substr(0, npos) takes the whole rest as the file.
  result.file = std::string(TrimControls(line.substr(0, second)));
  if (second != std::string_view::npos) result.picture = std::string(line.substr(second + 1));
  return result;
}

std::vector<ContentsLine> ParseContentsFile(std::string_view bytes) {
  std::vector<ContentsLine> lines;
  for (const std::string_view line : SplitContentsLines(bytes)) lines.push_back(ParseContentsLine(line));
  return lines;
}

ContentsModel PlaceContents(const std::vector<ContentsLine>& lines) {
  ContentsModel model;
  model.entries.reserve(lines.size());
  int previous = -1;
  for (const ContentsLine& line : lines) {
    int node = previous;
    if (previous < 0) {
      // A first line at level 3 still gets depth 0.
      node = AddNode(model, -1, line.caption);
    } else {
      const ContentsNode& last = NodeAt(model, previous);
      if (line.level == last.depth) {
        node = AddNode(model, last.parent, line.caption);
      } else if (line.level == last.depth + 1) {
        node = AddNode(model, previous, line.caption);
      } else if (line.level < last.depth) {
        // The previous node is not top-level here, so it has a parent, and every
        // node deeper than the line's level (at least 0) has one as well.
        int up = last.parent;
        while (NodeAt(model, up).depth > line.level) up = NodeAt(model, up).parent;
        // Previous node at depth 3, line level 1: up starts at the depth-2 parent, climbs to the
        // depth-1 ancestor and stops. The new node goes under that ancestor's parent at depth 1.
        node = AddNode(model, NodeAt(model, up).parent, line.caption);
      }
      // Two or more levels deeper: the entry goes to the previous node.
    }
    // In the two-or-more-deeper case node still equals previous, so the entry and the node's entry
    // index go to the previous node.
    model.entries.push_back({line.file, line.picture, node});
    model.nodes[static_cast<std::size_t>(node)].entry = static_cast<int>(model.entries.size() - 1);
    previous = node;
  }
  return model;
}

int FindEntryByFile(const ContentsModel& contents, std::string_view file) {
  for (std::size_t i = 0; i < contents.entries.size(); ++i) {
    if (EqualLatinNoCase(contents.entries[i].file, file)) return static_cast<int>(i);
  }
  return -1;
}

int FindEntryByCommand(const ContentsModel& contents, std::string_view action, std::string_view command) {
  for (std::size_t i = 0; i < contents.entries.size(); ++i) {
    const std::string& file = contents.entries[i].file;
    // Each non-empty file is put through InsertIntoAction before comparing, so a command is
    // matched to the entry that would produce it.
    if (!file.empty() && EqualLatinNoCase(InsertIntoAction(action, file, false), command)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void FindChapters(const ContentsModel& contents, std::string_view text, std::vector<std::string>& results) {
  if (text.empty()) return;
  const std::string lowered = LowerCp1251(text);
  for (const ContentsEntry& entry : contents.entries) {
    // The caption is that of the entry's node, so an entry given to a node by a deeper line is
    // reported with the node's caption and its own file.
    const std::string& caption = NodeAt(contents, entry.node).caption;
    if (LowerCp1251(caption).find(lowered) != std::string::npos)
      results.push_back(caption + "=" + entry.file);
  }
}

}  // namespace folio
