#pragma once
// MenuBuilder: fills an engine's pop-up menus. Each menu is built from its
// section right after it is created (items, hot keys, global action, history and
// favourite roles, checked item, caption length, system-menu role); history
// menus are filled again from their view's or tree's history whenever they open.

#include <cstddef>

namespace folio {

class TSkPopMenu;
class TSkStract;

class MenuBuilder {
 public:
  explicit MenuBuilder(TSkStract& engine) : engine_(engine) {}
  MenuBuilder(const MenuBuilder&) = delete;
  MenuBuilder& operator=(const MenuBuilder&) = delete;

  // Fills a menu from its section (the position of the section among the listed
  // ones).
  void BuildMenu(TSkPopMenu& menu, std::size_t section);
  // Refills a history menu from its view's or tree's history; false when the
  // menu is not a history menu (it is left as it is).
  bool RebuildHistoryMenu(TSkPopMenu& menu);

 private:
  // Appends the items of one list of the section ("caption"/"action"/"key" or the
  // "last_" ones), each with its hot key; `count` becomes their number.
  void ReadMenuItems(TSkPopMenu& menu, std::size_t section, const char* captionKey, const char* actionKey,
                     const char* shortcutKey, int& count);

  TSkStract& engine_;
};

}  // namespace folio
