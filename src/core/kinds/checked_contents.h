#pragma once
// The contents file of the checked tree: one indented line per item,
// "caption;file".
//
// Line format (Windows-1251, lines end at CR LF, LF or a lone CR): the tabs and
// blanks at the start are the level (each counts one) and are removed; the rest is
// cut at the first ";": the caption before it, the file after it as written
// (further ";" and blanks included). A line without ";" has no file.
//
// Placement follows the contents tree's rules (core/contents_file.h): first line
// top-level, equal level a sibling, one deeper a child, shallower climbs, two or
// more deeper makes no item and gives its entry, if it has one, to the previous
// item. Only lines with a file make an entry; an item's entry is the last one
// given to it, and an item without one has no file and no check box.

#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"

namespace folio {

struct CheckedEntry {
  std::string file;
  int node = -1;
};

struct CheckedContents {
  std::vector<ContentsNode> nodes;  // ContentsNode::entry indexes `entries`, -1 for none
  std::vector<CheckedEntry> entries;
};

ContentsLine ParseCheckedContentsLine(std::string_view line);
CheckedContents PlaceCheckedContents(std::string_view bytes);

// The first entry whose file equals `file` with Latin letters folded; -1 for none.
int FindCheckedEntryByFile(const CheckedContents& contents, std::string_view file);

}  // namespace folio
