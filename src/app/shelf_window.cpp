/*
 * Runs the shelf window: it builds its screen from struct_shelf.txt, fills the manual list from
 * ListShelf with the remembered recent and created folders, and sends the screen's host commands
 * and dropped paths on to opening, importing or removing manuals. entries_ is the list's model:
 * row i shows entries_[i], every action reads the current row and indexes entries_, and Refresh
 * rebuilds both together. ShelfImport's Output, Progress and Finished signals drive the status
 * line, the progress bar and, on success, the remembered lists. ShelfPictures sets row icons as
 * its Ready signal arrives.
 */
#include "app/shelf_window.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <limits>
#include <utility>

#include "app/shelf_import.h"
#include "app/shelf_memory.h"
#include "app/shelf_pictures.h"
#include "core/base/cp1251.h"
#include "core/describe/action_string.h"
#include "objects/sk_label.h"
#include "objects/sk_list_box.h"
#include "objects/sk_progress_bar.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// "Выберите папку руководства"
const std::string kChooseManual =
    "\xC2\xFB\xE1\xE5\xF0\xE8\xF2\xE5 \xEF\xE0\xEF\xEA\xF3 \xF0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2\xE0";
// "Выберите папку со страницами HTML"
const std::string kChoosePages =
    "\xC2\xFB\xE1\xE5\xF0\xE8\xF2\xE5 \xEF\xE0\xEF\xEA\xF3 \xF1\xEE \xF1\xF2\xF0\xE0\xED\xE8\xF6\xE0\xEC\xE8 "
    "HTML";
// "В папке нет руководства: "
const std::string kNoManual =
    "\xC2 \xEF\xE0\xEF\xEA\xE5 \xED\xE5\xF2 \xF0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2\xE0: ";
// "Папки больше нет: "
const std::string kGone = "\xCF\xE0\xEF\xEA\xE8 \xE1\xEE\xEB\xFC\xF8\xE5 \xED\xE5\xF2: ";
// "Руководство не читается: "
const std::string kUnreadable =
    "\xD0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2\xEE \xED\xE5 \xF7\xE8\xF2\xE0\xE5\xF2\xF1\xFF: ";
// "Импорт: "
const std::string kImporting = "\xC8\xEC\xEF\xEE\xF0\xF2: ";
// "Импорт отменён"
const std::string kCancelled = "\xC8\xEC\xEF\xEE\xF0\xF2 \xEE\xF2\xEC\xE5\xED\xB8\xED";
// "Импорт не удался: "
const std::string kFailed = "\xC8\xEC\xEF\xEE\xF0\xF2 \xED\xE5 \xF3\xE4\xE0\xEB\xF1\xFF: ";
// "Готово: "
const std::string kDone = "\xC3\xEE\xF2\xEE\xE2\xEE: ";
// "Руководств на полке: "
const std::string kCount = "\xD0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2 \xED\xE0 \xEF\xEE\xEB\xEA\xE5: ";
// "Удалить папку руководства вместе с файлами?\r\n"
const std::string kDeleteQuestion =
    "\xD3\xE4\xE0\xEB\xE8\xF2\xFC \xEF\xE0\xEF\xEA\xF3 \xF0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2\xE0 "
    "\xE2\xEC\xE5\xF1\xF2\xE5 \xF1 \xF4\xE0\xE9\xEB\xE0\xEC\xE8?\r\n";
// "Эта папка лежит в библиотеке, но сделана не полкой: удалите её сами, если она не нужна: "
const std::string kNotOurs =
    "\xDD\xF2\xE0 \xEF\xE0\xEF\xEA\xE0 \xEB\xE5\xE6\xE8\xF2 \xE2 \xE1\xE8\xE1\xEB\xE8\xEE\xF2\xE5\xEA\xE5, "
    "\xED\xEE \xF1\xE4\xE5\xEB\xE0\xED\xE0 \xED\xE5 \xEF\xEE\xEB\xEA\xEE\xE9: \xF3\xE4\xE0\xEB\xE8\xF2\xE5 "
    "\xE5\xB8 \xF1\xE0\xEC\xE8, \xE5\xF1\xEB\xE8 \xEE\xED\xE0 \xED\xE5 \xED\xF3\xE6\xED\xE0: ";
// "Файлы справки (*.chm)"
const std::string kHelpFilter = "\xD4\xE0\xE9\xEB\xFB \xF1\xEF\xF0\xE0\xE2\xEA\xE8 (*.chm)";

