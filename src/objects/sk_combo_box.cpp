/*
 * A drop-down list that keeps a hidden value for each item in `values_`, which is filled alongside
 * the items in the same order. Changes made by the program (loading, clearing, selecting,
 * switching read-only) are wrapped in a ProgramChange guard. The guard raises `programChange_`, so
 * the index signal reaching OnIndexChanged runs nothing. SelectItem then decides on its own, after
 * the guard ends, whether the action runs.
 */
#include "objects/sk_combo_box.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QWheelEvent>

#include "core/base/values.h"
#include "core/files/archive.h"
#include "core/kinds/item_files.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {
namespace {

// Marks a change made by the program for the duration of a scope.
class ProgramChange {
 public:
  // The earlier value is kept and put back, so an inner guard ending inside an outer one leaves
  // the flag raised.
  explicit ProgramChange(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~ProgramChange() { flag_ = was_; }
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

TSkComboBox::TSkComboBox(QWidget* parent) : QComboBox(parent), TSkObject(this, ObjectKind::ComboBox) {
  setFocusPolicy(Qt::StrongFocus);
  // The box starts editable; with NoInsert, text the reader types is never added as an item.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  TakeInitialBounds(*this);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { OnIndexChanged(index); });
}

bool TSkComboBox::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  if (key == "count_line") {
    // Fewer than one line is raised to one, so "0" or "-3" both show one line.
    setMaxVisibleItems(std::max(IntFromText(value), 1));
  } else if (key == "load") {
    LoadItems(value);
    // On an empty file SelectItem(0) returns at once, because `count()` is 0.
    SelectItem(0);
  } else if (key == "read_only") {
    SetReadOnly(BoolFromText(value, false));
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, true);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkComboBox::OnIndexChanged(int index) {
  // Index -1 (nothing chosen, as after clearing) never runs the action.
  if (!programChange_ && index >= 0) Clicked();
}

void TSkComboBox::LoadItems(std::string_view file) {
  const TPack pack(file);
  // The guard covers clear() and addItem(), both of which emit currentIndexChanged.
  const ProgramChange change(programChange_);
  // An editable box keeps showing its text through the reload, so that selecting
  // an item with the same caption afterwards is no change.
  const QString shown = currentText();
  clear();
  values_.clear();
  for (const ItemLine& item : ParseComboBoxItems(pack.Bytes())) {
    addItem(Text(item.caption));
    values_.push_back(item.value);
  }
  // Adding the first item to an empty QComboBox makes it current, so the choice is reset here to
  // leave nothing selected.
  setCurrentIndex(-1);
  if (isEditable()) setEditText(shown);
}

std::string TSkComboBox::ItemValue(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return {};
  return values_[static_cast<std::size_t>(index)];
}

std::optional<std::string> TSkComboBox::ClickValue() const {
  const int index = currentIndex();
  if (index < 0 || index >= count()) return std::nullopt;
  return ItemValue(index);
}

void TSkComboBox::SelectItem(int index) {
  if (index < 0 || index >= count()) return;
  // The shown text is taken before the change so an editable box can compare it: showing "Red" and
  // selecting an item captioned "Red" runs nothing.
  const QString shownBefore = currentText();
  {
    const ProgramChange change(programChange_);
    setCurrentIndex(index);
  }
  // Clicked runs here, outside the guard, exactly once, because the signal from setCurrentIndex
  // was suppressed.
  if (!isEditable() || currentText() != shownBefore) Clicked();
}

void TSkComboBox::ClearSelection() {
  const ProgramChange change(programChange_);
  setCurrentIndex(-1);
  if (isEditable()) setEditText(QString());
}

void TSkComboBox::ReloadItems(std::string_view file) {
  LoadItems(file);
  // Clearing between load and select makes an editable box's text go from "" to the first caption,
  // so SelectItem(0) runs the action unless that caption is empty.
  ClearSelection();
  SelectItem(0);
}

void TSkComboBox::SetReadOnly(bool readOnly) {
  {
    const ProgramChange change(programChange_);
    const int index = currentIndex();
    // The index is read before setEditable and restored afterwards under the guard, so switching
    // mode keeps the chosen item without running the action.
    setEditable(!readOnly);
    if (!readOnly) setInsertPolicy(QComboBox::NoInsert);
    setCurrentIndex(index);
  }
  // A pick-only box always shows an item when it has any.
  if (readOnly && currentIndex() < 0 && count() > 0) SelectItem(0);
}

// Accepted without calling the base handler, so the choice never moves and the event is not passed
// on to the parent.
void TSkComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }

void TSkComboBox::Describe(QJsonObject& out) const {
  QJsonArray items;
  for (int i = 0; i < count(); ++i) {
    QJsonObject item;
    item["text"] = itemText(i);
    item["value"] = Text(ItemValue(i));
    items.append(item);
  }
  out["items"] = items;
  out["selected"] = currentIndex();
  out["text"] = currentText();
  // With nothing chosen the value is reported as "".
  out["value"] = Text(ClickValue().value_or(std::string{}));
  out["read_only"] = ReadOnly();
  out["count_line"] = maxVisibleItems();
}

}  // namespace folio
