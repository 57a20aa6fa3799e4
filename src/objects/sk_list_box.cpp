/*
 * Shows the list_box kind's items. Beside the widget's items it keeps lines_, each item's whole
 * line in the same order, from which ItemValue takes the hidden value. Each way of adding or
 * clearing here updates both together. Items added through QListWidget directly get no line, and
 * ItemLineAt returns an empty line for them. A double click on an item or a bare Enter calls
 * Clicked, and ClickValue gives the current item's value for that action.
 */
#include "objects/sk_list_box.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "core/base/values.h"
#include "core/files/archive.h"
#include "core/kinds/item_files.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent), TSkObject(this, ObjectKind::ListBox) {
  setFocusPolicy(Qt::StrongFocus);
  SetThemeObject(*this, QStringLiteral("default"));
  // Single selection is the starting mode; the multiselect key can widen it to extended selection.
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Items wider than the box are cut with "..." and shown whole as a tool-tip
  // (ListHintHook), not scrolled sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
  TakeInitialBounds(*this);
}

bool TSkListBox::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  if (key == "load") {
    LoadItems(value);
  } else if (key == "multiselect") {
    SetMultiSelect(BoolFromText(value, false));
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkListBox::LoadItems(std::string_view file) {
  const TPack pack(file);
  const std::vector<ItemLine> items = ParseListBoxItems(pack.Bytes());
  // An empty result, from a missing or empty file, leaves the current items in place instead of
  // clearing the list.
  if (items.empty()) return;
  ClearItems();
  for (const ItemLine& item : items) AddItem(item);
}

void TSkListBox::AddItem(const ItemLine& item) {
  addItem(Text(item.caption));
  lines_.push_back(ListBoxLine(item));
}

void TSkListBox::AddItems(const std::vector<ItemLine>& items, std::size_t from, std::size_t to) {
  // to is clamped to the vector's size: with 5 items, from 3 and to 10 add items 3 and 4. A from
  // at or past the clamped end adds nothing.
  to = std::min(to, items.size());
  if (from >= to) return;
  QStringList captions;
  captions.reserve(static_cast<qsizetype>(to - from));
  for (std::size_t i = from; i < to; ++i) {
    captions.push_back(Text(items[i].caption));
    lines_.push_back(ListBoxLine(items[i]));
  }
  // The captions go in with one addItems call after lines_ is filled, so the view sees a single
  // insertion.
  addItems(captions);
}

void TSkListBox::ClearItems() {
  clear();
  lines_.clear();
}

std::string TSkListBox::ItemLineAt(int index) const {
  // Any index outside the kept lines, -1 included, gives an empty line.
  if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return {};
  return lines_[static_cast<std::size_t>(index)];
}

std::string TSkListBox::ItemValue(int index) const { return ListBoxLineValue(ItemLineAt(index)); }

std::optional<std::string> TSkListBox::ClickValue() const {
  const int index = currentRow();
  // currentRow is -1 with no current item, which gives no value at all rather than an empty one.
  if (index < 0 || index >= count()) return std::nullopt;
  return ItemValue(index);
}

void TSkListBox::SetMultiSelect(bool multiSelect) {
  setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TSkListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  // Only a double click on an item uses it; the empty area below the last item
  // runs nothing, even while an item is current.
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr) Clicked();
}

void TSkListBox::keyPressEvent(QKeyEvent* event) {
  // Only a bare Enter or Return runs the action; with Shift, Ctrl or any other modifier the key
  // goes to QListWidget as usual.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    event->accept();
    Clicked();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void TSkListBox::Describe(QJsonObject& out) const {
  QJsonArray items;
  for (int i = 0; i < count(); ++i) {
    QJsonObject entry;
    entry["text"] = item(i)->text();
    entry["value"] = Text(ItemValue(i));
    items.append(entry);
  }
  out["items"] = items;
  out["selected"] = currentRow();
  // With no current item the value is written as an empty string.
  out["value"] = Text(ClickValue().value_or(std::string{}));
  out["multiselect"] = MultiSelect();
}

}  // namespace folio
