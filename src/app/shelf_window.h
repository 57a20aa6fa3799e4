#pragma once
// TfrmShelf: the window the viewer opens when it starts without a folder. Its screen
// ("struct_shelf.txt", a small manual shipped with the program) holds the list
// "lst_manuals", which this window fills from ListShelf, and the buttons whose
// commands it handles: open the chosen manual, open a folder, import a folder of
// pages or a help file into the library (with the progress bar "prg_import", the
// status line "lbl_status" and the button "but_cancel"), and take a manual off the
// shelf. A folder or a file dropped on the window is opened or imported the same
// way. Each manual opens in a viewer of its own (a new process, which raises the
// viewer already showing it instead).

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/shelf_catalog.h"
#include "engine/host_commands.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"

namespace folio {

class ShelfImport;
class ShelfPictures;
class TSkListBox;

inline constexpr std::string_view kShelfHostCommands[] = {
    "shelf_open",   "shelf_open_folder", "shelf_import", "shelf_import_file",
    "shelf_remove", "shelf_cancel",      "shelf_refresh"};

struct ShelfSetup {
  ShelfPlaces places;
  std::string viewer;    // the program a manual opens with (native path)
  std::string importer;  // folio-import (native path)
  // Where the pictures of start screens are kept; empty: none are shown.
  QString pictureCache;
  // Whether missing pictures are made (in the background); false: only cached ones show.
  bool makePictures = true;
};

class TfrmShelf : public TSkForm {
  Q_OBJECT
 public:
  // Builds "struct_shelf.txt" from the archive already open and fills the list.
  TfrmShelf(EngineEnvironment& environment, ShelfSetup setup, QWidget* parent = nullptr);
  ~TfrmShelf() override;

  TSkStract& Engine() { return *engine_; }
  const std::vector<ShelfEntry>& Entries() const { return entries_; }
  TSkListBox* List();
  ShelfImport& Import() { return *import_; }

  // Reads the places and the remembered lists again and fills the list.
  void Refresh();
  // The list's current entry; -1 when none.
  int CurrentRow();
  void SelectFolder(const QString& folder);

  void OpenEntry(int row);
  // Opens a manual folder in a viewer of its own and puts it on the recent list;
  // a folder without a manual is said.
  void OpenManualFolder(QString folder);  // a copy: the entries it may come from are read again
  // Imports a folder of pages or a help file (.chm) into the library.
  void ImportSource(const QString& source);
  // Imports a help file given to the viewer (the file manager's "open with") and,
  // once it is in the library, opens it and closes the shelf; the library
  // remembers it, so the next time it opens at once.
  void ImportAndOpen(const QString& helpFile);
  // Takes the entry off the shelf; deletes its folder only when the shelf made it
  // (and the user agrees).
  void RemoveEntry(int row);
  // A dropped folder or file: a manual opens, anything else is imported.
  void TakeDropped(const QString& path);

  void HostHook(const RHelpAction& action);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void SetStatus(const std::string& text);
  void ShowImporting(bool running);
  void ShowProgress(qint64 done, qint64 total);
  void ImportFinished(bool succeeded);

  ShelfSetup setup_;
  std::unique_ptr<TSkStract> engine_;
  std::unique_ptr<ShelfImport> import_;
  std::unique_ptr<ShelfPictures> pictures_;
  std::vector<ShelfEntry> entries_;
  bool openImported_ = false;
};

}  // namespace folio
