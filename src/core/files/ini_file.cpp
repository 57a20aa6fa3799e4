/*
 * Parses INI text into ordered section occurrences, each holding its keys in file order, with
 * lower-cased first-name maps for lookups that ignore case. Lookups by name reach the first
 * section or key of a name. A section with a later duplicate name is reached only by its position
 * in the listed names. Section and key name lists are cut as a fixed buffer would cut them, and
 * line numbers start at 1, so 0 can mean "not found".
 */
#include "core/files/ini_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/base/cp1251.h"
#include "core/base/text_lines.h"

namespace folio {
namespace {

// Skipped only at the very start of the bytes.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Requested names lose the spaces around them, but not tabs.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A value wholly enclosed in a pair of the same quote loses that pair.
std::string_view StripQuotes(std::string_view value) {
  // "'a b'" gives a b, "\"a'" stays as it is, and a lone quote (size 1) stays too.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The names a caller gets when the list is copied into a buffer of bufferSize
// characters, each name followed by a zero and the list by a second zero. The
// first name that does not fit is cut to what fits before the two closing
// zeros, and the names after it are lost.
std::vector<std::string> FitNameList(const std::vector<std::string_view>& names, std::size_t bufferSize) {
  std::vector<std::string> fitted;
  std::size_t used = 0;  // characters taken so far, each name with its zero
  for (const std::string_view name : names) {
    // The 2 reserves the name's zero and the list's closing zero. `used` counts only the name's
    // zero, since the closing zero is shared. Buffer 10 with "abc" then "defgh": "abc" fits (used
    // 4), and "defgh" needs 11, so it is cut to 10-4-2 = 4, giving "defg".
    if (used + name.size() + 2 <= bufferSize) {
      fitted.emplace_back(name);
      used += name.size() + 1;
      continue;
    }
    // At used+2 == bufferSize only an empty name would fit, so nothing is added.
    if (used + 2 < bufferSize) fitted.emplace_back(name.substr(0, bufferSize - used - 2));
    break;
  }
  return fitted;
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile ini;
  std::string_view text = bytes;
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());

  std::vector<std::string_view> listed;
  std::vector<std::size_t> listedOccurrences;
  // Where keys go: nothing before the first section.
  bool inSection = false;
  std::size_t pos = 0;
  std::size_t lineNumber = 0;
  while (pos < text.size()) {
    // Lines are trimmed before anything else, so indented sections and comments are still
    // recognised.
    const std::string_view line = TrimBlanks(NextLine(text, pos));
    ++lineNumber;
    if (line.empty() || line.front() == ';') continue;

    if (line.front() == '[') {
      // The name ends at the first ']' or at the line's end; text after ']' is ignored, e.g. "[
      // Main ] x" gives Main.
      std::string_view name = line.substr(1);
      name = TrimBlanks(name.substr(0, name.find(']')));
      // try_emplace keeps the first section of a name for lookups; the index is taken before
      // emplace_back, so it is the new section's position.
      ini.firstByName_.try_emplace(LowerCp1251(name), ini.occurrences_.size());
      // "[]" still opens a section that takes keys and is found by an empty name, but it is not
      // listed.
      if (!name.empty()) {
        listed.push_back(name);
        listedOccurrences.push_back(ini.occurrences_.size());
      }
      ini.occurrences_.emplace_back();
      ini.occurrences_.back().line = lineNumber;
      inSection = true;
      continue;
    }

    const std::size_t equals = line.find('=');
    // Lines without '=' and keys before any section are dropped.
    if (equals == std::string_view::npos || !inSection) continue;
    Section* current = &ini.occurrences_.back();
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    if (name.empty()) continue;
    // Quotes are stripped after trimming, so inner spaces of " \"a b\" " stay, and the length cut
    // comes last.
    const std::string_view value =
        StripQuotes(TrimBlanks(line.substr(equals + 1))).substr(0, kMaxValueLength);
    // For a repeated key the first value answers lookups; every key is still kept for names and
    // lines.
    current->firstByName.try_emplace(LowerCp1251(name), current->keys.size());
    current->keys.push_back(Key{std::string(name), std::string(value), lineNumber});
  }

  ini.listedSections_ = FitNameList(listed, kNameListBufferSize);
  // Cut to the fitted count so that index i in both vectors names the same section, including a
  // name that was cut short.
  listedOccurrences.resize(ini.listedSections_.size());
  ini.listedOccurrences_ = std::move(listedOccurrences);
  return ini;
}

std::optional<IniFile> IniFile::Load(const std::string& nativePath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(nativePath, error)) return std::nullopt;
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // bad() tells a failed read apart from reaching the end.
  if (in.bad()) return std::nullopt;
  return Parse(bytes);
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  // Requests lose only spaces, while stored names lost tabs too.
  const auto it = firstByName_.find(LowerCp1251(TrimSpaces(name)));
  return it == firstByName_.end() ? nullptr : &occurrences_[it->second];
}

const IniFile::Section* IniFile::ListedSection(std::size_t listed) const {
  // An index past the list gives null, which the callers below turn into a default, an empty list
  // or 0.
  return listed < listedOccurrences_.size() ? &occurrences_[listedOccurrences_[listed]] : nullptr;
}

const IniFile::Key* IniFile::FindKeyIn(const Section& section, std::string_view key) {
  const auto it = section.firstByName.find(LowerCp1251(TrimSpaces(key)));
  return it == section.firstByName.end() ? nullptr : &section.keys[it->second];
}

const IniFile::Key* IniFile::FindKey(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  return found == nullptr ? nullptr : FindKeyIn(*found, key);
}

std::vector<std::string> IniFile::KeyNamesOf(const Section& section) {
  std::vector<std::string_view> names;
  names.reserve(section.keys.size());
  for (const Key& key : section.keys) names.push_back(key.name);
  // Key names are fitted to the same buffer size, so a long section loses its later names.
  return FitNameList(names, kNameListBufferSize);
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  const Section* found = FindSection(section);
  return found == nullptr ? std::vector<std::string>{} : KeyNamesOf(*found);
}

std::vector<std::string> IniFile::KeyNamesAt(std::size_t listed) const {
  const Section* found = ListedSection(listed);
  return found == nullptr ? std::vector<std::string>{} : KeyNamesOf(*found);
}

std::string IniFile::ReadStringAt(std::size_t listed, std::string_view key,
                                  std::string_view defaultValue) const {
  const Section* found = ListedSection(listed);
  const Key* value = found == nullptr ? nullptr : FindKeyIn(*found, key);
  return value == nullptr ? std::string(defaultValue) : value->value;
}

bool IniFile::HasKeyAt(std::size_t listed, std::string_view key) const {
  const Section* found = ListedSection(listed);
  return found != nullptr && FindKeyIn(*found, key) != nullptr;
}

std::size_t IniFile::SectionLineAt(std::size_t listed) const {
  const Section* found = ListedSection(listed);
  return found == nullptr ? 0 : found->line;
}

std::size_t IniFile::KeyLineAt(std::size_t listed, std::string_view key) const {
  const Section* found = ListedSection(listed);
  const Key* value = found == nullptr ? nullptr : FindKeyIn(*found, key);
  return value == nullptr ? 0 : value->line;
}

std::vector<std::size_t> IniFile::KeyLinesAt(std::size_t listed) const {
  const Section* found = ListedSection(listed);
  if (found == nullptr) return {};
  std::vector<std::size_t> lines;
  // Counted from the fitted names, so the lines match KeyNamesAt one for one.
  const std::size_t count = KeyNamesOf(*found).size();
  for (std::size_t i = 0; i < count; ++i) lines.push_back(found->keys[i].line);
  return lines;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const Key* found = FindKey(section, key);
  return found == nullptr ? std::string(defaultValue) : found->value;
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  return FindKey(section, key) != nullptr;
}

}  // namespace folio
