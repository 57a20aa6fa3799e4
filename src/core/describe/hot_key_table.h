#pragma once
// The hot-key table of a window: ordered entries, each working on one page of the
// window's notebook (or every page) and running an action string.

#include <string>
#include <string_view>
#include <vector>

#include "core/describe/shortcut.h"

namespace folio {

class TSkHotKey {
 public:
  struct Entry {
    int page = -1;  // -1: every page
    std::string action;
    Shortcut shortcut = 0;
    std::string shortcutText;  // as written in the definition
  };

  // Adds an entry from a definition: a shortcut text, "*", and the action (the rest,
  // "*" characters included). An unreadable shortcut gets 0 and never matches; a
  // definition without "*" is all shortcut text and has an empty action.
  void Add(std::string_view definition, int page);

  int Count() const { return static_cast<int>(entries_.size()); }
  // 0, 0 and "" for an index past the end (or below 0).
  int Page(int index) const;
  Shortcut ShortcutAt(int index) const;
  std::string Action(int index) const;

  // The first entry whose shortcut equals `shortcut` and whose page is -1 or
  // `currentPage`; nullptr when none does (and always for shortcut 0).
  const Entry* Match(Shortcut shortcut, int currentPage) const;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace folio
