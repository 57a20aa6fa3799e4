#pragma once
// The item files of list boxes and combo boxes: one item per line, a visible
// caption and a hidden value that the control puts into its action when the
// item is chosen.
//
// Lines are Windows-1251 text ending at CR LF, LF or a lone CR; a line break at
// the very end makes no empty last line, so an empty file has no lines.
//
// - List box: caption "#;#" value. The line is cut at the first "#;#"; the value
//   is everything after it (further "#;#" included), empty when the line has
//   none. An empty line is an item with an empty caption and no value. Every
//   line makes exactly one item.
// - Combo box: caption ";" value, cut at the first ";"; the value is empty when
//   the line has none. A line whose caption is empty (an empty line, or one that
//   starts with ";") makes no item and no value.
//
// Every line therefore has a meaning and none is an error; a missing file is
// reported by the file lookup and reads as no lines.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

// The separator of a list-box line.
inline constexpr std::string_view kListItemSeparator = "#;#";

struct ItemLine {
  std::string caption;
  std::string value;

  bool operator==(const ItemLine&) const = default;
};

// Every line of a list-box item file, in order.
std::vector<ItemLine> ParseListBoxItems(std::string_view bytes);

// The items of a combo-box item file, in order (lines with an empty caption left out).
std::vector<ItemLine> ParseComboBoxItems(std::string_view bytes);

// The line a list box keeps for an item: caption + "#;#" + value.
std::string ListBoxLine(const ItemLine& item);

// The value of a kept list-box line: the text after its first "#;#"; empty when
// the line has none.
std::string ListBoxLineValue(std::string_view line);

}  // namespace folio
