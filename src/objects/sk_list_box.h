#pragma once
// TSkListBox: the "list_box" kind, a list whose items each carry a hidden value
// (core/item_files.h). A double click on an item, or Enter, runs the action with
// the current item's value put in place of "insert", or appended as a further
// argument when the action has none; an item without a value runs nothing.
//
// Keys: "anchor", "action", "load" (LoadItems), "multiselect" (default false:
// one item at a time; true: several, with Shift and Ctrl) and "skin" (theme
// object only).
//
// Items wider than the box show their whole text as a tool-tip placed over the
// item (the engine's ListHintHook).

#include <QListWidget>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/item_files.h"
#include "engine/sk_object.h"

namespace folio {

class TSkListBox : public QListWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkListBox(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  // The current item's value; nothing when no item is current.
  std::optional<std::string> ClickValue() const override;
  void Describe(QJsonObject& out) const override;

  // Reads the item file through the lookup. When it gives at least one line the
  // items are replaced by its lines; a missing or empty file leaves the items as
  // they were (the lookup reports a missing one).
  void LoadItems(std::string_view file);
  // The value of item `index`: the text after the first "#;#" of its line; "" when
  // the index has no item.
  std::string ItemValue(int index) const;
  // The kept line of item `index` (caption "#;#" value); "" when there is none.
  std::string ItemLineAt(int index) const;
  int ItemCount() const { return count(); }
  // For hosts that fill a list themselves: appends one item (its caption shown,
  // its line kept as caption "#;#" value), and removes every item.
  void AddItem(const ItemLine& item);
  // Adds items [from, to) after the box's own in one step (one model insertion,
  // so thousands of items cost one update of the view).
  void AddItems(const std::vector<ItemLine>& items, std::size_t from, std::size_t to);
  void ClearItems();

  bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
  void SetMultiSelect(bool multiSelect);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::string> lines_;  // one per item, same order
};

}  // namespace folio