// Gives an absolute path with . and .. removed and '/' separators, so folder comparisons do not
// depend on how a path was written.
QString Clean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// True only for a strict descendant: the added '/' keeps the place itself, or a sibling such as
// /lib2 next to /lib, from matching. An empty place matches nothing.
bool IsInside(const QString& folder, const QString& place) {
  return !place.isEmpty() && Clean(folder).startsWith(Clean(place) + QLatin1Char('/'));
}

}  // namespace

TfrmShelf::TfrmShelf(EngineEnvironment& environment, ShelfSetup setup, QWidget* parent)
    : TSkForm(environment, parent),
      setup_(std::move(setup)),
      import_(std::make_unique<ShelfImport>(QString::fromStdString(setup_.importer))) {
  setObjectName(QStringLiteral("frmShelf"));
  setWindowTitle(QStringLiteral("Folio"));
  resize(900, 600);
  setAcceptDrops(true);
  // The engine is built and activated before anything else looks up widgets, because List,
  // SetStatus and ShowImporting all find theirs through engine_.
  engine_ = std::make_unique<TSkStract>(*this, "struct_shelf.txt");
  engine_->Build();
  engine_->Dispatcher().SetHostHook([this](const RHelpAction& action) { HostHook(action); });
  engine_->Activate();
  // With no picture cache, pictures_ stays null and Refresh sets no icons.
  if (!setup_.pictureCache.isEmpty()) {
    pictures_ = std::make_unique<ShelfPictures>(QString::fromStdString(setup_.viewer), setup_.pictureCache);
    connect(pictures_.get(), &ShelfPictures::Ready, this,
            [this](const QString& folder, const QString& picture) {
              TSkListBox* list = List();
              // Ready may arrive after a Refresh has changed the rows, so the folder is matched
              // against the current entries, and rows past the list's count are skipped. A folder
              // listed twice gets the icon on each row.
              for (std::size_t i = 0; list != nullptr && i < entries_.size(); ++i) {
                if (entries_[i].folder == folder && static_cast<int>(i) < list->count())
                  list->item(static_cast<int>(i))->setIcon(QIcon(picture));
              }
            });
  }
  connect(import_.get(), &ShelfImport::Output, this,
          [this](const QString& line) { SetStatus(kImporting + FromQString(line)); });
  connect(import_.get(), &ShelfImport::Progress, this, &TfrmShelf::ShowProgress);
  connect(import_.get(), &ShelfImport::Finished, this, &TfrmShelf::ImportFinished);
  ShowImporting(false);
  // Runs before the first Refresh reads the places.
  ShelfImport::RemoveLeftWorkFolders(setup_.places.library);
  Refresh();
}

TfrmShelf::~TfrmShelf() {
  // An import still running is cancelled as import_ goes; its end must not reach
  // a window half taken apart.
  if (import_) import_->disconnect(this);
}

TSkListBox* TfrmShelf::List() {
  QuietLookups quiet(*engine_);
  return engine_->Find<TSkListBox>("lst_manuals", ObjectKind::ListBox);
}

void TfrmShelf::Refresh() {
  SettingsStore& store = Environment().platform.Settings();
  // entries_ is replaced even when the list widget is missing, so Entries() and the row checks
  // follow the latest reading.
  entries_ = ListShelf(setup_.places, RecentManuals(store), ShelfCreatedFolders(store));
  TSkListBox* list = List();
  if (list == nullptr) return;
  // The current row survives the rebuild, clamped into the new range. With row 4 selected and 3
  // new entries, row 2 is selected; a keep of -1 (nothing selected) becomes row 0.
  const int keep = list->currentRow();
  list->ClearItems();
  list->setIconSize(QSize(192, 128));
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The item's data is its index as text, the same as its position in entries_.
    list->AddItem({ShelfCaption(entries_[i]), std::to_string(i)});
    // Only entries in the Ready state get a picture. Cached gives an empty path, and so an empty
    // icon, until a picture exists.
    if (pictures_ != nullptr && entries_[i].summary.state == ShelfState::Ready) {
      // The cached picture at once; a missing one is made in the background.
      list->item(static_cast<int>(i))->setIcon(QIcon(pictures_->Cached(entries_[i].folder)));
      if (setup_.makePictures) pictures_->Request(entries_[i].folder);
    }
  }
  if (!entries_.empty()) list->setCurrentRow(std::clamp(keep, 0, static_cast<int>(entries_.size()) - 1));
  // While an import runs, the status line keeps the import's text instead of the count.
  if (!import_->Running()) SetStatus(kCount + std::to_string(entries_.size()));
}

int TfrmShelf::CurrentRow() {
  TSkListBox* list = List();
  const int row = list != nullptr ? list->currentRow() : -1;
  // A row outside entries_ is reported as -1, which OpenEntry and RemoveEntry both ignore.
  return row >= 0 && row < static_cast<int>(entries_.size()) ? row : -1;
}

