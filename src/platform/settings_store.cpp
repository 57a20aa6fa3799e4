#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>

#include "core/base/cp1251.h"
#include "core/base/message_sink.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// Settings files hold a few hundred bytes; one this large was not written here.
constexpr qint64 kMaxSettingsFileBytes = 1 << 20;
// How long an Update waits for another one on the same key.
constexpr int kUpdateLockWaitMs = 10000;

// "Файл настроек повреждён и не прочитан: "
const std::string kDamagedFile =
    "\xD4\xE0\xE9\xEB \xED\xE0\xF1\xF2\xF0\xEE\xE5\xEA \xEF\xEE\xE2\xF0\xE5\xE6\xE4\xB8\xED \xE8 "
    "\xED\xE5 \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xED: ";
// "Значения по умолчанию; при следующей записи файл будет заменён, прежний сохранён как "
const std::string kDamagedDefaults =
    "\xC7\xED\xE0\xF7\xE5\xED\xE8\xFF \xEF\xEE \xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE; \xEF\xF0\xE8 "
    "\xF1\xEB\xE5\xE4\xF3\xFE\xF9\xE5\xE9 \xE7\xE0\xEF\xE8\xF1\xE8 \xF4\xE0\xE9\xEB \xE1\xF3\xE4\xE5\xF2 "
    "\xE7\xE0\xEC\xE5\xED\xB8\xED, \xEF\xF0\xE5\xE6\xED\xE8\xE9 \xF1\xEE\xF5\xF0\xE0\xED\xB8\xED "
    "\xEA\xE0\xEA ";
const std::string kTooLarge = "\xE1\xEE\xEB\xFC\xF8\xE5 1 \xCC\xC1";          // "больше 1 МБ"
const std::string kUnreadable = "\xED\xE5 \xF7\xE8\xF2\xE0\xE5\xF2\xF1\xFF";  // "не читается"
const std::string kNotText = "\xED\xE5 \xF2\xE5\xEA\xF1\xF2";                 // "не текст"
// "не в формате файла настроек"
const std::string kNotIni =
    "\xED\xE5 \xE2 \xF4\xEE\xF0\xEC\xE0\xF2\xE5 \xF4\xE0\xE9\xEB\xE0 \xED\xE0\xF1\xF2\xF0\xEE\xE5\xEA";

// What is wrong with the settings file at `path` (Windows-1251), or nothing when
// it is not there or can be read.
std::optional<std::string> DamageOf(const QString& path) {
  QFile file(path);
  if (!file.exists()) return std::nullopt;
  if (file.size() > kMaxSettingsFileBytes) return kTooLarge;
  if (!file.open(QIODevice::ReadOnly)) return kUnreadable;
  const QByteArray bytes = file.readAll();
  // QSettings writes UTF-8 text: control bytes or broken UTF-8 were not written by it.
  const bool control = std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
  });
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (control || utf8.hasError()) return kNotText;
  QSettings settings(path, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) return kNotIni;
  return std::nullopt;
}

}  // namespace

bool SettingsStore::Update(std::string_view key, const Planner& plan) {
  std::map<std::string, std::string> stored;
  for (const std::string& name : Names(key)) {
    if (std::optional<std::string> value = Read(key, name)) stored.emplace(name, std::move(*value));
  }
  return Apply(key, plan(stored));
}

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

bool QtSettingsStore::Readable(const std::string& path) {
  const std::optional<std::string> damage = DamageOf(QString::fromStdString(path));
  if (!damage) return true;
  if (damageSink_ != nullptr && reported_.insert(path).second) {
    const std::string shown = Utf8ToCp1251(path);
    damageSink_->ShowMessage(MessageKind::Error, kDamagedFile + shown + " (" + *damage + ").\r\n" +
                                                     kDamagedDefaults + shown + ".damaged");
  }
  return false;
}

std::optional<std::string> QtSettingsStore::Read(std::string_view key, std::string_view name) {
  const QString path = QString::fromStdString(Location(key));
  if (!QFileInfo::exists(path) || !Readable(Location(key))) return std::nullopt;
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
  if (!QFileInfo::exists(path) || !Readable(Location(key))) return names;
  QSettings settings(path, QSettings::IniFormat);
  for (const QString& name : settings.allKeys()) names.push_back(FromQString(name));
  std::sort(names.begin(), names.end());
  return names;
}

bool QtSettingsStore::Apply(std::string_view key, const SettingsChange& change) {
  const QString path = QString::fromStdString(Location(key));
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  // A damaged file is kept aside, for whoever wants to look, and a new one begun.
  if (QFileInfo::exists(path) && !Readable(Location(key))) {
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    if (!QFile::rename(path, aside)) return false;
  }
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

bool QtSettingsStore::Update(std::string_view key, const Planner& plan) {
  const QString path = QString::fromStdString(Location(key));
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  // Not QSettings' own "<file>.lock", which it takes while it syncs inside this one.
  QLockFile lock(path + QStringLiteral(".update-lock"));
  if (!lock.tryLock(kUpdateLockWaitMs)) return false;
  return SettingsStore::Update(key, plan);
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
