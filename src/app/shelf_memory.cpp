/*
 * Keeps the shelf's memory in the settings store under one key: numbered lists of recently opened
 * and shelf-created folders, and one value per imported help file. ListOf reads a numbered list
 * into order, and Rewrite turns an edited list back into removals and values. Change joins the two
 * inside the store's Update, so each edit works on the stored list and writes nothing when the
 * list is unchanged. Folders are stored cleaned and absolute, so two spellings of one folder give
 * one entry.
 */
#include "app/shelf_memory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/shelf_catalog.h"
#include "platform/qt_text.h"
#include "platform/settings_store.h"

namespace folio {
namespace {

constexpr std::string_view kRecent = "recent";
constexpr std::string_view kCreated = "created";

QString Clean(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// "recent1", "recent2"... in their number's order; a gap ends nothing (a list
// edited by hand still reads).
std::vector<std::string> ListOf(const std::map<std::string, std::string>& stored, std::string_view prefix) {
  std::map<long, std::string> numbered;
  for (const auto& [name, value] : stored) {
    // A name must be the prefix followed by at least one character, so "recent" alone is skipped.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // The limit of six digits keeps std::stol in range.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 6)
      continue;
    if (!value.empty()) numbered.emplace(std::stol(digits), value);
  }
  std::vector<std::string> list;
  for (auto& [number, value] : numbered) {
    // Numbers give the order and repeats keep their lowest number: recent3=/a, recent1=/b and
    // recent7=/a read as [/b, /a].
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
  }
  return list;
}

// The change that makes the stored list under `prefix` equal `list`.
SettingsChange Rewrite(const std::map<std::string, std::string>& stored, std::string_view prefix,
                       const std::vector<std::string>& list) {
  SettingsChange change;
  for (const auto& [name, value] : stored) {
    // Every stored name that starts with the prefix is marked for removal, including names ListOf
    // skipped.
    if (name.compare(0, prefix.size(), prefix) == 0) change.removals.push_back(name);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string name = std::string(prefix) + std::to_string(i + 1);
    // Names rewritten as 1..n are kept out of the removals. For stored recent1, recent2 and
    // recent5 with a list of two, recent5 is removed and recent1 and recent2 are written.
    change.removals.erase(std::remove(change.removals.begin(), change.removals.end(), name),
                          change.removals.end());
    change.values.emplace_back(name, list[i]);
  }
  return change;
}

std::map<std::string, std::string> ReadAll(SettingsStore& store) {
  std::map<std::string, std::string> stored;
  for (const std::string& name : store.Names(kShelfSettingsKey)) {
    if (const std::optional<std::string> value = store.Read(kShelfSettingsKey, name)) stored[name] = *value;
  }
  return stored;
}

std::vector<QString> Folders(const std::vector<std::string>& list) {
  std::vector<QString> folders;
  for (const std::string& folder : list) folders.push_back(ToQString(folder));
  return folders;
}

bool Change(SettingsStore& store, std::string_view prefix,
            const std::function<void(std::vector<std::string>&)>& edit) {
  return store.Update(kShelfSettingsKey, [&](const std::map<std::string, std::string>& stored) {
    std::vector<std::string> list = ListOf(stored, prefix);
    const std::vector<std::string> before = list;
    edit(list);
    // An unchanged list gives an empty change, so a repeated action writes nothing.
    return list == before ? SettingsChange{} : Rewrite(stored, prefix, list);
  });
}

std::string HelpFileValueName(const QString& helpFile) {
  const QString canonical = QFileInfo(helpFile).canonicalFilePath();
  // An existing file is keyed by its canonical path, so links to it share one value; a path that
  // does not resolve uses its cleaned absolute form.
  const QByteArray path = (canonical.isEmpty() ? Clean(helpFile) : canonical).toUtf8();
  // The name is "chm-" plus the first 16 hex digits of the path's SHA-1, so its length is fixed
  // whatever the path holds. It starts with neither list prefix, so ListOf ignores it.
  return "chm-" + QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

}  // namespace

QString ImportedManualOf(SettingsStore& store, const QString& helpFile) {
  const std::optional<std::string> folder = store.Read(kShelfSettingsKey, HelpFileValueName(helpFile));
  if (!folder || folder->empty()) return {};
  const QString manual = ToQString(*folder);
  // A missing value, or a remembered folder that no longer holds manual files, reads as empty.
  return HoldsManualFiles(manual) ? manual : QString();
}

bool RememberImportOf(SettingsStore& store, const QString& helpFile, const QString& folder) {
  return store.Write(kShelfSettingsKey, HelpFileValueName(helpFile), FromQString(Clean(folder)));
}

std::vector<QString> RecentManuals(SettingsStore& store) { return Folders(ListOf(ReadAll(store), kRecent)); }

std::vector<QString> ShelfCreatedFolders(SettingsStore& store) {
  return Folders(ListOf(ReadAll(store), kCreated));
}

bool RememberOpened(SettingsStore& store, const QString& folder) {
  const std::string entry = FromQString(Clean(folder));
  return Change(store, kRecent, [&entry](std::vector<std::string>& list) {
    // The folder moves to the front and loses its older place; the list is then cut to
    // kRecentLimit.
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    list.insert(list.begin(), entry);
    if (list.size() > kRecentLimit) list.resize(kRecentLimit);
  });
}

bool RememberCreated(SettingsStore& store, const QString& folder) {
  const std::string entry = FromQString(Clean(folder));
  return Change(store, kCreated, [&entry](std::vector<std::string>& list) {
    // A folder is appended only once, so one already listed leaves the list unchanged and nothing
    // is written.
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  });
}

bool ForgetManual(SettingsStore& store, const QString& folder) {
  const std::string entry = FromQString(Clean(folder));
  const auto drop = [&entry](std::vector<std::string>& list) {
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
  };
  // The created list is changed only when the recent change succeeded.
  return Change(store, kRecent, drop) && Change(store, kCreated, drop);
}

}  // namespace folio
