/*
 * Keeps a newest-first list of visited pages with an index into it. AddPage, GoTo and SetMaxCount
 * change the list or the index, and CutToLimit brings both back within the limit.
 */
#include "core/describe/page_history.h"

#include <utility>

namespace folio {

PageHistory::PageHistory(int maxCount) : maxCount_(maxCount) {}

void PageHistory::SetMaxCount(int count) {
  maxCount_ = count;
  CutToLimit();
}

const PageHistoryEntry* PageHistory::Current() const {
  if (index_ < 0 || index_ >= Count()) return nullptr;
  return &entries_[static_cast<std::size_t>(index_)];
}

void PageHistory::AddPage(std::string file, std::string title, std::optional<int> leftPosition) {
  // Example: entries C, B, A with B current (index 1). AddPage(D) erases C, gives B the left
  // position and yields D, B, A with index 0.
  if (index_ > 0) entries_.erase(entries_.begin(), entries_.begin() + index_);
  if (!entries_.empty() && leftPosition) entries_.front().position = *leftPosition;
  entries_.insert(entries_.begin(), PageHistoryEntry{std::move(file), std::move(title), 0});
  index_ = 0;
  CutToLimit();
}

void PageHistory::SetCurrentPosition(int position) {
  if (index_ >= 0 && index_ < Count()) entries_[static_cast<std::size_t>(index_)].position = position;
}

bool PageHistory::CanGoTo(int index) const { return index != index_ && index >= 0 && index < Count(); }

bool PageHistory::GoTo(int index, std::optional<int> leftPosition) {
  if (!CanGoTo(index)) return false;
  if (index_ >= 0 && leftPosition) entries_[static_cast<std::size_t>(index_)].position = *leftPosition;
  index_ = index;
  return true;
}

void PageHistory::CutToLimit() {
  const std::size_t limit = maxCount_ > 0 ? static_cast<std::size_t>(maxCount_) : 0;
  if (entries_.size() > limit) entries_.resize(limit);
  // After a cut, the index falls to the last entry kept, or to -1 when the limit is 0 or less and
  // nothing is kept.
  if (index_ >= Count()) index_ = Count() - 1;
}

}  // namespace folio
