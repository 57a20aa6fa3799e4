#pragma once
// What the shelf remembers in the user's settings, under the key "Software\Folio\Shelf":
// the manuals opened before ("recent1" the most recent, at most kRecentLimit) and the
// folders the shelf made by importing ("created1"...), which only it may delete.
// Folders are kept as Windows-1251 text. Every change goes through
// SettingsStore::Update, so two viewers opening manuals at once lose neither.

#include <QString>
#include <string_view>
#include <vector>

namespace folio {

class SettingsStore;

inline constexpr std::string_view kShelfSettingsKey = "Software\\Folio\\Shelf";
inline constexpr std::size_t kRecentLimit = 20;

// Most recent first.
std::vector<QString> RecentManuals(SettingsStore& store);
std::vector<QString> ShelfCreatedFolders(SettingsStore& store);

// Puts `folder` at the top of the recent list (once), dropping the oldest beyond the limit.
bool RememberOpened(SettingsStore& store, const QString& folder);
// Adds `folder` to the folders the shelf made.
bool RememberCreated(SettingsStore& store, const QString& folder);
// The manual a help file was imported into ("chm-" and 16 hex digits of the SHA-1
// of the file's canonical path), when that folder still holds a manual; "" otherwise.
QString ImportedManualOf(SettingsStore& store, const QString& helpFile);
bool RememberImportOf(SettingsStore& store, const QString& helpFile, const QString& folder);

// Takes `folder` off both lists.
bool ForgetManual(SettingsStore& store, const QString& folder);

}  // namespace folio
