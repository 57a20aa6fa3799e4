#pragma once
// TSkStract: the interface description engine. One instance turns one description
// file into one screen, a page of its host window's notebook, owns the objects it
// creates, and runs the actions they fire.
//
// Calling order: construct, Build(), give the dispatcher a host hook (if the host
// handles actions), Activate(); then any number of RunAction() and Activate();
// destroy when the host closes.

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/favorites.h"
#include "core/ini_file.h"
#include "engine/action_dispatcher.h"
#include "engine/object_kind.h"
#include "engine/object_registry.h"
#include "engine/rhelp_action.h"
#include "engine/sk_skin.h"

class QProgressBar;

namespace folio {

class TSkForm;
class TSkObject;
class TSkPopMenu;
class SplashWindow;
class ListHintHook;

class TSkStract {
 public:
  TSkStract(TSkForm& host, std::string fileName);
  ~TSkStract();
  TSkStract(const TSkStract&) = delete;
  TSkStract& operator=(const TSkStract&) = delete;

  // Reads the description file and creates the screen.
  void Build();
  // Shows this engine's page and makes it the host window's active engine.
  void Activate();

  // Host window size event: centring and percentage sizes.
  void Relayout(int width, int height);
  // Before a resize: parent panels take their current share as their percentage.
  void CaptureProportions();
  // Shows the speed buttons of the maximised or the normal state.
  void ShowMaxButtons(bool maximised);

  // The objects this engine created and the lookups over them. The lookups by
  // name that every kind uses are forwarded here; a miss is reported through
  // ShowError.
  ObjectRegistry& Objects() { return objects_; }
  const ObjectRegistry& Objects() const { return objects_; }
  TSkObject* GetControl(std::string_view name) { return objects_.GetControl(name); }
  TSkObject* GetComponent(std::string_view name, ObjectKind kind) { return objects_.GetComponent(name, kind); }
  template <class T>
  T* Find(std::string_view name, ObjectKind kind) {
    return objects_.Find<T>(name, kind);
  }

  // Reports a description error: an error box (single Yes button) with the
  // description name, "\r\n" and the message; silent while error reporting is off.
  void ShowError(std::string_view message);
  bool ErrorReporting() const { return errorReporting_; }
  void SetErrorReporting(bool on) { errorReporting_ = on; }

  // Runs the action strings of this engine's objects, menus and window.
  ActionDispatcher& Dispatcher() { return dispatcher_; }
  // Runs an action string (the dispatcher's, forwarded for the many callers).
  void RunAction(std::string_view action) { dispatcher_.RunAction(action); }

  TSkForm& Host() const { return host_; }
  const std::string& FileName() const { return fileName_; }
  QWidget* Page() const { return page_; }
  int PageIndex() const { return pageIndex_; }
  const std::string& PageName() const { return pageName_; }
  TSkSkin& Skins() { return skins_; }
  const IniFile& Ini() const { return ini_; }

  // What the manual checker learns while a screen is built. A key of a section
  // that the object made from it does not take (a misspelt key, a key of another
  // kind) is ignored by the build; onKeyNotTaken hears of each such key, with the
  // position of its section among the listed ones and its name as written.
  // Sections of the types "hot_key" and "none", and sections that make nothing,
  // report no keys.
  std::function<void(std::size_t section, const std::string& key)> onKeyNotTaken;
  // Where the build stands: the listed section being built and the key being
  // applied ("" between keys); the form section and its "action" key while the
  // start action runs. No section outside Build().
  struct BuildPlace {
    std::optional<std::size_t> section;
    std::string key;
  };
  const BuildPlace& Place() const { return place_; }

  // The splash bar advances by the step for every object whose keys are applied.
  void StepProgress();

  // Form-section values kept by the engine.
  bool savePosition = false;
  std::string helpTopic;
  bool splashAutoClose = true;
  std::string registryPath;
  void ShowSplash(std::string_view value);
  void CloseSplash();
  SplashWindow* Splash() const { return splash_.get(); }
  QColor messageFontColor;

  // Menus, history, favourites and saved positions (engine/menus.cpp).
  // Fills a menu from its section: items, hot keys, global action, history and
  // favourite roles, checked item, caption length, system-menu role.
  void BuildMenu(TSkPopMenu& menu, std::size_t section);
  // Refills a history menu from its view's or tree's history; false when the
  // menu is not a history menu (it is left as it is).
  bool RebuildHistoryMenu(TSkPopMenu& menu);
  // Adds "caption=target" to the favourites and to every favourites menu.
  void AddFavorite(std::string_view entry);
  // Removes the first favourite that contains the target, and its menu items.
  void DeleteFavorite(std::string_view target);
  // Reads the stored favourites (end of the build) and stores them (destroy).
  void ReadFavorite();
  void SaveFavorites();
  // The host window's position under "pos_" + its name.
  void SavePosition();
  void RestorePosition();
  // One value under the registry path ("reg_dat"); without a path each reports.
  bool WriteReg(std::string_view name, std::string_view text);
  std::string ReadReg(std::string_view name);
  // The favourites, newest first (empty before the first is added or read).
  std::vector<std::string> Favorites() const;
  const std::vector<std::string>& FavoriteMenus() const { return favoriteMenus_; }
  // The host window's name as its position is stored under ("frmMain", ...).
  std::string HostName() const;

 private:
  void RunBuild();
  // `section` is the position of the object's section among the listed ones; its
  // keys are read from that very section.
  QWidget* MakeObject(QWidget* parent, std::size_t section, const std::string& type, const std::string& master = {});
  void SetProperty(TSkObject& object, std::size_t section);
  void SetFormProperty(std::size_t section);
  // False for a key the form does not take.
  bool ApplyFormKey(std::string_view key, const std::string& value);
  void ReportKeysNotTaken(std::size_t section, const std::vector<std::string>& keys, const std::vector<bool>& taken);
  void CreateFormPage(const std::string& name);
  void ConnectHooks();
  void OnMaximise(bool wasMaximised);
  void ReadMenuItems(TSkPopMenu& menu, std::size_t section, const char* captionKey, const char* actionKey,
                     const char* shortcutKey, int& count);

  TSkForm& host_;
  std::string fileName_;
  std::string copyPath_;
  std::string buildSection_;  // the section being built, for the message of an error that ends the build
  BuildPlace place_;
  IniFile ini_;
  QWidget* page_ = nullptr;
  int pageIndex_ = 0;
  std::string pageName_;
  bool errorReporting_ = true;
  TSkSkin skins_;
  int progressStep_ = 0;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<ListHintHook> listHints_;
  // Hooks left on the window check this before they reach a destroyed engine.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool buildPainting_ = false;  // painting suspended by construction, until the build ends
  bool capturing_ = false;      // painting suspended between a resize's capture and relayout
  std::optional<FavoritesList> favorites_;  // made by the first AddFavorite
  std::vector<std::string> favoriteMenus_;
  ActionDispatcher dispatcher_{*this};
  ObjectRegistry objects_{[this](std::string_view message) { ShowError(message); }};
};

// Switches an engine's error reporting off for a scope (quiet lookups).
class QuietLookups {
 public:
  explicit QuietLookups(TSkStract& engine) : engine_(engine), was_(engine.ErrorReporting()) {
    engine.SetErrorReporting(false);
  }
  ~QuietLookups() { engine_.SetErrorReporting(was_); }
  QuietLookups(const QuietLookups&) = delete;
  QuietLookups& operator=(const QuietLookups&) = delete;

 private:
  TSkStract& engine_;
  bool was_;
};

}  // namespace folio
