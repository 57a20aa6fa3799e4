#pragma once
// The contents file of a contents tree: one indented line per chapter or section,
// "caption;file;picture", and the rules that turn those lines into a tree.
//
// Line format (Windows-1251 text, lines end at CR LF, LF or a lone CR):
// - level: the number of tabs and blanks at the start of the line, each counting
//   one; they are removed;
// - caption: the rest up to the first ";", as written (blanks before ";" stay);
// - file: the part after it up to the next ";", trimmed of blanks and control
//   characters at both ends;
// - picture: everything after that second ";", as written (further ";" stay).
// A line with no ";" has an empty file and picture; a blank line is a line too.
//
// Placement, against the node that took the previous line's entry (the previous
// node) and that node's depth (0 for a top-level node):
// - first line: a new top-level node, whatever its level;
// - level == depth: a new sibling of the previous node;
// - level == depth + 1: a new child of the previous node;
// - level < depth: walk up from the previous node's parent while the node reached
//   is deeper than the line's level; the new node goes under that node's parent;
// - level >= depth + 2: no node is made, the line's entry (file and picture) goes
//   to the previous node, whose caption stays.
// Every line makes an entry, in file order, also one with an empty file; the
// node's own entry is the last one given to it.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

struct ContentsLine {
  int level = 0;
  std::string caption;
  std::string file;
  std::string picture;

  bool operator==(const ContentsLine&) const = default;
};

struct ContentsNode {
  int parent = -1;  // index of the parent node, -1 for a top-level node
  int depth = 0;    // 0 for a top-level node
  std::string caption;
  int entry = -1;  // the node's own entry: the last one given to it
};

struct ContentsEntry {
  std::string file;
  std::string picture;  // the picture named by the entry's line ("" for none)
  int node = -1;        // the node the entry belongs to
};

// The tree of a contents file. Nodes are in creation order, so a parent always
// comes before its children and siblings stand in file order.
struct ContentsModel {
  std::vector<ContentsNode> nodes;
  std::vector<ContentsEntry> entries;
};

// Trims blanks and control characters (every byte up to and including the blank)
// at both ends.
std::string_view TrimControls(std::string_view text);

// Equality with the Latin letters A-Z folded to one case; every other byte,
// Cyrillic letters included, must match exactly.
bool EqualLatinNoCase(std::string_view a, std::string_view b);

// Splits the bytes of a contents file into lines (a line break at the very end
// makes no empty last line) and reads each one.
std::vector<std::string_view> SplitContentsLines(std::string_view bytes);
ContentsLine ParseContentsLine(std::string_view line);
std::vector<ContentsLine> ParseContentsFile(std::string_view bytes);

// Places the lines by the rules above.
ContentsModel PlaceContents(const std::vector<ContentsLine>& lines);

// Index of the first entry whose file equals `file` (Latin letters folded); -1
// when none does.
int FindEntryByFile(const ContentsModel& contents, std::string_view file);

// Index of the first entry, in file order, whose file is not empty and whose
// command InsertIntoAction(action, file, no append) equals `command` (Latin
// letters folded); -1 when none does.
int FindEntryByCommand(const ContentsModel& contents, std::string_view action, std::string_view command);

// The chapter search: for every entry, in file order, whose node's caption
// contains `text` without regard to case (Cyrillic included), adds the line
// caption "=" file to `results` (entries with an empty file too). An empty text
// matches nothing, as the list searches of the program do.
void FindChapters(const ContentsModel& contents, std::string_view text, std::vector<std::string>& results);

}  // namespace folio
