#pragma once
// FavoriteMenus: an engine's favourites and the pop-up menus that list them. The
// list is read from the settings store at the end of the build and stored when
// the engine goes; every change reaches each favourites menu at once. What is
// stored is the list as it stands in the store then (another viewer of the same
// manual may have saved its own since) with this engine's additions and removals
// made to it again, read and written in one Update: no viewer's favourites are
// lost. An engine that changed nothing writes nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/describe/favorites.h"

namespace folio {

class TSkStract;

class FavoriteMenus {
 public:
  explicit FavoriteMenus(TSkStract& engine) : engine_(engine) {}
  FavoriteMenus(const FavoriteMenus&) = delete;
  FavoriteMenus& operator=(const FavoriteMenus&) = delete;

  // Makes the named pop-up menu a favourites menu (its "favorite" key).
  void AddMenu(std::string name) { menus_.push_back(std::move(name)); }
  const std::vector<std::string>& MenuNames() const { return menus_; }

  // Adds "caption=target" to the favourites and to every favourites menu.
  void Add(std::string_view entry);
  // Removes the first favourite that contains the target, and its menu items.
  void Delete(std::string_view target);
  // Reads the stored favourites (end of the build) and stores them (destroy).
  void Read();
  void Save();
  // The favourites, newest first (empty before the first is added or read).
  std::vector<std::string> Entries() const;

 private:
  TSkStract& engine_;
  std::optional<FavoritesList> favorites_;  // made by the first Add
  std::vector<FavoriteChange> changes_;     // since the list was read
  bool reading_ = false;
  std::vector<std::string> menus_;
};

}  // namespace folio
