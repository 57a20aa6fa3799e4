/*
 * Records a contents tree's selections: commands are appended oldest first and captions inserted
 * newest first, and both are trimmed together at 20. A history step pauses recording.
 */
#include "core/describe/tree_history.h"

namespace folio {

void TreeHistory::SelectionChanged(std::string_view entry, std::string_view caption) {
  // While a step runs, the change it causes is ignored entirely, position included.
  if (!recording_) return;
  position_ = 0;
  if (entry.empty()) return;
  entries_.emplace_back(entry);
  captions_.emplace(captions_.begin(), caption);
  if (entries_.size() > kMaxEntries) {
    // Dropping the front command and the back caption removes the same oldest selection from both
    // lists.
    entries_.erase(entries_.begin());
    captions_.pop_back();
  }
}

std::string TreeHistory::HistoryEntry(int p) const {
  if (p < 0 || static_cast<std::size_t>(p) >= entries_.size()) return {};
  return entries_[entries_.size() - 1 - static_cast<std::size_t>(p)];
}

std::optional<std::string> TreeHistory::BeginStep(int p, bool treeHasNodes) {
  if (!treeHasNodes || p < 0 || static_cast<std::size_t>(p) >= entries_.size()) return std::nullopt;
  recording_ = false;
  position_ = p;
  return HistoryEntry(p);
}

}  // namespace folio
