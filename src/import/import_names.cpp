/*
 * Checks and repairs the names of a manual's files, and it also orders names. A name passes only
 * if it is valid UTF-8, every character has a Windows-1251 byte, and it contains none of the
 * characters IsForbiddenAscii lists. ManualSafeName replaces the failing characters with "_".
 * UniqueName numbers a name against a set of names that are already taken. NaturalLess compares
 * digit runs by their value.
 */
#include "import/import_names.h"

#include <cctype>

#include "core/base/cp1251.h"

namespace folio {
namespace {

// Refuses control characters and DEL. Also refuses characters with a meaning in the manual's
// files: ";" separates contents fields, "#" starts an anchor, and "\" and "/" separate folders.
bool IsForbiddenAscii(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case ';':
    case '#':
    case '*':
    case '%':
    case '?':
    case '\\':
    case ':':
    case '"':
    case '<':
    case '>':
    case '|':
    case '/':
      return true;
    default:
      return false;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsManualSafeName(std::string_view utf8Name) {
  if (utf8Name.empty() || utf8Name == "." || utf8Name == "..") return false;
  // Leading and trailing blanks are refused here, while ManualSafeName trims them instead.
  if (utf8Name.front() == ' ' || utf8Name.back() == ' ') return false;
  char32_t cp = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8Name.size(); i += length) {
    if (!ReadUtf8Character(utf8Name, i, cp, length)) return false;
    char byte = 0;
    if (cp < 0x80 ? IsForbiddenAscii(static_cast<unsigned char>(cp)) : !UnicodeToCp1251(cp, byte))
      return false;
  }
  return true;
}

std::string ManualSafeName(std::string_view utf8Name) {
  std::string out;
  char32_t cp = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8Name.size(); i += length) {
    char byte = 0;
    const bool read = ReadUtf8Character(utf8Name, i, cp, length);
    const bool keep =
        read && (cp < 0x80 ? !IsForbiddenAscii(static_cast<unsigned char>(cp)) : UnicodeToCp1251(cp, byte));
    if (keep) {
      out.append(utf8Name.substr(i, length));
    } else {
      // Each character that can't be read or kept becomes one "_", so "a?b.htm" becomes "a_b.htm".
      out += '_';
    }
  }
  const std::size_t first = out.find_first_not_of(' ');
  const std::size_t last = out.find_last_not_of(' ');
  out = first == std::string::npos ? std::string{} : out.substr(first, last - first + 1);
  // After trimming, an empty name, ".", or ".." becomes "_".
  if (out.empty() || out == "." || out == "..") out = "_";
  return out;
}

std::string UniqueName(std::string_view utf8Name, const std::set<std::string>& taken) {
  const std::string name(utf8Name);
  // `taken` must hold lower-cased Windows-1251 names, because that is how this compares. A free
  // name comes back unchanged.
  if (!taken.contains(LowerCp1251(Utf8ToCp1251(name)))) return name;
  const std::size_t dot = name.rfind('.');
  // A dot at position 0 does not start an extension, so ".htaccess" becomes ".htaccess_2". For
  // "page.htm" the function tries "page_2.htm", then "page_3.htm", and so on.
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : std::string{};
  for (int n = 2;; ++n) {
    std::string candidate = stem + "_" + std::to_string(n) + extension;
    if (!taken.contains(LowerCp1251(Utf8ToCp1251(candidate)))) return candidate;
  }
}

bool IsHtmlPageName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  // Only the text after the last dot counts, with case ignored. So "A.HTML" passes, but
  // "a.htm.bak" does not.
  const std::string extension = LowerCp1251(name.substr(dot));
  return extension == ".htm" || extension == ".html";
}

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // "page2" sorts before "page10" because "2" is the shorter run. Leading zeros are skipped, but
    // one digit is always kept, so "000" reads as "0".
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      // Compare the values: skip leading zeros, then the longer run is larger.
      std::size_t si = i;
      std::size_t sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int order = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
      if (order != 0) return order < 0;
      i = ei;
      j = ej;
      continue;
    }
    const auto ca = static_cast<unsigned char>(LowerCp1251(a[i]));
    const auto cb = static_cast<unsigned char>(LowerCp1251(b[j]));
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // When one name is a prefix of the other, the shorter one comes first.
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  return a < b;  // equal but for case or leading zeros: a fixed order all the same
}

bool IsGenericDocumentFolderName(std::string_view name) {
  std::string lower(name);
  // Lower-cases only ASCII letters. The whole name must match, so "docs" counts but "docs2" does
  // not.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view generic :
       {"html", "htm", "xhtml", "doc", "docs", "documentation", "help", "manual", "www", "web"}) {
    if (lower == generic) return true;
  }
  return false;
}

}  // namespace folio
