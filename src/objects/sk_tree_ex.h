#pragma once
// TSkTreeEx: the "tree_ex" kind, the checked tree. A contents tree in the simpler
// "caption;file" form (core/checked_contents.h) that can show a check box in front
// of every entry, runs its action with the chosen entry's file, follows the page of
// a linked page view, walks to the next or previous row, checks or clears all
// entries and keeps at most one top-level branch open.
//
// Keys: "anchor", "action", "load", "min_width", "min_height", "color_bg",
// "color_bg_select", "color_text", "color_text_select", "color_track" (the row
// under the pointer), "color_scroll" (both scroll bars), "check" (default true),
// "bordur" (default true), "link_html", "skin" (accepted, no effect). Items get
// check boxes only when "check" is in force as "load" runs.
//
// The click (the engine runs InsertIntoAction(action, CurrentFile(), append)): a
// mouse click, and every change of the selected item (keys, GoNext, GoPrev,
// "treeex_go", a linked page view following its page). A mouse click that also
// changes the selection runs the action once, not twice.
//
// Space flips the focused item's check mark through the engine's key handling; a
// double click anywhere does the same; clicking a check box toggles it. Items
// without a file have no check box and keep their state. Check marks live only in
// the items: moving between entries or pages never changes them; a new "load"
// starts them cleared.
//
// One open branch: expanding a top-level item first collapses every item. A
// selected item is opened (automatic expansion) from the top down, so the path to
// it stays open. Branches show expand marks (the style's), and rows
// have room around their text; the tree carries the theme object "tree_ex", so a
// skin can draw it. GoNext and GoPrev walk the rows with a page: a chapter without
// a page of its own is passed into (or, going back, over), so the next branch
// opens and its first step's page shows; a branch stepped onto opens.
//
// Scroll bars: the tree's own bars carry the theme object "default", so the
// window's skin draws them as it draws every skinned bar; "color_scroll" colours
// both.

#include <QColor>
#include <QTreeWidget>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/checked_contents.h"
#include "engine/sk_object.h"
#include "objects/contents_tree_link.h"

namespace folio {

class TSkTreeEx : public QTreeWidget, public TSkObject, public ContentsTreeLink {
  Q_OBJECT
 public:
  explicit TSkTreeEx(QWidget* parent);
  ~TSkTreeEx() override;

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  std::optional<std::string> ClickValue() const override { return CurrentFile(); }
  void ToggleFocusedCheck() override { ToggleCheck(); }
  void Describe(QJsonObject& out) const override;

  void LoadContents(std::string_view name);
  // The name of the contents file last loaded, as given ("" before any).
  const std::string& ContentsFileName() const { return contentsFileName_; }
  QTreeWidgetItem* FindItemByFile(std::string_view file) const;
  // The file of the focused item's entry, when an item is selected; else "".
  std::string CurrentFile() const override;
  // The focused item becomes the item of that file (none when there is none),
  // scrolled into view; as a selection change it runs the action.
  void SelectNodeByFile(std::string_view file) override;
  void GoNext();
  void GoPrev();
  void ShowOrHideTree();
  void CheckAll() { SetAllChecks(true); }
  void UncheckAll() { SetAllChecks(false); }
  void ToggleCheck();
  void SetCheck(bool checked);

  bool ShowsChecks() const { return checks_; }
  bool HasCheckBox(const QTreeWidgetItem* item) const;
  bool IsChecked(const QTreeWidgetItem* item) const;
  std::string FileOf(const QTreeWidgetItem* item) const;
  int EntryCount() const { return static_cast<int>(contents_.entries.size()); }
  // Every item in the order the rows stand (expanded or not).
  std::vector<QTreeWidgetItem*> AllItems() const;
  QColor TrackColour() const { return trackColour_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::string contentsFileName_;
  void OnSelectionChanged();
  void OnItemExpanded(QTreeWidgetItem* item);
  void RevealFromTop(QTreeWidgetItem* item);
  void FocusItem(QTreeWidgetItem* item);
  // GoNext's and GoPrev's move onto the row they chose.
  void Step(QTreeWidgetItem* item);
  void SetAllChecks(bool checked);
  void SetColour(QPalette::ColorRole role, QPalette::ColorGroup group, const std::string& value);

  TSkStract* engine_ = nullptr;
  CheckedContents contents_;
  std::vector<QTreeWidgetItem*> items_;  // the item of each node of contents_
  bool checks_ = false;                  // off until the "check" key
  bool autoExpand_ = true;
  bool loading_ = false;
  bool collapsing_ = false;
  bool selectionChangedInPress_ = false;
  bool pressing_ = false;
  QColor trackColour_;
};

}  // namespace folio
