// Reads arbitrary bytes as a description file and asks every question the
// engine asks of it: the section list, each section's keys in order and every
// value, by the listed names and by case-folded ones.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cp1251.h"
#include "core/files/ini_file.h"

namespace {

// Characters a name list takes in the list buffer, closing zero included.
std::size_t BufferUse(const std::vector<std::string>& names) {
  std::size_t used = 1;
  for (const std::string& name : names) used += name.size() + 1;
  return used;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const folio::IniFile ini = folio::IniFile::Parse(bytes);
  constexpr std::size_t kBuffer = folio::IniFile::kNameListBufferSize;

  const std::vector<std::string>& sections = ini.SectionNames();
  const std::size_t sectionUse = BufferUse(sections);
  if (sectionUse > kBuffer) __builtin_trap();
  for (const std::string& section : sections) {
    // Only a list that filled the buffer may end with a cut name that no section has.
    if (sectionUse < kBuffer && !ini.HasSection(folio::UpperCp1251(section))) __builtin_trap();
    const std::vector<std::string> keys = ini.KeyNames(folio::UpperCp1251(section));
    const std::size_t keyUse = BufferUse(keys);
    if (keyUse > kBuffer) __builtin_trap();
    for (const std::string& key : keys) {
      const std::string value = ini.ReadString(section, key, "default");
      if (value.size() > folio::IniFile::kMaxValueLength) __builtin_trap();
      if (keyUse < kBuffer && !ini.HasKey(section, folio::LowerCp1251(key))) __builtin_trap();
    }
    (void)ini.ReadString(section, "type");
    (void)ini.ReadString(section, "master", "none");
  }
  // Every listed section read on its own, as the engine reads them.
  for (std::size_t i = 0; i <= sections.size(); ++i) {
    for (const std::string& key : ini.KeyNamesAt(i)) {
      if (ini.ReadStringAt(i, key, "default").size() > folio::IniFile::kMaxValueLength) __builtin_trap();
      if (!ini.HasKeyAt(i, key) && BufferUse(ini.KeyNamesAt(i)) < kBuffer) __builtin_trap();
    }
  }

  // Names taken from the input itself, including ones no section has.
  const std::string_view probe = bytes.substr(0, 32);
  (void)ini.KeyNames(probe);
  (void)ini.HasKey(probe, probe);
  (void)ini.ReadString(probe, bytes.substr(bytes.size() / 2, 16));
  return 0;
}
