#include "engine/menu_builder.h"

#include <algorithm>
#include <iterator>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/describe/menu_layout.h"
#include "core/describe/page_history.h"
#include "core/describe/tree_history.h"
#include "engine/build_report.h"
#include "engine/favorite_menus.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_pop_menu.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"

namespace folio {
namespace {

const std::string kMenuNeeds = "\xC4\xEB\xFF \xEC\xE5\xED\xFE ";  // "Для меню "
const std::
    string
        kMenuNeedsAll =
            " \xED\xE0\xE4\xEE \xF3\xEA\xE0\xE7\xE0\xF2\xFC \xE2\xF1\xE5 "
            "\xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB:";  // " надо указать все параметры:"
const std::string kMenuNeedsKeys =
    "Caption, Action \xE8 \xEC\xEE\xE6\xED\xEE Key";  // "Caption, Action и можно Key"
}  // namespace

void MenuBuilder::ReadMenuItems(TSkPopMenu& menu, std::size_t section, const char* captionKey,
                                const char* actionKey, const char* shortcutKey, int& count) {
  const IniFile& ini = engine_.Ini();
  std::string captions = ini.ReadStringAt(section, captionKey, "");
  std::string actions = ini.ReadStringAt(section, actionKey, "");
  std::string keys = ini.ReadStringAt(section, shortcutKey, "");
  count = 0;
  while (!captions.empty()) {
    const std::string caption = SplitFirst(captions, ";");
    std::string action = SplitFirst(actions, ";");
    const std::string key = SplitFirst(keys, ";");
    if (action.empty()) action = menu.globalAction;
    menu.AppendItem(caption, action, key);
    if (!key.empty()) engine_.Host().AddHotKey(key + "*" + action);
    ++count;
  }
}

void MenuBuilder::BuildMenu(TSkPopMenu& menu, std::size_t section) {
  const IniFile& ini = engine_.Ini();
  TSkForm& host = engine_.Host();
  BuildReport& report = engine_.Report();
  const std::vector<std::string> keys = ini.KeyNamesAt(section);
  if (keys.empty()) return;
  const std::string& name = ini.SectionNames()[section];
  if (!ini.HasKeyAt(section, "glob_action") &&
      (!ini.HasKeyAt(section, "caption") || !ini.HasKeyAt(section, "action"))) {
    host.Environment().platform.Messages().ShowMessage(
        MessageKind::Plain, kMenuNeeds + name + kMenuNeedsAll + "\r\n" + kMenuNeedsKeys);
    return;
  }
  // The keys of the item lists, read after the menu's own keys.
  static constexpr std::string_view kItemKeys[] = {"caption",     "action",   "key",  "last_caption",
                                                   "last_action", "last_key", "type", "master"};
  std::vector<bool> taken(keys.size(), true);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& rawKey = keys[i];
    const std::string key = LowerCp1251(rawKey);
    const std::string value = ini.ReadStringAt(section, rawKey, "");
    report.SetKey(rawKey);
    if (key == "glob_action") {
      menu.globalAction = value;
    } else if (key == "check") {
      menu.checkedIndex = IntFromText(value);
    } else if (key == "length") {
      menu.captionLength = IntFromText(value);
    } else if (key == "menu_system") {
      if (BoolFromText(value, false)) {
        host.systemMenu = &menu;
      } else if (host.systemMenu == &menu) {
        host.systemMenu = nullptr;
      }
    } else if (key == "favorite") {
      if (BoolFromText(value, false)) engine_.Favorites().AddMenu(name);
    } else if (key == "history_back" || key == "history_prev" || key == "history_full") {
      menu.historyTarget = value;
      if (key == "history_back") menu.historyBack = true;
      if (key == "history_prev") menu.historyPrev = true;
      if (key == "history_full") menu.historyFull = true;
    } else {
      taken[i] = std::find(std::begin(kItemKeys), std::end(kItemKeys), key) != std::end(kItemKeys);
    }
  }
  report.SetKey("caption");
  ReadMenuItems(menu, section, kItemKeys[0].data(), kItemKeys[1].data(), kItemKeys[2].data(),
                menu.fixedCount);
  report.SetKey("last_caption");
  ReadMenuItems(menu, section, kItemKeys[3].data(), kItemKeys[4].data(), kItemKeys[5].data(), menu.lastCount);
  report.SetKey({});
  report.ReportKeysNotTaken(section, keys, taken);
  if (menu.checkedIndex != -1) {
    if (TSkItem* item = menu.ItemAt(menu.checkedIndex)) {
      item->setCheckable(true);
      item->setChecked(true);
    }
  }
}

bool MenuBuilder::RebuildHistoryMenu(TSkPopMenu& menu) {
  if (!menu.IsHistoryMenu()) return false;
  menu.ClearItems();
  TSkObject* view = nullptr;
  TSkObject* tree = nullptr;
  {
    QuietLookups quiet(engine_);
    view = engine_.GetComponent(menu.historyTarget, ObjectKind::Html);
    if (view == nullptr) tree = engine_.GetComponent(menu.historyTarget, ObjectKind::Tree);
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

}  // namespace folio