void TfrmShelf::SelectFolder(const QString& folder) {
  TSkListBox* list = List();
  for (std::size_t i = 0; list != nullptr && i < entries_.size(); ++i) {
    // The given folder is cleaned before comparing. When several entries match, the last one ends
    // up selected.
    if (entries_[i].folder == Clean(folder)) list->setCurrentRow(static_cast<int>(i));
  }
}

void TfrmShelf::OpenEntry(int row) {
  // Out-of-range rows, including -1 from CurrentRow, do nothing.
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  const ShelfEntry& entry = entries_[static_cast<std::size_t>(row)];
  const std::string shown = FromQString(QDir::toNativeSeparators(entry.folder));
  // Missing and Damaged entries are only reported, with the folder shown in native separators; any
  // other state goes on to OpenManualFolder.
  if (entry.summary.state == ShelfState::Missing) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error, kGone + shown);
    return;
  }
  if (entry.summary.state == ShelfState::Damaged) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error, kUnreadable + shown);
    return;
  }
  OpenManualFolder(entry.folder);
}

void TfrmShelf::OpenManualFolder(QString folder) {
  // Dropped and chosen folders arrive here unchecked, so the manual files are checked here.
  if (!HoldsManualFiles(folder)) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error,
                                                  kNoManual + FromQString(QDir::toNativeSeparators(folder)));
    return;
  }
  // A viewer of its own: the one already showing this manual comes to the front instead.
  Environment().platform.StartProgram(setup_.viewer, {Clean(folder).toStdString()});
  // The recent list is updated before Refresh so that the opened manual shows at its new place.
  // SelectFolder needs the rebuilt entries to find its row.
  RememberOpened(Environment().platform.Settings(), folder);
  Refresh();
  SelectFolder(folder);
}

void TfrmShelf::ImportSource(const QString& source) {
  // When Start refuses, the window stays idle and Problem gives the reason. Otherwise the progress
  // bar and cancel button show until ImportFinished.
  if (!import_->Start(source, setup_.places.library)) {
    SetStatus(kFailed + FromQString(import_->Problem()));
    return;
  }
  ShowImporting(true);
  SetStatus(kImporting + FromQString(QDir::toNativeSeparators(source)));
}

void TfrmShelf::ImportAndOpen(const QString& helpFile) {
  // ImportFinished reads and clears this flag; when it is set, the result is opened and the shelf
  // closes.
  openImported_ = true;
  ImportSource(helpFile);
}

void TfrmShelf::ImportFinished(bool succeeded) {
  ShowImporting(false);
  // std::exchange reads and clears the flag in one step, so it is cleared on failure too.
  const bool open = std::exchange(openImported_, false);
  if (!succeeded) {
    // The problem text "cancelled" is shown as a plain cancel with no details; any other text is
    // appended to the failure message.
    SetStatus(import_->Problem() == QLatin1String("cancelled") ? kCancelled
                                                               : kFailed + FromQString(import_->Problem()));
    return;
  }
  // The result is recorded as made by the shelf before Refresh, so RemoveEntry may later offer to
  // delete it.
  RememberCreated(Environment().platform.Settings(), import_->Result());
  Refresh();
  SelectFolder(import_->Result());
  SetStatus(kDone + FromQString(QDir::toNativeSeparators(import_->Result())));
  if (open) {
    // The help file is remembered against its folder for ImportedManualOf, and the shelf closes
    // once the viewer has been started.
    RememberImportOf(Environment().platform.Settings(), import_->Source(), import_->Result());
    OpenManualFolder(import_->Result());
    close();
  }
}

void TfrmShelf::RemoveEntry(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  // A copy, not a reference, because Refresh at the end replaces entries_.
  const ShelfEntry entry = entries_[static_cast<std::size_t>(row)];
  SettingsStore& store = Environment().platform.Settings();
  const std::string shown = FromQString(QDir::toNativeSeparators(entry.folder));
  // Deleting needs both conditions: the folder must be recorded as made by the shelf and lie
  // strictly inside the library. The user must still confirm, and a refusal leaves the entry on
  // both lists.
  if (entry.createdByShelf && IsInside(entry.folder, setup_.places.library)) {
    if (!Environment().platform.Confirm(kDeleteQuestion + shown)) return;
    QDir(entry.folder).removeRecursively();
  } else if (entry.source == ShelfSource::Library) {
    // The library lists what its folder holds: only a folder's owner takes it away.
    Environment().platform.Messages().ShowMessage(MessageKind::Info, kNotOurs + shown);
  }
  // Every other case only forgets the folder from the remembered lists; the folder stays on disk.
  ForgetManual(store, entry.folder);
  Refresh();
}

