#pragma once
// TSkStract: the interface description engine. One instance turns one description
// file into one screen, a page of its host window's notebook, and owns the
// objects it creates. The parts of the work that have a state of their own are
// classes it owns: the object registry and lookups (ObjectRegistry), the
// dispatcher of the objects' actions (ActionDispatcher), the form section
// (FormSection), pop-up menus (MenuBuilder), favourites (FavoriteMenus), stored
// values and the window position (EngineSettings), the splash (BuildSplash) and
// the report of the build's progress (BuildReport).
//
// Calling order: construct, Build(), give the dispatcher a host hook (if the host
// handles actions), Activate(); then any number of RunAction() and Activate();
// destroy when the host closes.

#include <QWidget>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/base/cp1251.h"
#include "core/base/message_sink.h"
#include "core/files/ini_file.h"
#include "engine/action_dispatcher.h"
#include "engine/build_report.h"
#include "engine/build_splash.h"
#include "engine/engine_settings.h"
#include "engine/favorite_menus.h"
#include "engine/form_section.h"
#include "engine/menu_builder.h"
#include "engine/object_kind.h"
#include "engine/object_registry.h"
#include "engine/sk_skin.h"

namespace folio {

class TSkForm;
class TSkObject;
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
  TSkObject* GetComponent(std::string_view name, ObjectKind kind) {
    return objects_.GetComponent(name, kind);
  }
  template <class T>
  T* Find(std::string_view name, ObjectKind kind) {
    return objects_.Find<T>(name, kind);
  }

  // Reports a description error: an error box (single Yes button) with the
  // description name, "\r\n" and the message; silent while error reporting is off.
  void ShowError(std::string_view message);
  bool ErrorReporting() const { return errorReporting_; }
  // Whether the build ended early or made no object at all (the screen was not built).
  bool BuildFailed() const { return buildFailed_; }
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

  // Where the build stands and the keys it did not take, for the manual checker.
  BuildReport& Report() { return report_; }
  const BuildReport& Report() const { return report_; }

  // The parts of a screen that have a class of their own: the form section's
  // keys and values, the splash shown while building, the values kept in the
  // settings store (registry path, window position), the favourites and their
  // menus, and the building of pop-up menus.
  FormSection& Form() { return form_; }
  BuildSplash& Splash() { return splash_; }
  EngineSettings& Settings() { return settings_; }
  FavoriteMenus& Favorites() { return favorites_; }
  MenuBuilder& Menus() { return menus_; }

 private:
  // Makes the objects and runs the start action; `faults`, the group of the
  // description's own messages, is ended before the start action.
  void RunBuild(MessageGroup& faults);
  // `section` is the position of the object's section among the listed ones; its
  // keys are read from that very section.
  QWidget* MakeObject(QWidget* parent, std::size_t section, const std::string& type,
                      const std::string& master = {});
  void SetProperty(TSkObject& object, std::size_t section);
  void CreateFormPage(const std::string& name);
  void ConnectHooks();
  void OnMaximise(bool wasMaximised);

  TSkForm& host_;
  std::string fileName_;
  std::string copyPath_;
  std::string buildSection_;  // the section being built, for the message of an error that ends the build
  IniFile ini_;
  QWidget* page_ = nullptr;
  int pageIndex_ = 0;
  std::string pageName_;
  bool errorReporting_ = true;
  // Sections of the description whose object could not be made (unknown type, no
  // container), lower case: what follows only from them (objects they were to hold,
  // lookups of them) is not said again.
  std::set<std::string> failedSections_;
  // The description had no sections (empty, unreadable or not found, and said
  // so): every lookup of its objects follows from that and is not said again.
  bool descriptionEmpty_ = false;
  // The build ended early (a value that does not convert) or made no object.
  bool buildFailed_ = false;
  TSkSkin skins_;
  std::unique_ptr<ListHintHook> listHints_;
  // Hooks left on the window check this before they reach a destroyed engine.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool buildPainting_ = false;  // painting suspended by construction, until the build ends
  bool capturing_ = false;      // painting suspended between a resize's capture and relayout
  // A lookup of an object that failed to be made was said when it failed.
  ObjectRegistry objects_{[this](std::string_view message, std::string_view name) {
    if (!descriptionEmpty_ && !failedSections_.contains(LowerCp1251(name))) ShowError(message);
  }};
  ActionDispatcher dispatcher_{*this};
  BuildReport report_;
  FormSection form_{*this};
  BuildSplash splash_;
  EngineSettings settings_{*this};
  FavoriteMenus favorites_{*this};
  MenuBuilder menus_{*this};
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
