#pragma once
// What the shelf lists: the manuals in the user's library folder, those in the
// system's folder (where packaged manuals go) and those opened before, each read
// from its own folder without opening it as the process's archive: its title (the
// caption of its start screen), its page count (the lines of its search index) and
// whether it can be opened at all.

#include <QString>
#include <string>
#include <vector>

namespace folio {

enum class ShelfSource { Library, System, Recent };
enum class ShelfState {
  Ready,    // holds a manual that reads
  Missing,  // the folder is gone (a manual opened before, since moved or deleted)
  Damaged,  // the folder is there but its manual does not read
};

struct ShelfPlaces {
  QString library;  // the user's: $XDG_DATA_HOME/folio/manuals or ~/.local/share/folio/manuals
  QString system;   // /usr/share/folio/manuals
  QString sample;   // the sample manual installed with the program, listed with the system's
};

struct ManualSummary {
  ShelfState state = ShelfState::Damaged;
  std::string title;  // Windows-1251; the folder's name when the start screen has no caption
  int pageCount = 0;
};

struct ShelfEntry {
  QString folder;  // absolute and clean
  ShelfSource source = ShelfSource::Library;
  ManualSummary summary;
  bool createdByShelf = false;  // imported by the shelf: "remove" may delete it
};

// The places of this user and system ($XDG_DATA_HOME is honoured).
ShelfPlaces DefaultShelfPlaces();

// Whether `folder` holds a manual (an "interface.dat" or a loose "struct_main.txt").
bool HoldsManualFiles(const QString& folder);

// Reads a manual folder as the shelf shows it. Never opens the process's archive.
ManualSummary ReadManualSummary(const QString& folder);

// The shelf in its order: the library's manuals, then the system's (each sorted by
// title, then folder), then the manuals opened before that neither holds, most
// recent first. A folder is listed once; folders whose name starts with "." (an
// import in progress) are not manuals. `recent` is most recent first; `created`
// lists the folders the shelf made.
std::vector<ShelfEntry> ListShelf(const ShelfPlaces& places, const std::vector<QString>& recent,
                                  const std::vector<QString>& created);

// The list's text for an entry (Windows-1251): its title and page count, or what
// is wrong with it, and the folder on a second line.
std::string ShelfCaption(const ShelfEntry& entry);

}  // namespace folio
