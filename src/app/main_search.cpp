// The main window's search operations: the search window's hook, the three
// scopes (every page of the index, the chapter titles, the page shown) and the
// results list of the search window.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/search_window.h"
#include "app/typed_search.h"
#include "core/base/cp1251.h"
#include "core/base/reader_texts.h"
#include "core/describe/action_string.h"
#include "core/describe/aside_placement.h"
#include "core/files/archive.h"
#include "core/search/page_text.h"
#include "core/search/search_index.h"
#include "objects/sk_edit_box.h"
#include "objects/sk_html.h"
#include "objects/sk_label.h"
#include "objects/sk_list_box.h"
#include "objects/sk_progress_bar.h"
#include "objects/sk_tree.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

const std::string kFind = "\xC8\xF1\xEA\xE0\xF2\xFC";                                // "Искать"
const std::string kStop = "\xD1\xF2\xEE\xEF";                                        // "Стоп"
const std::string kEnterText = "\xC2\xE2\xE5\xE4\xE8\xF2\xE5 \xF2\xE5\xEA\xF1\xF2";  // "Введите текст"
const std::string kNotFound = "\xD2\xE5\xEA\xF1\xF2 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED";  // "Текст не найден"
const std::string kPreparing = "\xCF\xEE\xE4\xE3\xEE\xF2\xEE\xE2\xEA\xE0\x85";  // "Подготовка…"

// A named object of an engine as the widget class the search works with; null
// (after the engine's own report) when it is missing or of another class.
template <class T>
T* ObjectOf(TSkStract* engine, std::string_view name, ObjectKind kind) {
  if (engine == nullptr) return nullptr;
  TSkObject* object = engine->GetComponent(name, kind);
  return object != nullptr ? dynamic_cast<T*>(object->Widget()) : nullptr;
}

bool IsChecked(QAbstractButton* radio) { return radio != nullptr && radio->isChecked(); }

Rect ToRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

void TfrmMain::CreateSearchWindow() { searchWindow_ = new TfrmSearch(Environment(), *this); }

void TfrmMain::SetSearchEngine(std::unique_ptr<TSkStract> engine) { search_ = std::move(engine); }

QListWidget* TfrmMain::SearchList() {
  return ObjectOf<QListWidget>(search_.get(), "list_rez", ObjectKind::ListBox);
}

void TfrmMain::SetStatus(const std::string& text) {
  if (auto* label = ObjectOf<TSkLabel>(search_.get(), "label_status", ObjectKind::Label)) {
    label->SetCaption(ToQString(text));
  }
}

void TfrmMain::SetFindCaption(const std::string& caption) {
  if (auto* button = ObjectOf<QPushButton>(search_.get(), "but_find", ObjectKind::Button)) {
    button->setText(ToQString(caption));
  }
}

void TfrmMain::OpenSearch() {
  if (search_ == nullptr || searchWindow_ == nullptr) return;
  ShowResultsPanel(!searchResults_.empty());
  search_->Activate();
  searchWindow_->raise();
  searchWindow_->activateWindow();
  if (auto* edit = ObjectOf<QLineEdit>(search_.get(), "edit_find", ObjectKind::EditBox)) edit->setFocus();
}

void TfrmMain::SearchActionHook(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0) return;
  if (!HostHandles(kSearchHostCommands, commands.Command(0).Name)) {
    ShowUnknown(action);
    return;
  }
  auto* typing =
      dynamic_cast<TSkEditBox*>(ObjectOf<QLineEdit>(search_.get(), "edit_find", ObjectKind::EditBox));
  if (typing != nullptr && typing->RunningAsTyped()) {
    // A pause in typing: a scan started by the button or Enter goes on alone.
    if (!searching_) SearchAsTyped(FromQString(typing->text()));
    return;
  }
  if (typedSearch_) typedSearch_->Cancel();  // the button or Enter: an answer on its way is dropped
  if (searching_) {
    // "Стоп": the running scan ends after its current page.
    searching_ = false;
    SetFindCaption(Say(kFind));
    EnableScopes(true);
    return;
  }

  SetStatus("");
  auto* edit = ObjectOf<QLineEdit>(search_.get(), "edit_find", ObjectKind::EditBox);
  if (edit != nullptr) edit->setFocus();
  const std::string text = edit != nullptr ? FromQString(edit->text()) : std::string{};
  if (text.empty()) {
    SetStatus(Say(kEnterText));
    return;
  }

  EnableScopes(false);
  searching_ = true;
  searchResults_.clear();
  searchTextTyped_ = text;
  const bool current =
      IsChecked(ObjectOf<QAbstractButton>(search_.get(), "radio_curent", ObjectKind::RadioButton));
  if (IsChecked(ObjectOf<QAbstractButton>(search_.get(), "radio_all", ObjectKind::RadioButton))) {
    SetFindCaption(Say(kStop));
    SearchAllPages(text);
    SetFindCaption(Say(kFind));
  } else if (IsChecked(ObjectOf<QAbstractButton>(search_.get(), "radio_chap", ObjectKind::RadioButton))) {
    if (auto* tree = ObjectOf<TSkTree>(show_.get(), "tree", ObjectKind::Tree)) {
      searchResults_ = FindChapterHits(tree->Contents(), text);
    }
  } else if (current) {
    ShowResultsPanel(false);
    auto* view = ObjectOf<TSkHtml>(show_.get(), "html_see", ObjectKind::Html);
    if (view == nullptr || !view->FindText(text)) SetStatus(Say(kNotFound));
  }
  if (!current) ShowResults();
  EnableScopes(true);
  searching_ = false;
}

