/*
 * Builds the shelf's list of manuals by reading each manual folder straight from disk, never
 * through the process's archive. ListShelf collects folders from the library and system places,
 * the sample and the recent list, drops repeats by canonical path, and reads each one with
 * ReadManualSummary. That reader finds files with FileIn ignoring case, reads them whole through
 * ReadWhole up to a size cap, and looks each name up in the archive before the loose file.
 * ShelfCaption turns an entry's state, title and page count into the list's text.
 */
#include "app/shelf_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <set>

#include "core/base/cp1251.h"
#include "core/files/archive_peek.h"
#include "core/files/ini_file.h"
#include "core/search/search_index.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// Archives and description files of a manual are small; anything larger is not
// read for the shelf (it is shown as damaged rather than stalling the list).
constexpr qint64 kLargestRead = 64 * 1024 * 1024;

// " стр."
const std::string kPages = " \xF1\xF2\xF0.";
// "Нет папки: "
const std::string kMissingCaption = "\xCD\xE5\xF2 \xEF\xE0\xEF\xEA\xE8: ";
// "Руководство повреждено: "
const std::string kDamagedCaption =
    "\xD0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2\xEE \xEF\xEE\xE2\xF0\xE5\xE6\xE4\xE5\xED\xEE: ";

// The file `name` in `folder` as the disk boundary finds it: the exact name, else
// the first (in byte order) that differs only in case.
QString FileIn(const QString& folder, const QString& name) {
  // An exact-name hit skips the directory listing; the listing is only for a name that differs in
  // case, e.g. "Interface.DAT" found for "interface.dat".
  const QDir dir(folder);
  if (dir.exists(name)) return dir.filePath(name);
  // The listing is sorted by name, so when several spellings exist the first after sorting wins;
  // hidden files are included.
  QStringList matches = dir.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
  // The name filter matches a pattern; this keeps only entries equal to the name apart from case.
  matches.erase(
      std::remove_if(matches.begin(), matches.end(),
                     [&name](const QString& found) { return found.compare(name, Qt::CaseInsensitive) != 0; }),
      matches.end());
  return matches.isEmpty() ? QString() : dir.filePath(matches.constFirst());
}

std::optional<std::string> ReadWhole(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  // A file that cannot be opened or is over the cap yields nothing, which callers treat as missing
  // or damaged; an empty path from FileIn also ends here.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestRead) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return bytes.toStdString();
}

// The caption of the start screen's window: the "caption" of its form section.
std::string FormCaption(std::string_view description) {
  const IniFile ini = IniFile::Parse(description);
  // Sections are searched in order: the first whose type is "form" in lower case gives the
  // caption. When there is no such section, the caption is empty.
  for (std::size_t i = 0; i < ini.SectionNames().size(); ++i) {
    if (LowerCp1251(ini.ReadStringAt(i, "type")) == "form") return ini.ReadStringAt(i, "caption");
  }
  return {};
}

int CountPages(std::string_view index) {
  int pages = 0;
  // Only lines that parse to a page file count, so three lines of which one has no file give 2.
  for (const std::string& line : SplitIndexLines(index)) {
    if (!ParseIndexLine(line).file.empty()) ++pages;
  }
  return pages;
}

// Makes the path absolute and removes ".", ".." and doubled separators without resolving links;
// ListShelf resolves links itself for its duplicate check.
QString Clean(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// The manual folders directly under `place`, sorted by their name.
std::vector<QString> ManualsUnder(const QString& place) {
  std::vector<QString> folders;
  if (place.isEmpty()) return folders;
  const QDir dir(place);
  // QDir::Hidden is not in the filter, so folders whose name starts with "." are not listed.
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString folder = Clean(dir.filePath(name));
    if (HoldsManualFiles(folder)) folders.push_back(folder);
  }
  return folders;
}

}  // namespace

ShelfPlaces DefaultShelfPlaces() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return {
      QDir(data).filePath(QStringLiteral("folio/manuals")), QStringLiteral("/usr/share/folio/manuals"), {}};
}

bool HoldsManualFiles(const QString& folder) {
  // Either file is enough, because a manual may be packed in the archive or kept as loose files.
  return !FileIn(folder, QStringLiteral("interface.dat")).isEmpty() ||
         !FileIn(folder, QStringLiteral("struct_main.txt")).isEmpty();
}

