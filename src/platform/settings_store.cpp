#include "platform/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "core/base/cp1251.h"
#include "platform/qt_text.h"

namespace folio {

std::string SettingsFilePath(std::string_view folder, std::string_view key) {
  std::vector<std::string> parts;
  std::string part;
  const auto flush = [&parts, &part] {
    if (!part.empty() && part != "." && part != "..") parts.push_back(Cp1251ToUtf8(part));
    part.clear();
  };
  for (const char c : key) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  std::string path(folder);
  if (parts.empty()) parts.emplace_back("settings");
  for (const std::string& p : parts) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += p;
  }
  return path + ".ini";
}

QtSettingsStore::QtSettingsStore(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) {
    folder_ =
        (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/folio"))
            .toStdString();
  }
}

std::string QtSettingsStore::Location(std::string_view key) { return SettingsFilePath(folder_, key); }

std::optional<std::string> QtSettingsStore::Read(std::string_view key, std::string_view name) {
  const QString path = QString::fromStdString(Location(key));
  if (!QFileInfo::exists(path)) return std::nullopt;
  QSettings settings(path, QSettings::IniFormat);
  const QVariant value = settings.value(ToQString(name));
  if (!value.isValid()) return std::nullopt;
  // A hand-edited value with a comma reads back as a list; it is taken whole.
  if (value.userType() == QMetaType::QStringList)
    return FromQString(value.toStringList().join(QLatin1Char(',')));
  return FromQString(value.toString());
}

std::vector<std::string> QtSettingsStore::Names(std::string_view key) {
  const QString path = QString::fromStdString(Location(key));
  std::vector<std::string> names;
  if (!QFileInfo::exists(path)) return names;
  QSettings settings(path, QSettings::IniFormat);
  for (const QString& name : settings.allKeys()) names.push_back(FromQString(name));
  std::sort(names.begin(), names.end());
  return names;
}

bool QtSettingsStore::Apply(std::string_view key, const SettingsChange& change) {
  const QString path = QString::fromStdString(Location(key));
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  // QSettings writes the whole file anew through QSaveFile (a new file beside the
  // old one, flushed and renamed over it) when it syncs, holding a lock file
  // meanwhile; nothing reaches the disk before sync().
  QSettings settings(path, QSettings::IniFormat);
  settings.setAtomicSyncRequired(true);
  for (const auto& [name, value] : change.values) settings.setValue(ToQString(name), ToQString(value));
  for (const std::string& name : change.removals) settings.remove(ToQString(name));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

std::optional<std::string> RecordingSettingsStore::Read(std::string_view key, std::string_view name) {
  const auto group = keys_.find(LowerCp1251(key));
  if (group == keys_.end()) return std::nullopt;
  const auto value = group->second.find(std::string(name));
  if (value == group->second.end()) return std::nullopt;
  return value->second;
}

std::vector<std::string> RecordingSettingsStore::Names(std::string_view key) {
  std::vector<std::string> names;
  const auto group = keys_.find(LowerCp1251(key));
  if (group == keys_.end()) return names;
  for (const auto& [name, value] : group->second) names.push_back(name);
  return names;
}

bool RecordingSettingsStore::Apply(std::string_view key, const SettingsChange& change) {
  changes_.emplace_back(std::string(key), change);
  if (failWrites) return false;
  auto& group = keys_[LowerCp1251(key)];
  for (const auto& [name, value] : change.values) group[name] = value;
  for (const std::string& name : change.removals) group.erase(name);
  return true;
}

}  // namespace folio
