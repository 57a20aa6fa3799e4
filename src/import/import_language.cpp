/*
 * Finds which language a page uses, and it can also put a template's texts into another language.
 * PageLanguage first tries DeclaredLanguage. DeclaredLanguage reads each lang, xml:lang or
 * Content-Language value with ValueAt and cuts it to a primary subtag. If nothing is declared,
 * PageLanguage counts the Latin and Cyrillic letters in the page. LanguageVote adds up the pages'
 * answers. TranslateTemplate swaps whole values by using a table split at tabs.
 */
#include "import/import_language.h"

#include <map>

#include "core/base/cp1251.h"

namespace folio {
namespace {

bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Windows-1251 Cyrillic letters: А-я, Ё, ё.
bool IsCyrillicLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

// The primary subtag of a language code ("en-US" -> "en"), lower-cased; "" when it is none.
std::string PrimarySubtag(std::string_view code) {
  // Reads up to the first "-" or "_". Any other non-letter rejects the code, so "pt_BR" gives "pt"
  // and "1ru" gives "". Only two or three letters make a subtag.
  std::string out;
  for (const char c : code) {
    if (c == '-' || c == '_') break;
    if (!IsLatinLetter(static_cast<unsigned char>(c))) return {};
    out += static_cast<char>(c | 0x20);
  }
  return out.size() >= 2 && out.size() <= 3 ? out : std::string{};
}

// The quoted (or bare) value that starts at `at`.
std::string_view ValueAt(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  // A quote with no closing quote gives "". A bare value ends at a blank, a line break or ">", so
  // lang=ru> gives "ru".
  if (at >= text.size()) return {};
  const char quote = text[at];
  if (quote == '"' || quote == '\'') {
    const std::size_t end = text.find(quote, at + 1);
    return end == std::string_view::npos ? std::string_view{} : text.substr(at + 1, end - at - 1);
  }
  const std::size_t end = text.find_first_of(" \t\r\n>", at);
  return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// The language a page declares; "" when none.
std::string DeclaredLanguage(std::string_view page) {
  // Only the first 8192 bytes are searched. The match runs case-insensitively, but the value is
  // read from `page` and then lower-cased by PrimarySubtag.
  const std::string lower = LowerCp1251(page.substr(0, 8192));
  for (std::size_t at = lower.find("lang"); at != std::string::npos; at = lower.find("lang", at + 4)) {
    // The character before "lang" must be a blank, tab, newline or ":" (as in "xml:lang"), so
    // "hreflang" is skipped. " language=" fails the "=" test that follows.
    const bool attribute = at > 0 && (lower[at - 1] == ' ' || lower[at - 1] == ':' || lower[at - 1] == '\t' ||
                                      lower[at - 1] == '\n');
    std::size_t equals = at + 4;
    while (equals < lower.size() && lower[equals] == ' ') ++equals;
    if (attribute && equals < lower.size() && lower[equals] == '=') {
      // A value that gives no subtag, such as lang="", does not end the search.
      if (std::string code = PrimarySubtag(ValueAt(page, equals + 1)); !code.empty()) return code;
    }
    // <meta http-equiv="Content-Language" content="ru">
    if (at >= 8 && lower.compare(at - 8, 8, "content-") == 0) {
      // Only the tag's own content= counts: a "content" that comes after the tag's ">" belongs to
      // a later tag.
      const std::size_t tagEnd = lower.find('>', at);
      const std::size_t content = lower.find("content", at + 4);
      if (content != std::string::npos && content < tagEnd) {
        std::size_t equals2 = content + 7;
        while (equals2 < lower.size() && lower[equals2] == ' ') ++equals2;
        if (equals2 < lower.size() && lower[equals2] == '=') {
          if (std::string code = PrimarySubtag(ValueAt(page, equals2 + 1)); !code.empty()) return code;
        }
      }
    }
  }
  return {};
}

}  // namespace

std::string PageLanguage(std::string_view page) {
  if (std::string declared = DeclaredLanguage(page); !declared.empty()) return declared;
  std::size_t latin = 0;
  std::size_t cyrillic = 0;
  // Letters between "<" and ">" are skipped, so tag and attribute names don't count as English.
  // Unlike the declaration search, this covers the whole page.
  bool inTag = false;
  for (const char c : page) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '<') inTag = true;
    if (byte == '>') inTag = false;
    if (inTag) continue;
    latin += IsLatinLetter(byte) ? 1u : 0u;
    cyrillic += IsCyrillicLetter(byte) ? 1u : 0u;
  }
  // For example, 100 Latin and 50 Cyrillic letters give 150 >= 150, so the result is "ru". With
  // 101 Latin letters the result is "en".
  if (cyrillic > 0 && cyrillic * 3 >= latin + cyrillic) return "ru";
  return latin > 0 ? "en" : "";
}

void LanguageVote::Add(std::string_view language) {
  // Pages that give "" don't vote. Every code except "ru" counts as other.
  if (language.empty()) return;
  (language == "ru" ? russian_ : other_) += 1;
}

std::string LanguageVote::Winner() const { return russian_ >= other_ ? "ru" : "en"; }

std::string TranslateTemplate(std::string_view text, std::string_view table) {
  // A line with no tab, or with a tab first, is ignored. For duplicate keys, emplace keeps the
  // first one.
  std::map<std::string_view, std::string_view> translations;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos && tab > 0)
      translations.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Each line's ending (CR LF, LF, or none on the last line) is split off and written back
    // unchanged.
    std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(line.size());
    std::string_view ending;
    for (const std::string_view candidate : {"\r\n", "\n"}) {
      if (line.ends_with(candidate)) {
        ending = candidate;
        line.remove_suffix(candidate.size());
        break;
      }
    }
    // The whole value after the first "=" must match a key exactly, so with "Справка\tHelp" the
    // line "Title=Справка" becomes "Title=Help". Lines starting with ";" are copied unchanged.
    const std::size_t equals = line.find('=');
    const auto found =
        equals == std::string_view::npos ? translations.end() : translations.find(line.substr(equals + 1));
    if (found != translations.end() && !line.starts_with(';')) {
      out.append(line.substr(0, equals + 1));
      out.append(found->second);
    } else {
      out.append(line);
    }
    out.append(ending);
  }
  return out;
}

}  // namespace folio
