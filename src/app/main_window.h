#pragma once
// TfrmMain: the viewer's main window. It carries the main screen
// ("struct_main.txt") and the page-showing screen ("struct_show.txt") as two pages,
// takes the commands their engines hand over, shows the about window and answers
// companion requests.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/companion_request.h"
#include "core/search/search_scan.h"
#include "engine/host_commands.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"

class QLabel;
class QListWidget;

namespace folio {

class TfrmSearch;
class TypedSearch;
class TSkHtml;

// The commands the main window's hooks handle, per screen: the start screen
// ("struct_main.txt"), the page screen ("struct_show.txt"), the search window
// ("struct_search.txt") and the thesaurus ("struct_tesaurus.txt").
inline constexpr std::string_view kStartScreenHostCommands[] = {"go_main", "about"};
inline constexpr std::string_view kPageScreenHostCommands[] = {"go_main_menu", "go_find", "go_tesaurus",
                                                               "about"};
inline constexpr std::string_view kSearchHostCommands[] = {"find_slovo"};
inline constexpr std::string_view kThesaurusHostCommands[] = {"find_tez"};

class TfrmMain : public TSkForm {
  Q_OBJECT
 public:
  // Opens the archive beside the program and builds both screens.
  explicit TfrmMain(EngineEnvironment& environment, QWidget* parent = nullptr);
  ~TfrmMain() override;

  TSkStract& MainEngine() { return *main_; }
  TSkStract& ShowEngine() { return *show_; }

  void MainActionHook(const RHelpAction& action);
  void ShowActionHook(const RHelpAction& action);
  void ShowAbout();

  // The search (main_search.cpp). The search window and its engine are made
  // with the main window and live as long as it does.
  TfrmSearch* SearchWindow() const { return searchWindow_; }
  TSkStract* SearchEngine() const { return search_.get(); }
  void SetSearchEngine(std::unique_ptr<TSkStract> engine);
  void OpenSearch();  // "go_find"
  void SearchActionHook(const RHelpAction& action);
  void SearchAllPages(const std::string& text);
  // The search as the reader types (an edit box with "run_as_typed"): every
  // page from the text in memory, or the chapter titles; the hits replace the list.
  void SearchAsTyped(const std::string& text);
  // Starts building the text in memory in the background (once).
  void PrepareTypedSearch();
  // The words around the selected hit in the optional label "lbl_context".
  void ShowHitContext();
  bool PageContainsText(std::string_view file);
  // Lists the hits (sorting them first unless they come sorted).
  void ShowResults(bool sorted = false);
  void ShowResultsPanel(bool visible);
  // Opens the hit chosen in the list: its page, the text selected, the tree
  // following; the search window then moves off the selected text if it covers it.
  void OpenSelectedHit();
  void EnableScopes(bool enabled);
  bool Searching() const { return searching_; }
  bool HasSearchResults() const { return !searchResults_.empty(); }
  const std::vector<SearchHit>& SearchResults() const { return searchResults_; }
  QListWidget* SearchList();

  // The thesaurus (thesaurus_window.cpp): a new window for every "go_tesaurus".
  void ShowThesaurus();
  // A link of the glossary: its page opens in the page view, its chapter selected.
  void OpenGlossaryLink(const std::string& page);
  void ThesaurusActionHook(TSkStract& engine, const RHelpAction& action);

  // A companion request, or a second start's "to the front"; true when it is to be
  // answered (a page shown, the window raised).
  bool HandleCompanionRequest(const CompanionRequest& request);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShutDown();
  // A command no hook knows: the whole action string in a plain message box.
  void ShowUnknown(const RHelpAction& action);

  void CreateSearchWindow();
  void SetStatus(const std::string& text);
  void SetFindCaption(const std::string& caption);
  void KeepHitInSight(TSkHtml& view);
  void ShowHitCount();
  void FillResultsList();

  bool searching_ = false;
  std::uint64_t resultsFilling_ = 0;  // counts the fillings of the results list
  int savedResultsHeight_ = 0;
  QPointer<QLabel> hitCountLabel_;  // the results label, once its caption is taken
  QString hitCountCaption_;         // its caption as the screen gives it
  std::unique_ptr<TSkStract> main_;
  std::unique_ptr<TSkStract> show_;
  std::unique_ptr<TSkStract> search_;
  std::unique_ptr<TypedSearch> typedSearch_;  // dropped when the manual closes
  TfrmSearch* searchWindow_ = nullptr;        // a child window of this one
  std::vector<SearchHit> searchResults_;
  std::string searchText_;       // lower-cased
  std::string searchTextTyped_;  // as typed
  bool shutDown_ = false;
};

}  // namespace folio
