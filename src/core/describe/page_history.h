#pragma once
// The page history of an HTML display: the pages shown, newest first, each with
// its title and the scroll position it had when it was left.
//
// Entry 0 is the newest page. The current index tells which entry is shown; a step
// back is the index plus one. Showing a new page drops the entries newer than the
// current one, so a history walked back and then left for a new page forgets the
// pages it came back from, as a web browser does.

#include <optional>
#include <string>
#include <vector>

namespace folio {

struct PageHistoryEntry {
  std::string file;   // the page's full name
  std::string title;  // the page's title element, "" when it has none
  int position = 0;   // vertical scroll position when the page was last left
  bool operator==(const PageHistoryEntry&) const = default;
};

class PageHistory {
 public:
  static constexpr int kDefaultMaxCount = 20;

  explicit PageHistory(int maxCount = kDefaultMaxCount);

  int MaxCount() const { return maxCount_; }
  // A smaller limit cuts the oldest entries at once; 0 or less keeps no history.
  void SetMaxCount(int count);

  int Count() const { return static_cast<int>(entries_.size()); }
  // The current entry, -1 while the history is empty.
  int Index() const { return index_; }
  const std::vector<PageHistoryEntry>& Entries() const { return entries_; }
  const PageHistoryEntry* Current() const;

  // A new page is shown: the entries newer than the current one are dropped, the
  // current entry (the page left behind) keeps `leftPosition` when one is given
  // (its title stays), the new page becomes entry 0 and the current entry, and the
  // list is cut to the limit.
  void AddPage(std::string file, std::string title, std::optional<int> leftPosition);

  // The current entry's page is left for a document that is not in the history:
  // it keeps `position`. Nothing happens while the history is empty.
  void SetCurrentPosition(int position);

  // An index different from the current one, not negative and below the count.
  bool CanGoTo(int index) const;
  // Makes `index` the current entry when CanGoTo allows it; the entry left behind
  // keeps `leftPosition` when one is given. Returns whether the index changed;
  // any other value changes nothing.
  bool GoTo(int index, std::optional<int> leftPosition);

 private:
  void CutToLimit();

  std::vector<PageHistoryEntry> entries_;
  int index_ = -1;
  int maxCount_;
};

}  // namespace folio
