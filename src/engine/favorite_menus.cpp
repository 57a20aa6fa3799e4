#include "engine/favorite_menus.h"

#include "core/base/cp1251.h"
#include "core/describe/menu_layout.h"
#include "engine/engine_settings.h"
#include "engine/sk_form.h"
#include "engine/sk_pop_menu.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"

namespace folio {
namespace {

const std::string kNoFavoriteMenu =
    "AddFavorite. \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xEC\xE5\xED\xFE \xEA\xEE\xF2\xEE\xF0\xEE\xE5 "
    "\xF5\xF0\xE0\xED\xE8\xF2 "
    "\xE8\xE7\xE1\xF0\xE0\xED\xED\xEE\xE5 (favorite)";  // "AddFavorite. Укажите меню которое хранит избранное
                                                        // (favorite)"
const std::string kNoGlobalAction =
    ".AddFavorite. \xCF\xF0\xEE\xEF\xE8\xF8\xE8\xF2\xE5 \xE2 \xEC\xE5\xED\xFE glob_action \xE4\xEB\xFF "
    "\xF0\xE0\xE1\xEE\xF2\xFB \xE8\xE7\xE1\xF0\xE0\xED\xED\xEE\xE3\xEE";  // ".AddFavorite. Пропишите в меню
                                                                          // glob_action для работы
                                                                          // избранного"
const std::string kReadFavoriteNoPath =
    "ReadFavorite. \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xEF\xF3\xF2\xFC \xE2 \xF0\xE5\xE5\xF1\xF2\xF0\xE5 (reg_dat "
    "\xE4\xEB\xFF "
    "form)";  // "ReadFavorite. Укажите путь в реестре (reg_dat для form)"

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

std::vector<std::string> FavoriteMenus::Entries() const {
  return favorites_ ? favorites_->Entries() : std::vector<std::string>{};
}

void FavoriteMenus::Add(std::string_view entry) {
  if (menus_.empty()) {
    engine_.ShowError(kNoFavoriteMenu);
    return;
  }
  if (!favorites_) favorites_.emplace();
  if (!reading_) changes_.push_back({true, std::string(entry)});
  const FavoritesList::AddResult result = favorites_->Add(entry);
  if (!result.added) return;
  const FavoriteParts parts = SplitFavorite(entry);
  for (const std::string& name : menus_) {
    auto* menu = engine_.Find<TSkPopMenu>(name, ObjectKind::PopMenu);
    if (menu == nullptr) continue;
    if (menu->globalAction.empty()) {
      engine_.ShowError(name + kNoGlobalAction);
      return;
    }
    // The entries that left the list (one with the same target, the oldest past
    // the limit) leave every menu too.
    for (const std::string& removed : result.removed)
      RemoveFavoriteItem(*menu, SplitFavorite(removed).target);
    TSkItem* item = menu->InsertItem(FavoriteInsertIndex(menu->fixedCount), parts.caption, "",
                                     FavoriteAction(menu->globalAction, parts.target));
    item->key = parts.target;
    if (const std::optional<int> oldest =
            OverflowFavoriteIndex(menu->ItemCount(), menu->fixedCount, menu->lastCount)) {
      menu->RemoveItemAt(*oldest);
    }
  }
}

void FavoriteMenus::Delete(std::string_view target) {
  if (!favorites_) return;
  const std::optional<std::string> removed = favorites_->RemoveContaining(target);
  if (!removed) return;
  changes_.push_back({false, std::string(target)});
  // The items that stood for the entry removed, whose target may be longer than
  // the text asked for.
  const std::string removedTarget = SplitFavorite(*removed).target;
  QuietLookups quiet(engine_);
  for (const std::string& name : menus_) {
    if (auto* menu = engine_.Find<TSkPopMenu>(name, ObjectKind::PopMenu))
      RemoveFavoriteItem(*menu, removedTarget);
  }
}

void FavoriteMenus::Read() {
  if (menus_.empty()) return;
  const std::string& path = engine_.Settings().RegistryPath();
  if (path.empty()) {
    engine_.ShowError(kReadFavoriteNoPath);
    return;
  }
  SettingsStore& store = engine_.Host().Environment().platform.Settings();
  reading_ = true;
  for (int n = static_cast<int>(kMaxFavorites); n >= 0; --n) {
    const std::optional<std::string> value = store.Read(path, FavoriteValueName(static_cast<std::size_t>(n)));
    if (value && !value->empty()) Add(*value);
  }
  reading_ = false;
}

void FavoriteMenus::Save() {
  if (!favorites_) return;
  if (changes_.empty() || !engine_.Settings().CheckRegistryPath()) {
    favorites_.reset();
    return;
  }
  // One change: a program killed while saving leaves the old list or the new one.
  const std::string& path = engine_.Settings().RegistryPath();
  SettingsStore& store = engine_.Host().Environment().platform.Settings();
  store.Update(path, [this](const std::map<std::string, std::string>& stored) {
    std::vector<std::pair<std::string, std::string>> values(stored.begin(), stored.end());
    std::vector<std::string> names;
    for (const auto& [name, value] : stored) names.push_back(name);
    const FavoritesWrite write =
        PlanFavoritesWrite(ReplayFavorites(StoredFavoriteEntries(values), changes_), names);
    return SettingsChange{write.values, write.removals};
  });
  changes_.clear();
  favorites_.reset();
}

}  // namespace folio
