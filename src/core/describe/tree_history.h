#pragma once
// The history of a contents tree: the command strings of the entries chosen
// (oldest first, at most 20), their captions (newest first), the position of the
// history step last taken (0 = the newest entry) and whether selection changes
// are being recorded.
//
// A selection change, while recording, resets the position to 0 and appends the
// command of the newly selected entry (when it has one). A history step
// (BeginStep ... EndStep) selects an entry without recording it: it moves the
// position and adds nothing. The same entry may stand in the history many times.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

class TreeHistory {
 public:
  static constexpr std::size_t kMaxEntries = 20;

  // The selected node changed; `entry` is the tree's current command string ("" when
  // no node is selected or its file is empty), `caption` the selected node's caption.
  void SelectionChanged(std::string_view entry, std::string_view caption);

  // The entry at position p counted from the newest (0); "" outside the history.
  std::string HistoryEntry(int p) const;

  // Starts the step to position p: when the history has an entry there (and the
  // tree has nodes to select), recording stops, the position becomes p and the
  // entry to select is returned; otherwise nothing changes. EndStep follows
  // every step that began, even when no node was found.
  std::optional<std::string> BeginStep(int p, bool treeHasNodes);
  void EndStep() { recording_ = true; }

  int Position() const { return position_; }
  bool Recording() const { return recording_; }
  std::size_t Count() const { return entries_.size(); }
  const std::vector<std::string>& Entries() const { return entries_; }    // oldest first
  const std::vector<std::string>& Captions() const { return captions_; }  // newest first

 private:
  std::vector<std::string> entries_;
  std::vector<std::string> captions_;
  int position_ = 0;
  bool recording_ = true;
};

}  // namespace folio
