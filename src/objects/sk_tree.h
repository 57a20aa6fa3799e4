#pragma once
// TSkTree: the "tree" kind, the manual's table of contents. It reads a contents
// file (core/contents_file.h) into an indented tree whose rows may show a small
// picture, runs its action with the chosen entry's file, walks to the next or
// previous row, keeps a history of the entries chosen (core/tree_history.h) and
// finds chapters by caption.
//
// Keys: "anchor", "action", "load", "min_width", "min_height", "max_width",
// "max_height", "bordur" (default true), "open_block" (default false),
// "link_html", "color", "font", "color_select", "but_next", "but_prev" and "skin"
// (theme object only).
//
// The click: a left mouse click in the tree, every key release while it has the
// focus, GoNext, GoPrev and GoHistory fire onClick; the engine then runs
// InsertIntoAction(action, CurrentFile(), append) when CurrentFile() is not
// empty (ClickValue).
//
// Whenever the selection changes, for whatever reason, the history records the
// new entry (unless a history step is being taken) and the next and previous
// buttons follow. Clearing the tree for a new contents file records nothing: the
// history and its position survive reloading.
//
// Walking: GoNext and GoPrev follow the rows as shown; rows inside collapsed
// chapters are skipped. A selected node that a collapse has folded away stands
// right after its chapter's row. Selecting a node opens the chapters around it,
// as the view scrolls it into sight.
//
// "open_block" opens every chapter (after every load too) and takes the expand
// buttons away, so a chapter opens or closes only by a double click, which
// toggles the selected node one level and replaces the view's own double-click
// handling. "tree_expand" and "tree_сollapse" hide the tree while every node
// changes and show it again (also a tree that was hidden), keeping its focus.
//
// Next and previous buttons come from this tree's "but_next"/"but_prev" keys and
// from the "but_next_tree"/"but_prev_tree" keys of speed buttons, which name
// themselves on this widget (kNextButtonProperty, kPrevButtonProperty); whichever
// was set last wins.
//
// Pictures: each distinct picture name (trimmed, lower-cased) is read once per
// tree and keeps its index across reloads. A picture that cannot be read or
// decoded shows no picture on its rows; the failure is remembered like a picture,
// so the file is not read again (and a missing file is reported once), and the
// rest of the contents file is read as usual. A picture that exists but does not
// decode is reported through the engine's error box.

#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/describe/tree_history.h"
#include "core/kinds/contents_file.h"
#include "engine/sk_object.h"
#include "objects/contents_tree_link.h"
#include "objects/placement.h"

namespace folio {

class TSkTree : public QTreeWidget, public TSkObject, public ContentsTreeLink {
  Q_OBJECT
 public:
  explicit TSkTree(QWidget* parent);
  ~TSkTree() override;

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  std::optional<std::string> ClickValue() const override { return CurrentFile(); }
  void ShowOrHide() override;
  void Describe(QJsonObject& out) const override;
  const TreeHistory* TreeHistoryForMenu() const override { return &history_; }
  std::string CurrentEntryForMenu() const override { return CurrentEntry(); }

  // Replaces every node and entry by those of the contents file.
  void LoadContents(std::string_view name);
  // The name of the contents file last loaded, as given ("" before any).
  const std::string& ContentsFileName() const { return contentsFileName_; }

  // The node of the first entry whose file equals `file` (Latin letters folded).
  QTreeWidgetItem* FindNodeByFile(std::string_view file) const;
  // The node of the first entry with a file whose command equals `entry`.
  QTreeWidgetItem* FindNodeByEntry(std::string_view entry) const;
  // The file of the selected node's entry; "" when no node is selected.
  std::string CurrentFile() const override;
  // InsertIntoAction(action, CurrentFile(), no append); "" when CurrentFile() is.
  std::string CurrentEntry() const;
  // Selects the node FindNodeByFile(file), or no node; runs no action.
  void SelectNodeByFile(std::string_view file) override;

  // Select the next or previous visible row (rows inside collapsed chapters are
  // skipped) and fire the click; nothing at the last or first row.
  void GoNext();
  void GoPrev();
  // Selects the node of history entry p without recording it and fires the click.
  void GoHistory(int p);
  std::string HistoryEntry(int p) const { return history_.HistoryEntry(p); }
  const TreeHistory& History() const { return history_; }

  void SetOpenBlock(bool openBlock);
  bool OpenBlock() const { return openBlock_; }
  bool ShowsExpandButtons() const { return showButtons_; }

  void FindChapters(std::string_view text, std::vector<std::string>& results) const;
  void UpdateNavButtons();
  // Index of the picture in the tree's picture list, reading it on first use; -1
  // for a picture that cannot be read.
  int PictureIndex(std::string_view name);
  // Gives rows without a picture an empty slot where other rows have pictures.
  void KeepPictureSlots();
  int PictureCount() const { return static_cast<int>(pictures_.size()); }
  // The picture index a row shows (-1 for none).
  static int PictureIndexOf(const QTreeWidgetItem* item);

  // "tree_expand" and "tree_сollapse": every node at once, painted once.
  void ExpandEverything();
  void CollapseEverything();

  // The selected node, or nullptr.
  QTreeWidgetItem* SelectedNode() const;
  QColor SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(const QColor& color);
  QWidget* NextButton() const { return nextButton_; }
  QWidget* PrevButton() const { return prevButton_; }
  int EntryCount() const { return static_cast<int>(contents_.entries.size()); }
  // The entries and nodes read from the contents file (the chapter-title search).
  const ContentsModel& Contents() const { return contents_; }

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  std::string contentsFileName_;
  void OnSelectionChanged();
  void SelectAndClick(QTreeWidgetItem* item);
  QTreeWidgetItem* RowBefore(QTreeWidgetItem* node) const;
  QTreeWidgetItem* RowAfter(QTreeWidgetItem* node) const;
  void SelectNode(QTreeWidgetItem* item);
  void SetAllExpanded(bool expanded);
  int EntryOf(const QTreeWidgetItem* item) const;
  void LinkHtml(KeyContext& context, const std::string& viewName);
  void LinkButton(KeyContext& context, const std::string& name, QPointer<QWidget>& button);
  void LinkButtonByProperty(const char* property);

  TSkStract* engine_ = nullptr;  // the engine that applied this tree's keys
  std::vector<QIcon> pictures_;
  std::map<std::string, int> pictureCache_;
  ContentsModel contents_;
  std::vector<QTreeWidgetItem*> items_;  // the item of each node of contents_
  ShowHideToggle toggle_;
  bool openBlock_ = false;
  bool showButtons_ = true;
  bool loading_ = false;  // clearing and filling the tree records no selection changes
  TreeHistory history_;
  QPointer<QWidget> nextButton_;
  QPointer<QWidget> prevButton_;
  QColor selectionColor_;
};

}  // namespace folio
