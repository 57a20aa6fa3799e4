// The engine's menus: building pop-up menus from their sections, history menus,
// favourites, and the values kept in the settings store (favourites, window
// position).

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <iterator>

#include "core/base/cp1251.h"
#include "core/describe/favorites.h"
#include "core/describe/menu_layout.h"
#include "core/describe/page_history.h"
#include "core/base/strings.h"
#include "core/describe/tree_history.h"
#include "core/base/values.h"
#include "core/describe/window_position.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_pop_menu.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

const std::string kMenuNeeds = "\xC4\xEB\xFF \xEC\xE5\xED\xFE ";  // "Для меню "
const std::string kMenuNeedsAll =
    " \xED\xE0\xE4\xEE \xF3\xEA\xE0\xE7\xE0\xF2\xFC \xE2\xF1\xE5 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB:";  // " надо указать все параметры:"
const std::string kMenuNeedsKeys = "Caption, Action \xE8 \xEC\xEE\xE6\xED\xEE Key";  // "Caption, Action и можно Key"
const std::string kNoFavoriteMenu =
    "AddFavorite. \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xEC\xE5\xED\xFE \xEA\xEE\xF2\xEE\xF0\xEE\xE5 \xF5\xF0\xE0\xED\xE8\xF2 "
    "\xE8\xE7\xE1\xF0\xE0\xED\xED\xEE\xE5 (favorite)";  // "AddFavorite. Укажите меню которое хранит избранное (favorite)"
const std::string kNoGlobalAction =
    ".AddFavorite. \xCF\xF0\xEE\xEF\xE8\xF8\xE8\xF2\xE5 \xE2 \xEC\xE5\xED\xFE glob_action \xE4\xEB\xFF "
    "\xF0\xE0\xE1\xEE\xF2\xFB \xE8\xE7\xE1\xF0\xE0\xED\xED\xEE\xE3\xEE";  // ".AddFavorite. Пропишите в меню glob_action для работы избранного"
const std::string kReadFavoriteNoPath =
    "ReadFavorite. \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xEF\xF3\xF2\xFC \xE2 \xF0\xE5\xE5\xF1\xF2\xF0\xE5 (reg_dat \xE4\xEB\xFF "
    "form)";  // "ReadFavorite. Укажите путь в реестре (reg_dat для form)"
const std::string kRegistryNoPath =
    "WriteReg. \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xEF\xF3\xF2\xFC \xE2 \xF0\xE5\xE5\xF1\xF2\xF0\xE5 (reg_dat \xE4\xEB\xFF "
    "form)";  // "WriteReg. Укажите путь в реестре (reg_dat для form)"

// Removes the favourite item with that target: only items between the fixed and
// the last items are favourites, so a fixed item never goes.
void RemoveFavoriteItem(TSkPopMenu& menu, std::string_view target) {
  const std::vector<TSkItem*> items = menu.Items();
  const int end = static_cast<int>(items.size()) - menu.lastCount;
  for (int i = menu.fixedCount; i < end; ++i) {
    if (EqualNoCaseCp1251(items[static_cast<std::size_t>(i)]->key, target)) {
      menu.RemoveItemAt(i);
      return;
    }
  }
}

}  // namespace

std::string TSkStract::HostName() const { return FromQString(host_.objectName()); }

void TSkStract::ReadMenuItems(TSkPopMenu& menu, std::size_t section, const char* captionKey, const char* actionKey,
                              const char* shortcutKey, int& count) {
  std::string captions = ini_.ReadStringAt(section, captionKey, "");
  std::string actions = ini_.ReadStringAt(section, actionKey, "");
  std::string keys = ini_.ReadStringAt(section, shortcutKey, "");
  count = 0;
  while (!captions.empty()) {
    const std::string caption = SplitFirst(captions, ";");
    std::string action = SplitFirst(actions, ";");
    const std::string key = SplitFirst(keys, ";");
    if (action.empty()) action = menu.globalAction;
    menu.AppendItem(caption, action, key);
    if (!key.empty()) host_.AddHotKey(key + "*" + action);
    ++count;
  }
}

