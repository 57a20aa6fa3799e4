#pragma once
// TSkComboBox: the "combo_box" kind, a drop-down list whose items each carry a
// hidden value (core/item_files.h). Choosing an item runs the action with the
// item's value put in place of "insert" (nothing appended when there is none).
//
// Keys: "anchor", "action", "count_line" (lines the drop-down shows), "load"
// (LoadItems, then the first item is selected), "read_only" (default false:
// typing allowed; true: pick-only, and a box with items and nothing selected
// selects its first item) and "skin" (theme object and skin file, the file
// honoured when the engine loads it for the first time).
//
// Which selections run the action: every change of the chosen item by the reader
// (index 0 or more); and a selection made by the program (SelectItem) in a
// pick-only box every time, in an editable box only when the text shown changes.
// Clearing the selection runs nothing. Typing in an editable box chooses no item
// and runs nothing; the typed text is never added as an item.
//
// The mouse wheel over the box does nothing: the reader scrolling the page must
// not change the choice by passing over it.

#include <QComboBox>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sk_object.h"

namespace folio {

class TSkComboBox : public QComboBox, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkComboBox(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  // The chosen item's value ("" when it has none); nothing when no item is chosen.
  std::optional<std::string> ClickValue() const override;
  void Describe(QJsonObject& out) const override;

  // Clears the items and values, then reads the item file through the lookup (a
  // missing file is reported there and leaves the box empty). Selects nothing.
  void LoadItems(std::string_view file);
  // The value of item `index`; "" when the index has no item.
  std::string ItemValue(int index) const;
  int ItemCount() const { return count(); }

  // A selection made by the program (see above for when it runs the action).
  void SelectItem(int index);
  // No item chosen; an editable box shows no text. Runs nothing.
  void ClearSelection();
  // "combo_load": LoadItems, the selection cleared, the first item selected.
  void ReloadItems(std::string_view file);

  bool ReadOnly() const { return !isEditable(); }
  void SetReadOnly(bool readOnly);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void OnIndexChanged(int index);

  std::vector<std::string> values_;  // one per item, same order
  bool programChange_ = false;       // the program is changing the items or the selection
};

}  // namespace folio
