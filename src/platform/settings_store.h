#pragma once
// The settings store: small string values that outlive the program (window
// positions, favourites), grouped under keys. A key is a manual's "reg_dat" path
// (Windows-1251, "\" between its parts); value names and values are
// Windows-1251 text.
//
// QtSettingsStore keeps one INI file per key under a folder (by default the
// user's configuration folder, "~/.config/folio"): the key's parts become
// folders and its last part the file name, "Software\Maker\Manual" giving
// "Software/Maker/Manual.ini". Parts that are empty, "." or ".." are left out.
// A change is written at once and atomically: the new file is written beside the
// old one, flushed to the disk and renamed over it, so a program killed at any
// moment leaves either the old values or the new ones.
//
// A file that cannot be a settings file (over 1 MB, not UTF-8 text, not in the
// INI format) is read as no values at all, and said once per run in one message;
// the next change moves it aside to "<file>.damaged" and starts a new file.
// Update reads the values and writes the change made from them under a lock file
// beside the settings file ("<file>.update-lock"), so that two viewers saving the
// same key at once each see what the other saved (favourites lose none).
//
// RecordingSettingsStore keeps the values in memory, for tests and tools.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace folio {

class MessageSink;

struct SettingsChange {
  std::vector<std::pair<std::string, std::string>> values;  // name, value: written
  std::vector<std::string> removals;                        // names removed
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // A value under a key; nothing when the key or the value is missing.
  virtual std::optional<std::string> Read(std::string_view key, std::string_view name) = 0;
  // Every value name under a key, sorted.
  virtual std::vector<std::string> Names(std::string_view key) = 0;
  // Writes and removes values under a key, all at once. False when the store
  // could not be written (the old values then stay).
  virtual bool Apply(std::string_view key, const SettingsChange& change) = 0;
  // Where a key's values are kept, for people (a file path; "" for a store in memory).
  virtual std::string Location(std::string_view key) = 0;

  // Reads every value under a key, makes the change from them and applies it, with
  // no other Update of the same key in between (in this process or, for a store
  // on disk, another).
  using Planner = std::function<SettingsChange(const std::map<std::string, std::string>& stored)>;
  virtual bool Update(std::string_view key, const Planner& plan);

  bool Write(std::string_view key, std::string_view name, std::string_view value) {
    return Apply(key, {{{std::string(name), std::string(value)}}, {}});
  }
};

class QtSettingsStore final : public SettingsStore {
 public:
  // `folder` is a native path; empty: the user's configuration folder.
  explicit QtSettingsStore(std::string folder = {});

  std::optional<std::string> Read(std::string_view key, std::string_view name) override;
  std::vector<std::string> Names(std::string_view key) override;
  bool Apply(std::string_view key, const SettingsChange& change) override;
  std::string Location(std::string_view key) override;
  bool Update(std::string_view key, const Planner& plan) override;

  const std::string& Folder() const { return folder_; }
  // Where a damaged settings file is said (once per file); nullptr: nowhere.
  void ReportDamageTo(MessageSink* sink) { damageSink_ = sink; }

 private:
  // False (and said once) when the file at `path` is there but cannot be read as
  // a settings file.
  bool Readable(const std::string& path);
  std::string folder_;
  MessageSink* damageSink_ = nullptr;
  std::set<std::string> reported_;
};

class RecordingSettingsStore final : public SettingsStore {
 public:
  std::optional<std::string> Read(std::string_view key, std::string_view name) override;
  std::vector<std::string> Names(std::string_view key) override;
  bool Apply(std::string_view key, const SettingsChange& change) override;
  std::string Location(std::string_view /*key*/) override { return {}; }

  // Keys and their values as they stand; every change in the order it came.
  const std::map<std::string, std::map<std::string, std::string>>& Keys() const { return keys_; }
  const std::vector<std::pair<std::string, SettingsChange>>& Changes() const { return changes_; }
  // Makes Apply fail (a store that cannot be written).
  bool failWrites = false;

 private:
  std::map<std::string, std::map<std::string, std::string>> keys_;
  std::vector<std::pair<std::string, SettingsChange>> changes_;
};

// The file a key's values go to under `folder` (native, UTF-8): see QtSettingsStore.
std::string SettingsFilePath(std::string_view folder, std::string_view key);

}  // namespace folio