ManualSummary ReadManualSummary(const QString& folder) {
  ManualSummary summary;
  const QFileInfo info(folder);
  // A path that is not a folder, e.g. a recent manual since deleted, is Missing with an empty
  // title.
  if (!info.isDir()) {
    summary.state = ShelfState::Missing;
    return summary;
  }
  // From here every early return leaves the manual Damaged and titled with its folder's name.
  summary.state = ShelfState::Damaged;
  summary.title = FromQString(info.fileName());
  // The lookup's order: the archive first, then the loose file.
  std::optional<std::string> archive;
  const QString archivePath = FileIn(folder, QStringLiteral("interface.dat"));
  if (!archivePath.isEmpty()) {
    // An archive that exists but cannot be read whole marks the manual damaged instead of falling
    // back to loose files.
    archive = ReadWhole(archivePath);
    if (!archive) return summary;
  }
  const auto lookUp = [&](const char* name) -> std::optional<std::string> {
    if (archive) {
      PeekedFile peeked = PeekPackedFile(*archive, name);
      // A damaged entry stops the lookup; only a name the archive lacks falls through to the loose
      // file.
      if (peeked.result == PeekResult::Found) return std::move(peeked.bytes);
      if (peeked.result == PeekResult::Damaged) return std::nullopt;
    }
    return ReadWhole(FileIn(folder, QString::fromLatin1(name)));
  };
  // If a peek with no name already reports the archive damaged, the manual is damaged before any
  // file is looked up.
  if (archive && PeekPackedFile(*archive, "").result == PeekResult::Damaged) return summary;
  const std::optional<std::string> start = lookUp("struct_main.txt");
  // A start file that is absent or has no sections leaves the manual Damaged.
  if (!start || IniFile::Parse(*start).SectionNames().empty()) return summary;
  summary.state = ShelfState::Ready;
  const std::string caption = FormCaption(*start);
  if (!caption.empty()) summary.title = caption;
  // A missing or unreadable index leaves the page count at 0 and does not make the manual damaged.
  if (const std::optional<std::string> index = lookUp("file.ind")) summary.pageCount = CountPages(*index);
  return summary;
}

std::vector<ShelfEntry> ListShelf(const ShelfPlaces& places, const std::vector<QString>& recent,
                                  const std::vector<QString>& created) {
  std::set<QString> createdSet;
  for (const QString& folder : created) createdSet.insert(Clean(folder));
  std::vector<ShelfEntry> entries;
  std::set<QString> listed;
  const auto add = [&](const QString& folder, ShelfSource source) {
    // A link to a listed folder is the same manual.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has no canonical path and is keyed by itself. The first place
    // that adds a folder keeps it, so a library manual also in the recent list appears once, as
    // Library.
    if (!listed.insert(canonical.isEmpty() ? folder : canonical).second) return;
    // The created flag matches the folder as given, not its canonical path; createdSet was cleaned
    // for this comparison.
    entries.push_back({folder, source, ReadManualSummary(folder), createdSet.count(folder) > 0});
  };
  const auto addSorted = [&](const QString& place, ShelfSource source) {
    const std::size_t first = entries.size();
    for (const QString& folder : ManualsUnder(place)) add(folder, source);
    // Only the range this call added is sorted. Titles compare in lower case, and equal titles
    // fall back to the folder path.
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                     [](const ShelfEntry& a, const ShelfEntry& b) {
                       const std::string left = LowerCp1251(a.summary.title);
                       const std::string right = LowerCp1251(b.summary.title);
                       return left != right ? left < right : a.folder < b.folder;
                     });
  };
  addSorted(places.library, ShelfSource::Library);
  addSorted(places.system, ShelfSource::System);
  // The sample is added after the sorted system manuals rather than sorted among them.
  if (!places.sample.isEmpty() && HoldsManualFiles(places.sample))
    add(Clean(places.sample), ShelfSource::System);
  for (const QString& folder : recent) {
    if (!folder.isEmpty()) add(Clean(folder), ShelfSource::Recent);
  }
  return entries;
}

std::string ShelfCaption(const ShelfEntry& entry) {
  const std::string folder = FromQString(QDir::toNativeSeparators(entry.folder));
  switch (entry.summary.state) {
    case ShelfState::Missing:
      return kMissingCaption + folder;
    case ShelfState::Damaged:
      return kDamagedCaption + entry.summary.title + "\n" + folder;
    case ShelfState::Ready:
      break;
  }
  // A ready entry shows its title, a separator, the page count with the kPages suffix, then the
  // folder.
  return entry.summary.title + " \x97 " + std::to_string(entry.summary.pageCount) + kPages + "\n" + folder;
}

}  // namespace folio