void TSkStract::BuildMenu(TSkPopMenu& menu, std::size_t section) {
  const std::vector<std::string> keys = ini_.KeyNamesAt(section);
  if (keys.empty()) return;
  const std::string& name = ini_.SectionNames()[section];
  if (!ini_.HasKeyAt(section, "glob_action") &&
      (!ini_.HasKeyAt(section, "caption") || !ini_.HasKeyAt(section, "action"))) {
    host_.Environment().platform.Messages().ShowMessage(MessageKind::Plain,
                                                        kMenuNeeds + name + kMenuNeedsAll + "\r\n" + kMenuNeedsKeys);
    return;
  }
  // The keys of the item lists, read after the menu's own keys.
  static constexpr std::string_view kItemKeys[] = {"caption", "action", "key", "last_caption", "last_action",
                                                   "last_key", "type", "master"};
  std::vector<bool> taken(keys.size(), true);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& rawKey = keys[i];
    const std::string key = LowerCp1251(rawKey);
    const std::string value = ini_.ReadStringAt(section, rawKey, "");
    place_.key = rawKey;
    if (key == "glob_action") {
      menu.globalAction = value;
    } else if (key == "check") {
      menu.checkedIndex = IntFromText(value);
    } else if (key == "length") {
      menu.captionLength = IntFromText(value);
    } else if (key == "menu_system") {
      if (BoolFromText(value, false)) {
        host_.systemMenu = &menu;
      } else if (host_.systemMenu == &menu) {
        host_.systemMenu = nullptr;
      }
    } else if (key == "favorite") {
      if (BoolFromText(value, false)) favoriteMenus_.push_back(name);
    } else if (key == "history_back" || key == "history_prev" || key == "history_full") {
      menu.historyTarget = value;
      if (key == "history_back") menu.historyBack = true;
      if (key == "history_prev") menu.historyPrev = true;
      if (key == "history_full") menu.historyFull = true;
    } else {
      taken[i] = std::find(std::begin(kItemKeys), std::end(kItemKeys), key) != std::end(kItemKeys);
    }
  }
  place_.key = "caption";
  ReadMenuItems(menu, section, kItemKeys[0].data(), kItemKeys[1].data(), kItemKeys[2].data(), menu.fixedCount);
  place_.key = "last_caption";
  ReadMenuItems(menu, section, kItemKeys[3].data(), kItemKeys[4].data(), kItemKeys[5].data(), menu.lastCount);
  place_.key.clear();
  ReportKeysNotTaken(section, keys, taken);
  if (menu.checkedIndex != -1) {
    if (TSkItem* item = menu.ItemAt(menu.checkedIndex)) {
      item->setCheckable(true);
      item->setChecked(true);
    }
  }
}

bool TSkStract::RebuildHistoryMenu(TSkPopMenu& menu) {
  if (!menu.IsHistoryMenu()) return false;
  menu.ClearItems();
  TSkObject* view = nullptr;
  TSkObject* tree = nullptr;
  {
    QuietLookups quiet(*this);
    view = GetComponent(menu.historyTarget, ObjectKind::Html);
    if (view == nullptr) tree = GetComponent(menu.historyTarget, ObjectKind::Tree);
  }
  std::vector<HistoryMenuKind> kinds;
  if (menu.historyBack) kinds.push_back(HistoryMenuKind::Back);
  if (menu.historyPrev) kinds.push_back(HistoryMenuKind::Prev);
  if (menu.historyFull) kinds.push_back(HistoryMenuKind::Full);
  const std::string& name = menu.historyTarget;

  if (const PageHistory* pages = view != nullptr ? view->PageHistoryForMenu() : nullptr) {
    for (const HistoryMenuKind kind : kinds) {
      for (const int n : HistoryMenuEntries(kind, pages->Index(), pages->Count(), true)) {
        const PageHistoryEntry& entry = pages->Entries()[static_cast<std::size_t>(n)];
        // A page without a title is listed by its file, not as a blank line.
        const std::string& caption = entry.title.empty() ? entry.file : entry.title;
        const std::string action = "html_go_history*" + name + "*" + std::to_string(n) + "//" +
                                   InsertIntoAction(menu.globalAction, entry.file, true);
        menu.AppendItem(caption, action, "");
      }
    }
  } else if (const TreeHistory* history = tree != nullptr ? tree->TreeHistoryForMenu() : nullptr) {
    const std::string current = tree->CurrentEntryForMenu();
    const int count = static_cast<int>(history->Captions().size());
    for (const HistoryMenuKind kind : kinds) {
      for (const int n : HistoryMenuEntries(kind, history->Position(), count, false)) {
        const std::string entry = history->HistoryEntry(n);
        if (entry.empty()) continue;
        TSkItem* item = menu.AppendItem(history->Captions()[static_cast<std::size_t>(n)],
                                        "tree_go_history*" + name + "*" + std::to_string(n), "");
        if (kind == HistoryMenuKind::Full && entry == current) {
          item->setCheckable(true);
          item->setChecked(true);
        }
      }
    }
  }
  return true;
}

std::vector<std::string> TSkStract::Favorites() const {
  return favorites_ ? favorites_->Entries() : std::vector<std::string>{};
}