void TfrmMain::SearchAllPages(const std::string& text) {
  QPointer<TSkProgressBar> bar = ObjectOf<TSkProgressBar>(search_.get(), "progress", ObjectKind::ProgressBar);
  std::string index;
  LoadPackedFile(index, kSearchIndexName);
  const std::vector<std::string> lines = SplitIndexLines(index);
  if (bar) bar->setMaximum(std::max(0, static_cast<int>(lines.size()) - 1));
  searchText_ = LowerCp1251(text);

  // Moving the bar lets the window handle its messages, so "Стоп" is seen
  // between two pages: it clears the searching flag, which ends the scan.
  std::vector<SearchHit> hits = ScanPages(lines, text, [this, &bar](int visited, int /*total*/) {
    if (bar) bar->SetPosition(visited);
    return searching_;
  });
  searchResults_ = std::move(hits);
  if (bar) bar->SetPosition(0);
  ShowResults();
}

void TfrmMain::PrepareTypedSearch() {
  if (shutDown_) return;
  if (!typedSearch_) typedSearch_ = std::make_unique<TypedSearch>();
  if (typedSearch_->Prepared()) return;
  // Quietly: without an index the search by the button or Enter says so.
  std::string index;
  if (!TryLoadPackedFile(index, kSearchIndexName)) return;
  typedSearch_->Prepare(SplitIndexLines(index));
}

void TfrmMain::SearchAsTyped(const std::string& text) {
  if (shutDown_) return;
  SetStatus("");
  searchTextTyped_ = text;
  searchText_ = LowerCp1251(text);
  if (typedSearch_) typedSearch_->Cancel();
  if (text.empty()) {
    searchResults_.clear();
    ShowResultsPanel(false);
    return;
  }
  if (IsChecked(ObjectOf<QAbstractButton>(search_.get(), "radio_chap", ObjectKind::RadioButton))) {
    auto* tree = ObjectOf<TSkTree>(show_.get(), "tree", ObjectKind::Tree);
    searchResults_ = tree != nullptr ? FindChapterHits(tree->Contents(), text) : std::vector<SearchHit>{};
    ShowResults();
    return;
  }
  // The page shown is searched on Enter only: it moves the selection.
  if (!IsChecked(ObjectOf<QAbstractButton>(search_.get(), "radio_all", ObjectKind::RadioButton))) return;
  PrepareTypedSearch();
  if (!typedSearch_->Prepared()) {
    searchResults_.clear();
    ShowResults();
    return;
  }
  if (!typedSearch_->Ready()) SetStatus(Say(kPreparing));
  typedSearch_->Request(text, [this](std::vector<SearchHit> hits) {
    searchResults_ = std::move(hits);
    ShowResults(true);  // sorted on the search's thread
  });
}

void TfrmMain::ShowHitContext() {
  if (search_ == nullptr) return;
  QuietLookups quiet(*search_);
  auto* label = ObjectOf<TSkLabel>(search_.get(), "lbl_context", ObjectKind::Label);
  if (label == nullptr) return;
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  QString caption;
  QListWidget* list = SearchList();
  const int row = list != nullptr ? list->currentRow() : -1;
  // The list shows the hits in their order, one row each.
  if (row >= 0 && static_cast<std::size_t>(row) < searchResults_.size()) {
    const std::optional<std::string> page = LookUpQuietly(searchResults_[static_cast<std::size_t>(row)].file);
    if (const auto context = page ? FindHitContext(*page, searchTextTyped_) : std::nullopt) {
      caption = ToQString(ContextRichText(*context));
    }
  }
  label->SetCaption(caption);
}

bool TfrmMain::PageContainsText(std::string_view file) {
  const TPack page(file);
  PageMatcher matcher(searchText_);
  return matcher.Contains(page.Bytes());
}

void TfrmMain::ShowResults(bool sorted) {
  if (searchResults_.empty()) {
    ++resultsFilling_;  // a filling under way ends
    SetStatus(Say(kNotFound));
    ShowResultsPanel(false);
    return;
  }
  SetStatus("");
  if (!sorted) SortSearchHits(searchResults_);
  ShowHitCount();
  FillResultsList();
  ShowResultsPanel(true);
}

