/*
 * Turns a manual's title into a one-line description value and a settings key, and fills the
 * interface template's placeholders in a single pass over its text. FillImportTemplate checks for
 * a line mark at each line start before it looks for placeholders, so the placeholders of a
 * dropped line are never expanded. Whether the glossary value is empty alone decides which marked
 * lines stay.
 */
#include "import/import_template.h"

#include "core/base/strings.h"

namespace folio {
namespace {

// TemplateTitle applies this cut only after blanks are collapsed and the trailing one is dropped,
// so the length it tests is the final line's length.
constexpr std::size_t kTitleLimit = 150;
constexpr std::size_t kKeyLimit = 60;

// Any other byte, ASCII punctuation and blanks included, is a separator that ImportRegistryKey
// turns into "_".
bool IsKeyCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0xC0 ||
         c == 0xA8 || c == 0xB8;  // А-я, Ё, ё
}

}  // namespace

std::string TemplateTitle(std::string_view title) {
  std::string line;
  for (const char c : title) {
    // Every byte at or below space counts as a blank, tab, CR and LF included. A run of blanks
    // adds one space, and none at the start, so " a\t\n b " becomes "a b" once the trailing space
    // is removed.
    const bool blank = static_cast<unsigned char>(c) <= ' ';
    if (blank) {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() > kTitleLimit) line = ShortenAtWord(line, static_cast<int>(kTitleLimit));
  return line;
}

std::string ImportRegistryKey(std::string_view title) {
  std::string key;
  for (const char c : title) {
    // The limit counts kept characters and separators alike and is checked before each byte, so
    // the key never passes 60 bytes. It can end shorter once a trailing "_" is removed.
    if (key.size() >= kKeyLimit) break;
    const bool keep = IsKeyCharacter(static_cast<unsigned char>(c));
    if (keep) {
      key += c;
    } else if (!key.empty() && key.back() != '_') {
      key += '_';
    }
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  // A title with no key characters at all, such as "!!!" or "", still gives a usable key.
  if (key.empty()) key = "manual";
  return "Software\\Folio\\Imported\\" + key;
}

std::string FillImportTemplate(std::string_view text, const ImportTemplateValues& values) {
  const std::pair<std::string_view, const std::string*> placeholders[] = {{"%TITLE%", &values.title},
                                                                          {"%START%", &values.start},
                                                                          {"%PAGES%", &values.pages},
                                                                          {"%REG%", &values.reg},
                                                                          {"%GLOSSARY%", &values.glossary}};
  constexpr std::string_view kIfIndex = "%IF_INDEX%";
  constexpr std::string_view kIfNoIndex = "%IF_NO_INDEX%";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // A line kept only with (or only without) a keyword index.
    if (i == 0 || text[i - 1] == '\n') {
      const bool ifIndex = text.substr(i).starts_with(kIfIndex);
      const bool ifNoIndex = text.substr(i).starts_with(kIfNoIndex);
      if (ifIndex || ifNoIndex) {
        // The test is true exactly when the line stays: %IF_INDEX% with a glossary, or
        // %IF_NO_INDEX% without one. Then only the mark is skipped and the rest of the line is
        // filled normally. Otherwise the whole line is skipped, its newline included.
        if (ifIndex == !values.glossary.empty()) {
          i += (ifIndex ? kIfIndex : kIfNoIndex).size();
        } else {
          const std::size_t end = text.find('\n', i);
          i = end == std::string_view::npos ? text.size() : end + 1;
          continue;
        }
      }
    }
    bool replaced = false;
    if (text[i] == '%') {
      for (const auto& [name, value] : placeholders) {
        if (text.substr(i, name.size()) == name) {
          out += *value;
          i += name.size();
          replaced = true;
          break;
        }
      }
    }
    // A "%" that begins no known placeholder is copied as is, so "100%" passes through unchanged.
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace folio
