#pragma once
// BuildReport: what a screen's build tells the manual checker as it goes: where
// it stands (the listed section being built and the key being applied) and every
// key of a section that the object made from it did not take.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folio {

class BuildReport {
 public:
  // The listed section being built and the key being applied ("" between keys);
  // the form section and its "action" key while the start action runs. No
  // section outside the build.
  struct Place {
    std::optional<std::size_t> section;
    std::string key;
  };
  using KeyNotTakenListener = std::function<void(std::size_t section, const std::string& key)>;

  const Place& CurrentPlace() const { return place_; }
  void SetPlace(std::optional<std::size_t> section, std::string key) { place_ = {section, std::move(key)}; }
  void SetKey(std::string key) { place_.key = std::move(key); }
  void Clear() { place_ = {}; }

  // Hears of each key the build ignored (a misspelt key, a key of another kind),
  // with the position of its section among the listed ones and its name as
  // written. Sections of the types "hot_key" and "none", and sections that make
  // nothing, report no keys.
  void SetKeyNotTakenListener(KeyNotTakenListener listener) { keyNotTaken_ = std::move(listener); }
  // Tells the listener of every key of the section whose `taken` flag is false.
  void ReportKeysNotTaken(std::size_t section, const std::vector<std::string>& keys,
                          const std::vector<bool>& taken) const {
    if (!keyNotTaken_) return;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!taken[i]) keyNotTaken_(section, keys[i]);
    }
  }

 private:
  Place place_;
  KeyNotTakenListener keyNotTaken_;
};

}  // namespace folio