void TfrmMain::FillResultsList() {
  QListWidget* list = SearchList();
  if (list == nullptr) return;
  const std::uint64_t filling = ++resultsFilling_;
  auto* box = dynamic_cast<TSkListBox*>(list);
  if (box == nullptr) {
    list->clear();
    for (const SearchHit& hit : searchResults_) list->addItem(ToQString(hit.title));
    return;
  }
  // The list keeps each title with its file as the item's value. The first rows
  // are listed at once and the rest a batch per turn of the event loop, so
  // thousands of hits never hold the window up; newer results end the filling.
  constexpr std::size_t kBatch = 1000;
  auto items = std::make_shared<std::vector<ItemLine>>();
  items->reserve(searchResults_.size());
  for (const SearchHit& hit : searchResults_) items->push_back({hit.title, hit.file});
  box->ClearItems();
  box->AddItems(*items, 0, kBatch);
  auto rest = std::make_shared<std::function<void(std::size_t)>>();
  *rest = [this, filling, items, self = std::weak_ptr(rest),
           box = QPointer<TSkListBox>(box)](std::size_t from) {
    if (!box || filling != resultsFilling_ || from >= items->size()) return;
    box->AddItems(*items, from, from + kBatch);
    if (auto next = self.lock()) QTimer::singleShot(0, this, [next, from] { (*next)(from + kBatch); });
  };
  if (items->size() > kBatch) QTimer::singleShot(0, this, [rest] { (*rest)(kBatch); });
}

void TfrmMain::ShowResultsPanel(bool visible) {
  if (searchWindow_ == nullptr) return;
  QWidget* panel = ObjectOf<QWidget>(search_.get(), "panel_results", ObjectKind::ParentPanel);
  TfrmSearch& window = *searchWindow_;
  if (visible) {
    window.SetSizeLimits(true);
    if (panel != nullptr && panel->isHidden())
      window.resize(window.width(), window.height() + savedResultsHeight_);
  } else {
    if (panel != nullptr && !panel->isHidden()) {
      savedResultsHeight_ = panel->height();
      window.resize(window.width(), window.height() - savedResultsHeight_);
    }
    window.SetSizeLimits(false);
  }
  if (panel != nullptr) panel->setVisible(visible);
  if (!window.isVisible()) window.show();
  window.update();
}

void TfrmMain::OpenSelectedHit() {
  QListWidget* list = SearchList();
  if (list == nullptr || list->currentItem() == nullptr) return;  // no line chosen: nothing to open
  const std::string title = FromQString(list->currentItem()->text());
  const auto hit = std::find_if(searchResults_.begin(), searchResults_.end(),
                                [&title](const SearchHit& h) { return EqualNoCaseCp1251(h.title, title); });
  if (hit == searchResults_.end()) return;
  auto* view = ObjectOf<TSkHtml>(show_.get(), "html_see", ObjectKind::Html);
  if (view == nullptr) return;
  const std::string file = hit->file;
  try {
    view->LoadPage(file);
  } catch (const std::exception& error) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error, error.what());
    return;
  }
  view->FindText(searchTextTyped_);
  view->SelectTreeNode(file);
  KeepHitInSight(*view);
}

void TfrmMain::KeepHitInSight(TSkHtml& view) {
  if (searchWindow_ == nullptr || !searchWindow_->isVisible()) return;
  const QRect hit = view.Display().SelectionRect();
  if (hit.isEmpty()) return;
  const QRect hitOnScreen(view.Display().Widget().mapToGlobal(hit.topLeft()), hit.size());
  QScreen* screen =
      searchWindow_->screen() != nullptr ? searchWindow_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // A window's position is that of its frame.
  const Rect placed = PlaceAside(ToRect(searchWindow_->frameGeometry()), ToRect(hitOnScreen),
                                 ToRect(screen->availableGeometry()));
  searchWindow_->move(placed.x, placed.y);
}

void TfrmMain::ShowHitCount() {
  // "lbl_results" is optional: when the screen has it, its caption as written is
  // followed by the number of hits.
  if (search_ == nullptr) return;
  QuietLookups quiet(*search_);
  auto* label = ObjectOf<TSkLabel>(search_.get(), "lbl_results", ObjectKind::Label);
  if (label == nullptr) return;
  if (!hitCountLabel_) {
    hitCountLabel_ = label;
    hitCountCaption_ = label->text();
  }
  label->SetCaption(hitCountCaption_ + QLatin1Char(' ') + QString::number(searchResults_.size()));
}

void TfrmMain::EnableScopes(bool enabled) {
  for (const char* name : {"radio_all", "radio_chap", "radio_curent"}) {
    if (auto* radio = ObjectOf<QWidget>(search_.get(), name, ObjectKind::RadioButton))
      radio->setEnabled(enabled);
  }
}

}  // namespace folio