void TSkStract::AddFavorite(std::string_view entry) {
  if (favoriteMenus_.empty()) {
    ShowError(kNoFavoriteMenu);
    return;
  }
  if (!favorites_) favorites_.emplace();
  const FavoritesList::AddResult result = favorites_->Add(entry);
  if (!result.added) return;
  const FavoriteParts parts = SplitFavorite(entry);
  for (const std::string& name : favoriteMenus_) {
    auto* menu = Find<TSkPopMenu>(name, ObjectKind::PopMenu);
    if (menu == nullptr) continue;
    if (menu->globalAction.empty()) {
      ShowError(name + kNoGlobalAction);
      return;
    }
    // The entries that left the list (one with the same target, the oldest past
    // the limit) leave every menu too.
    for (const std::string& removed : result.removed) RemoveFavoriteItem(*menu, SplitFavorite(removed).target);
    TSkItem* item = menu->InsertItem(FavoriteInsertIndex(menu->fixedCount), parts.caption, "",
                                     FavoriteAction(menu->globalAction, parts.target));
    item->key = parts.target;
    if (const std::optional<int> oldest = OverflowFavoriteIndex(menu->ItemCount(), menu->fixedCount, menu->lastCount)) {
      menu->RemoveItemAt(*oldest);
    }
  }
}

void TSkStract::DeleteFavorite(std::string_view target) {
  if (!favorites_) return;
  const std::optional<std::string> removed = favorites_->RemoveContaining(target);
  if (!removed) return;
  // The items that stood for the entry removed, whose target may be longer than
  // the text asked for.
  const std::string removedTarget = SplitFavorite(*removed).target;
  QuietLookups quiet(*this);
  for (const std::string& name : favoriteMenus_) {
    if (auto* menu = Find<TSkPopMenu>(name, ObjectKind::PopMenu)) RemoveFavoriteItem(*menu, removedTarget);
  }
}

void TSkStract::ReadFavorite() {
  if (favoriteMenus_.empty()) return;
  if (registryPath.empty()) {
    ShowError(kReadFavoriteNoPath);
    return;
  }
  SettingsStore& store = host_.Environment().platform.Settings();
  for (int n = static_cast<int>(kMaxFavorites); n >= 0; --n) {
    const std::optional<std::string> value = store.Read(registryPath, FavoriteValueName(static_cast<std::size_t>(n)));
    if (value && !value->empty()) AddFavorite(*value);
  }
}

void TSkStract::SaveFavorites() {
  if (!favorites_) return;
  if (registryPath.empty()) {
    ShowError(kRegistryNoPath);
    return;
  }
  // One change: a program killed while saving leaves the old list or the new one.
  SettingsStore& store = host_.Environment().platform.Settings();
  const FavoritesWrite write = PlanFavoritesWrite(favorites_->Entries(), store.Names(registryPath));
  store.Apply(registryPath, {write.values, write.removals});
  favorites_.reset();
}

void TSkStract::SavePosition() {
  // A maximised or minimised window keeps its normal bounds, so it comes back
  // to them when restored.
  const QRect bounds = host_.isMaximized() || host_.isMinimized() ? host_.normalGeometry() : host_.geometry();
  WriteReg("pos_" + HostName(),
           FormatSavedPosition({bounds.y(), bounds.x(), bounds.width(), bounds.height(), host_.isMaximized()}));
}

void TSkStract::RestorePosition() {
  // A value that does not convert ends the build with the conversion error.
  const std::optional<SavedPosition> saved = ReadSavedPosition(ReadReg("pos_" + HostName()));
  if (!saved) return;
  std::vector<Rect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const Rect bounds = FitOnScreens({saved->left, saved->top, saved->width > 0 ? saved->width : host_.width(),
                                    saved->height > 0 ? saved->height : host_.height()},
                                   screens);
  host_.SetClientSize(bounds.width, bounds.height);
  host_.setGeometry(bounds.x, bounds.y, host_.width(), host_.height());
  host_.positionGiven = true;  // the window opens where it was left, not centred
  if (saved->maximised) host_.setWindowState(host_.windowState() | Qt::WindowMaximized);
}

bool TSkStract::WriteReg(std::string_view name, std::string_view text) {
  if (registryPath.empty()) {
    ShowError(kRegistryNoPath);
    return false;
  }
  return host_.Environment().platform.Settings().Write(registryPath, name, text);
}

std::string TSkStract::ReadReg(std::string_view name) {
  if (registryPath.empty()) {
    ShowError(kRegistryNoPath);
    return {};
  }
  return host_.Environment().platform.Settings().Read(registryPath, name).value_or(std::string{});
}

}  // namespace folio
