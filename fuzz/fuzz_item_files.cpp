// Reads arbitrary bytes as a list-box and as a combo-box item file and checks the
// shape of the result: one list-box item per line, whose kept line gives back its
// value; combo-box items only for lines with a caption, none holding a line break
// or (in the caption) the separator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"
#include "core/kinds/item_files.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t lineCount = folio::SplitContentsLines(bytes).size();

  const std::vector<folio::ItemLine> listItems = folio::ParseListBoxItems(bytes);
  Check(listItems.size() == lineCount);
  for (const folio::ItemLine& item : listItems) {
    Check(item.caption.find(folio::kListItemSeparator) == std::string::npos);
    Check(!HasLineBreak(item.caption) && !HasLineBreak(item.value));
    Check(folio::ListBoxLineValue(folio::ListBoxLine(item)) == item.value);
  }

  const std::vector<folio::ItemLine> comboItems = folio::ParseComboBoxItems(bytes);
  Check(comboItems.size() <= lineCount);
  for (const folio::ItemLine& item : comboItems) {
    Check(!item.caption.empty() && item.caption.find(';') == std::string::npos);
    Check(!HasLineBreak(item.caption) && !HasLineBreak(item.value));
  }
  return 0;
}
