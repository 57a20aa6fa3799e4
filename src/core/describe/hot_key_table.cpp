/*
 * Holds a window's hot keys in definition order and finds the one that a key press runs on the
 * current page.
 */
#include "core/describe/hot_key_table.h"

#include <cstddef>

namespace folio {
namespace {

// Bounds check shared by the index getters: an index outside the vector gives nullptr, which they
// turn into their empty values.
const TSkHotKey::Entry* EntryAt(const std::vector<TSkHotKey::Entry>& entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(index)];
}

}  // namespace

void TSkHotKey::Add(std::string_view definition, int page) {
  const std::size_t star = definition.find('*');
  const std::string_view keyText = definition.substr(0, star);
  // Without "*", substr(0, npos) takes the whole definition as key text.
  const std::string_view action =
      star == std::string_view::npos ? std::string_view{} : definition.substr(star + 1);
  entries_.push_back({page, std::string(action), ShortcutFromText(keyText), std::string(keyText)});
}

int TSkHotKey::Page(int index) const {
  const Entry* entry = EntryAt(entries_, index);
  return entry != nullptr ? entry->page : 0;
}

Shortcut TSkHotKey::ShortcutAt(int index) const {
  const Entry* entry = EntryAt(entries_, index);
  return entry != nullptr ? entry->shortcut : Shortcut{0};
}

std::string TSkHotKey::Action(int index) const {
  const Entry* entry = EntryAt(entries_, index);
  return entry != nullptr ? entry->action : std::string{};
}

const TSkHotKey::Entry* TSkHotKey::Match(Shortcut shortcut, int currentPage) const {
  if (shortcut == 0) return nullptr;
  // Entries are tried in the order they were added, so an earlier definition wins over a later one
  // with the same shortcut, whether it is bound to every page or to this one.
  for (const Entry& entry : entries_) {
    if (entry.shortcut == shortcut && (entry.page == -1 || entry.page == currentPage)) return &entry;
  }
  return nullptr;
}

}  // namespace folio
