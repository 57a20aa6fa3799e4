/*
 * Implements the pop-up menu kind. MakeItem builds each item: it shortens the caption, doubles any
 * "&", stores the action string, binds the shortcut when it maps to a Qt key, and routes the
 * item's trigger to onItemClick. The menu's own aboutToShow signal fires beforeShow, so a history
 * menu can be refilled just before it opens. Lookups, counts and removals work on Items(), which
 * is the menu's actions filtered to TSkItem, while InsertItem counts every action. Every removal
 * goes through Remove, which takes the item out of the menu at once and frees it later.
 */
#include "engine/sk_pop_menu.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QKeySequence>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "engine/key_mapping.h"
#include "platform/qt_text.h"

namespace folio {

// The menu passes itself as the TSkObject's widget. aboutToShow reaches beforeShow only when the
// engine has set that hook.
TSkPopMenu::TSkPopMenu(QWidget* parent) : QMenu(parent), TSkObject(this, ObjectKind::PopMenu) {
  connect(this, &QMenu::aboutToShow, this, [this] {
    if (beforeShow) beforeShow();
  });
}

TSkItem* TSkPopMenu::MakeItem(std::string_view caption, std::string_view action,
                              std::string_view shortcutText) {
  // The item is a child of the menu, so Qt frees it with the menu if it is never removed.
  auto* item = new TSkItem(this);
  // "&" marks a mnemonic in Qt; captions from files show it as written.
  item->setText(
      ToQString(ShortenAtWord(caption, captionLength)).replace(QLatin1Char('&'), QStringLiteral("&&")));
  item->action = std::string(action);
  item->shortcut = ShortcutFromText(shortcutText);
  // A shortcut that maps to no Qt key (0) is kept on the item but gets no key sequence.
  if (const int key = QtKeyFromShortcut(item->shortcut); key != 0) {
    item->setShortcut(QKeySequence(key));
    item->setShortcutContext(Qt::WidgetShortcut);  // the window's hot-key table handles it elsewhere
  }
  // The handler is given the chosen item itself, so the engine reads its action string from it.
  connect(item, &QAction::triggered, this, [this, item] {
    if (onItemClick) onItemClick(*item);
  });
  return item;
}

TSkItem* TSkPopMenu::AppendItem(std::string_view caption, std::string_view action,
                                std::string_view shortcutText) {
  TSkItem* item = MakeItem(caption, action, shortcutText);
  addAction(item);
  return item;
}

// The shortcut comes before the action here, unlike AppendItem; both hand them to MakeItem in its
// own order.
TSkItem* TSkPopMenu::InsertItem(int index, std::string_view caption, std::string_view shortcutText,
                                std::string_view action) {
  TSkItem* item = MakeItem(caption, action, shortcutText);
  // This index counts all of the menu's actions, including any that are not TSkItem, unlike ItemAt
  // and the removal methods.
  const QList<QAction*> present = actions();
  // A negative index, or one at or past the end, appends the item, and so does any index on an
  // empty menu.
  if (index >= 0 && index < present.size()) {
    insertAction(present[index], item);
  } else {
    addAction(item);
  }
  return item;
}

void TSkPopMenu::Remove(TSkItem* item) {
  // removeAction hides the item at once. deleteLater waits for the event loop, so an item's own
  // triggered handler can remove it.
  removeAction(item);
  item->deleteLater();
}

int TSkPopMenu::RemoveItemByAction(std::string_view text) {
  // Searches a copy taken before removal, and returns the position among TSkItems. Example: with
  // actions "a", "B", "c" and text "b", the second item is removed and 1 is returned.
  const std::vector<TSkItem*> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (EqualNoCaseCp1251(items[i]->action, text)) {
      Remove(items[i]);
      return static_cast<int>(i);
    }
  }
  return -1;
}

int TSkPopMenu::RemoveItemByKey(std::string_view text) {
  const std::vector<TSkItem*> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (EqualNoCaseCp1251(items[i]->key, text)) {
      Remove(items[i]);
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TSkPopMenu::RemoveItemAt(int index) {
  if (TSkItem* item = ItemAt(index)) Remove(item);
}

void TSkPopMenu::ClearItems() {
  // Items() is a copy made before the loop, so each removal leaves the loop intact.
  for (TSkItem* item : Items()) Remove(item);
}

std::vector<TSkItem*> TSkPopMenu::Items() const {
  std::vector<TSkItem*> items;
  for (QAction* action : actions()) {
    if (auto* item = qobject_cast<TSkItem*>(action)) items.push_back(item);
  }
  return items;
}

TSkItem* TSkPopMenu::ItemAt(int index) const {
  const std::vector<TSkItem*> items = Items();
  // Any negative or out-of-range index gives nullptr.
  return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

int TSkPopMenu::ItemCount() const { return static_cast<int>(Items().size()); }

void TSkPopMenu::Describe(QJsonObject& out) const {
  QJsonArray items;
  for (const TSkItem* item : Items()) {
    QJsonObject entry;
    // Undoes MakeItem's "&&" doubling, so the inspector sees the shortened caption as given.
    entry["caption"] = QString(item->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    entry["shortcut"] = QString::fromStdString(ShortcutToText(item->shortcut));
    entry["action"] = ToQString(item->action);
    entry["key"] = ToQString(item->key);
    entry["checked"] = item->isChecked();
    entry["enabled"] = item->isEnabled();
    entry["visible"] = item->isVisible();
    items.append(entry);
  }
  out["items"] = items;
}

void RegisterPopMenuKind(KindRegistry& registry) {
  registry.Register(ObjectKind::PopMenu,
                    [](QWidget* parent) -> TSkObject* { return new TSkPopMenu(parent); });
}

}  // namespace folio
