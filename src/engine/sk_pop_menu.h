#pragma once
// TSkPopMenu: the "pop_menu" kind, a pop-up menu whose items run action strings;
// TSkItem: its items. The engine fills a menu from its section (MenuBuilder), keeps
// history menus in step with a page view's or a contents tree's history and
// shows the favourites in favourites menus; this class holds the items and their
// operations. Indexes count from 0.
//
// Captions are shortened to the menu's caption length (ShortenAtWord; 0: no
// limit) when an item is made; a "&" in a caption is shown as it is. An item's
// shortcut is shown beside it and works while the menu is open; as a key of the
// window it is a hot key (the engine adds it to the window's table).
//
// Removed items leave the menu at once and are freed once control returns to the
// event loop, so an item may remove itself (or clear its menu) from its own action.

#include <QAction>
#include <QMenu>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/describe/shortcut.h"
#include "engine/kind_registry.h"
#include "engine/sk_object.h"

namespace folio {

class TSkItem : public QAction {
  Q_OBJECT
 public:
  explicit TSkItem(QObject* parent) : QAction(parent) {}

  std::string action;  // run when the item is chosen
  std::string key;     // a favourite's target
  Shortcut shortcut = 0;
};

class TSkPopMenu : public QMenu, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkPopMenu(QWidget* parent);

  TSkItem* AppendItem(std::string_view caption, std::string_view action, std::string_view shortcutText);
  // At `index` when the menu has items (an index past the end appends); appended
  // to an empty menu. Returns the new item.
  TSkItem* InsertItem(int index, std::string_view caption, std::string_view shortcutText,
                      std::string_view action);
  // The first item whose action (or key) equals `text` without regard to case is
  // removed; its index, or -1 when none matches.
  int RemoveItemByAction(std::string_view text);
  int RemoveItemByKey(std::string_view text);
  // Removes the item at `index` when there is one.
  void RemoveItemAt(int index);
  void ClearItems();
  TSkItem* ItemAt(int index) const;
  int ItemCount() const;
  std::vector<TSkItem*> Items() const;

  // History menu: the view or tree whose history it lists, and which entries.
  std::string historyTarget;
  bool historyBack = false;
  bool historyPrev = false;
  bool historyFull = false;
  bool IsHistoryMenu() const { return historyBack || historyPrev || historyFull; }

  int checkedIndex = -1;  // the item shown checked after filling, -1 for none
  std::string globalAction;
  int fixedCount = 0;  // items of "caption", at the top
  int lastCount = 0;   // items of "last_caption", at the bottom
  int captionLength = 0;

  // Set by the engine: an item was chosen; the menu is about to open.
  std::function<void(TSkItem&)> onItemClick;
  std::function<void()> beforeShow;

  // "items": caption, shortcut, action, key, checked, enabled, visible per item.
  void Describe(QJsonObject& out) const override;

 private:
  TSkItem* MakeItem(std::string_view caption, std::string_view action, std::string_view shortcutText);
  void Remove(TSkItem* item);
};

// Registers TSkPopMenu as the "pop_menu" kind.
void RegisterPopMenuKind(KindRegistry& registry);

}  // namespace folio
