#include "core/kinds/item_files.h"

#include "core/base/strings.h"
#include "core/kinds/contents_file.h"

namespace folio {
namespace {

ItemLine SplitItemLine(std::string_view line, std::string_view separator) {
  std::string rest(line);
  ItemLine item;
  item.caption = SplitFirst(rest, separator);
  item.value = std::move(rest);
  return item;
}

}  // namespace

std::vector<ItemLine> ParseListBoxItems(std::string_view bytes) {
  std::vector<ItemLine> items;
  for (const std::string_view line : SplitContentsLines(bytes))
    items.push_back(SplitItemLine(line, kListItemSeparator));
  return items;
}

std::vector<ItemLine> ParseComboBoxItems(std::string_view bytes) {
  std::vector<ItemLine> items;
  for (const std::string_view line : SplitContentsLines(bytes)) {
    ItemLine item = SplitItemLine(line, ";");
    if (!item.caption.empty()) items.push_back(std::move(item));
  }
  return items;
}

std::string ListBoxLine(const ItemLine& item) {
  // A caption ending in "#;" would run into the separator ("...#;" + "#;#") and
  // give part of it back as a value. Such a caption comes from a line that had no
  // separator, so its kept line is the caption alone: no value, as read.
  if (item.value.empty() && item.caption.ends_with("#;")) return item.caption;
  std::string line = item.caption;
  line += kListItemSeparator;
  line += item.value;
  return line;
}

std::string ListBoxLineValue(std::string_view line) {
  const std::size_t at = line.find(kListItemSeparator);
  return at == std::string_view::npos ? std::string{}
                                      : std::string(line.substr(at + kListItemSeparator.size()));
}

}  // namespace folio