void TfrmShelf::TakeDropped(const QString& path) {
  const QFileInfo info(path);
  // Order matters here. A folder holding manual files opens, any other folder or a .chm file (the
  // suffix in any case) is imported, and anything else is reported as holding no manual.
  if (info.isDir() && HoldsManualFiles(path)) {
    OpenManualFolder(path);
  } else if (info.isDir() || info.suffix().compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0) {
    ImportSource(path);
  } else {
    Environment().platform.Messages().ShowMessage(MessageKind::Error,
                                                  kNoManual + FromQString(QDir::toNativeSeparators(path)));
  }
}

void TfrmShelf::HostHook(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  // Only the first command of the action counts. An empty action does nothing, and a name outside
  // kShelfHostCommands is shown as a plain message with the whole action text.
  if (commands.Count() == 0) return;
  const std::string& name = commands.Command(0).Name;
  if (!HostHandles(kShelfHostCommands, name)) {
    Environment().platform.Messages().ShowMessage(MessageKind::Plain, action.Action);
  } else if (name == "shelf_open") {
    OpenEntry(CurrentRow());
  } else if (name == "shelf_open_folder") {
    const std::string folder = Environment().platform.AskFolderName(kChooseManual);
    // An empty name leaves everything as it was; the same holds for the two choices below.
    if (!folder.empty()) OpenManualFolder(ToQString(folder));
  } else if (name == "shelf_import") {
    const std::string folder = Environment().platform.AskFolderName(kChoosePages);
    if (!folder.empty()) ImportSource(ToQString(folder));
  } else if (name == "shelf_import_file") {
    const std::string file = Environment().platform.AskFileName(kHelpFilter);
    if (!file.empty()) ImportSource(ToQString(file));
  } else if (name == "shelf_remove") {
    RemoveEntry(CurrentRow());
  } else if (name == "shelf_cancel") {
    import_->Cancel();
  } else if (name == "shelf_refresh") {
    Refresh();
  }
}

void TfrmShelf::SetStatus(const std::string& text) {
  QuietLookups quiet(*engine_);
  if (auto* label = engine_->Find<TSkLabel>("lbl_status", ObjectKind::Label))
    label->SetCaption(ToQString(text));
}

void TfrmShelf::ShowImporting(bool running) {
  QuietLookups quiet(*engine_);
  if (auto* bar = engine_->Find<TSkProgressBar>("prg_import", ObjectKind::ProgressBar)) {
    // Busy until the importer's first progress line sets how far it is.
    bar->setRange(0, running ? 0 : 100);
    bar->setVisible(running);
  }
  if (auto* cancel = engine_->Find<QPushButton>("but_cancel", ObjectKind::Button))
    cancel->setVisible(running);
  // Both import buttons are disabled for the run, so no second import can be started from them
  // until running is false again.
  for (const char* button : {"but_import", "but_import_file"}) {
    if (auto* widget = engine_->Find<QPushButton>(button, ObjectKind::Button)) widget->setEnabled(!running);
  }
}

void TfrmShelf::ShowProgress(qint64 done, qint64 total) {
  QuietLookups quiet(*engine_);
  auto* bar = engine_->Find<TSkProgressBar>("prg_import", ObjectKind::ProgressBar);
  // Progress that arrives after the import has ended is ignored, so the hidden bar is not changed.
  if (bar == nullptr || !import_->Running()) return;
  // The bar counts in int: a huge count is scaled down to thousandths.
  const bool scaled = total > std::numeric_limits<int>::max();
  // For example, a total of 5,000,000,000 is above the int limit, so the range becomes 0..1000 and
  // a done of 2,500,000,000 gives 500. A total of 300 keeps the range 0..300. A total of 0 makes
  // the range 0..0, which shows the bar as busy.
  bar->setRange(0, scaled ? 1000 : static_cast<int>(total));
  // setValue, not SetPosition: this runs inside the importer's output handler,
  // which must not process events again.
  bar->setValue(scaled ? static_cast<int>(done * 1000 / total) : static_cast<int>(done));
}

void TfrmShelf::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag that carries URLs is accepted; whether each one is a usable local path is decided on
  // drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmShelf::dropEvent(QDropEvent* event) {
  // Each local URL is handled in turn, so one drop may open or import several manuals; URLs that
  // are not local files are skipped.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) TakeDropped(url.toLocalFile());
  }
  event->acceptProposedAction();
}

}  // namespace folio
