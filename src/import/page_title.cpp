#include "import/page_title.h"

#include <array>
#include <optional>

#include "core/base/cp1251.h"
#include "core/html/html_entities.h"
#include "import/ascii_text.h"

namespace folio {
namespace {

struct NamedCharacter {
  std::string_view name;
  char32_t codePoint;
};

// References beyond the Latin-1 names of the project's entity table that
// documentation titles use.
constexpr std::array<NamedCharacter, 24> kTypographic = {{
    {"apos", 0x27},     {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"dagger", 0x2020},
    {"Dagger", 0x2021}, {"bull", 0x2022},  {"hellip", 0x2026}, {"permil", 0x2030}, {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"euro", 0x20AC},  {"trade", 0x2122},  {"ensp", 0x2002},   {"emsp", 0x2003},
    {"thinsp", 0x2009}, {"rarr", 0x2192},  {"larr", 0x2190},   {"minus", 0x2212},
}};

// Latin letters with accents, and the few without a decomposition (ø, ł, ß, æ),
// from U+00C0 to U+017F, written with their plain letters: Windows-1251 has
// none of them, and "Podrecznik" reads better in a title than "Podr?cznik".
constexpr std::string_view kLatinPlainLetters[] = {
    "A", "A", "A",  "A",  "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // U+00C0
    "D", "N", "O",  "O",  "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",  // U+00D0
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
    "A", "a", "A",  "a",  "A", "a", "C",  "c", "C", "c", "C", "c", "C", "c", "D",  "d",   // U+0100
    "D", "d", "E",  "e",  "E", "e", "E",  "e", "E", "e", "E", "e", "G", "g", "G",  "g",   // U+0110
    "G", "g", "G",  "g",  "H", "h", "H",  "h", "I", "i", "I", "i", "I", "i", "I",  "i",   // U+0120
    "I", "i", "IJ", "ij", "J", "j", "K",  "k", "k", "L", "l", "L", "l", "L", "l",  "L",   // U+0130
    "l", "L", "l",  "N",  "n", "N", "n",  "N", "n", "n", "N", "n", "O", "o", "O",  "o",   // U+0140
    "O", "o", "OE", "oe", "R", "r", "R",  "r", "R", "r", "S", "s", "S", "s", "S",  "s",   // U+0150
    "S", "s", "T",  "t",  "T", "t", "T",  "t", "U", "u", "U", "u", "U", "u", "U",  "u",   // U+0160
    "U", "u", "U",  "u",  "W", "w", "Y",  "y", "Y", "Z", "z", "Z", "z", "Z", "z",  "s",   // U+0170
};
static_assert(std::size(kLatinPlainLetters) == 0x180 - 0xC0);

// Plain stand-ins for characters the code page lacks that titles often hold,
// so a caption reads "a -> b" rather than "a ? b".
std::string_view StandIn(char32_t cp) {
  switch (cp) {
    case 0x2192:
      return "->";
    case 0x2190:
      return "<-";
    case 0x2194:
      return "<->";
    case 0x21D2:
      return "=>";
    case 0x2264:
      return "<=";
    case 0x2265:
      return ">=";
    case 0x2260:
      return "!=";
    case 0x00D7:
      return "x";
    case 0x2212:
      return "-";
    case 0x2032:
      return "'";
    case 0x2033:
      return "\"";
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x200A:
    case 0x202F:
      return " ";
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0xFEFF:
      return "";
    default:
      if (cp >= 0xC0 && cp < 0x180) return kLatinPlainLetters[cp - 0xC0];
      return "?";
  }
}

std::optional<char32_t> NamedCodePoint(std::string_view name) {
  if (const std::optional<unsigned char> code = FindEntity(name))
    return char32_t{*code};  // Latin-1: code = code point
  for (const NamedCharacter& named : kTypographic) {
    if (named.name == name) return named.codePoint;
  }
  return std::nullopt;
}

std::optional<char32_t> NumericCodePoint(std::string_view digits) {
  int base = 10;
  if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  char32_t value = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
  }
  return value;
}

// Lower-cases ASCII letters only (tag names), leaving every other byte.
bool IsTagEnd(char c) {
  return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '/';
}

// The page with comments, scripts and style sheets blanked out (same length,
// so positions stay), lower-cased in ASCII.
std::string SearchablePage(std::string_view page) {
  std::string lower = AsciiLower(page);
  const auto blank = [&lower](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < lower.size(); ++i) lower[i] = ' ';
  };
  std::size_t at = 0;
  while (at < lower.size()) {
    const std::size_t open = lower.find('<', at);
    if (open == std::string::npos) break;
    if (lower.compare(open, 4, "<!--") == 0) {
      const std::size_t close = lower.find("-->", open + 4);
      const std::size_t end = close == std::string::npos ? lower.size() : close + 3;
      blank(open, end);
      at = end;
      continue;
    }
    bool skipped = false;
    for (const std::string_view element : {std::string_view("script"), std::string_view("style")}) {
      if (lower.compare(open + 1, element.size(), element) == 0 && open + 1 + element.size() < lower.size() &&
          IsTagEnd(lower[open + 1 + element.size()])) {
        const std::string closing = "</" + std::string(element);
        const std::size_t close = lower.find(closing, open + 1);
        const std::size_t end = close == std::string::npos ? lower.size() : close;
        blank(open, end);
        at = end + 1;
        skipped = true;
        break;
      }
    }
    if (!skipped) at = open + 1;
  }
  return lower;
}

// The text between the first element named `name` and its closing tag, from
// the blanked page `lower` but taken from `page`; nullopt when there is none.
std::optional<std::string_view> ElementText(std::string_view page, const std::string& lower,
                                            std::string_view name, std::size_t& position) {
  const std::string open = "<" + std::string(name);
  for (std::size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + 1)) {
    const std::size_t next = at + open.size();
    if (next >= lower.size() || !IsTagEnd(lower[next])) continue;
    const std::size_t start = lower.find('>', next);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t close = lower.find("</" + std::string(name), start + 1);
    const std::size_t end = close == std::string::npos ? lower.size() : close;
    position = at;
    return page.substr(start + 1, end - start - 1);
  }
  return std::nullopt;
}

}  // namespace

std::string DecodeTextReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    const std::size_t semicolon = text.find(';', i + 1);
    if (semicolon == std::string_view::npos || semicolon - i > 12) {
      out += text[i++];
      continue;
    }
    const std::string_view body = text.substr(i + 1, semicolon - i - 1);
    const std::optional<char32_t> cp =
        !body.empty() && body[0] == '#' ? NumericCodePoint(body.substr(1)) : NamedCodePoint(body);
    if (!cp) {
      out += text[i++];
      continue;
    }
    char byte = 0;
    if (UnicodeToCp1251(*cp, byte) && *cp != 0) {
      out += byte;
    } else {
      out += StandIn(*cp);
    }
    i = semicolon + 1;
  }
  return out;
}

std::string PlainTitleText(std::string_view html) {
  std::string text;
  text.reserve(html.size());
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      text += html[i++];
      continue;
    }
    const std::size_t close = html.find('>', i);
    const std::string tag =
        AsciiLower(html.substr(i + 1, close == std::string_view::npos ? 3 : close - i - 1));
    // A line break between two words separates them; other tags (<b>W</b>ord) join.
    if (tag.starts_with("br") && (tag.size() == 2 || IsTagEnd(tag[2]))) text += ' ';
    if (close == std::string_view::npos) break;
    i = close + 1;
  }
  const std::string decoded = DecodeTextReferences(text);
  std::string out;
  out.reserve(decoded.size());
  for (const char c : decoded) {
    const bool blank = static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 0xA0;
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

namespace {

std::string EscapedText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// The page with the text of its <title> element replaced by `make(plain
// text)`, escaped; unchanged when there is no such element or make declines.
template <typename Make>
std::string RewriteTitle(std::string_view page, Make make) {
  const std::string lower = SearchablePage(page);
  std::size_t position = 0;
  const std::optional<std::string_view> title = ElementText(page, lower, "title", position);
  if (!title) return std::string(page);
  const std::optional<std::string> text = make(*title);
  if (!text) return std::string(page);
  const std::size_t begin = static_cast<std::size_t>(title->data() - page.data());
  std::string out(page.substr(0, begin));
  out += EscapedText(*text);
  out.append(page.substr(begin + title->size()));
  return out;
}

}  // namespace

std::string TitleWithStandIns(std::string_view page) {
  return RewriteTitle(page, [](std::string_view title) -> std::optional<std::string> {
    if (title.find("&#") == std::string_view::npos) return std::nullopt;
    return PlainTitleText(title);
  });
}

std::string TitleWithoutEnding(std::string_view page, std::string_view ending) {
  return RewriteTitle(page, [ending](std::string_view title) -> std::optional<std::string> {
    const std::string text = PlainTitleText(title);
    if (ending.empty() || text.size() <= ending.size() || !text.ends_with(ending)) return std::nullopt;
    return text.substr(0, text.size() - ending.size());
  });
}

std::string PageTitle(std::string_view page) {
  const std::string lower = SearchablePage(page);
  std::size_t position = 0;
  if (const std::optional<std::string_view> title = ElementText(page, lower, "title", position)) {
    std::string text = PlainTitleText(*title);
    if (!text.empty()) return text;
  }
  // The first heading of any level, by its place in the page.
  std::optional<std::string_view> first;
  std::size_t firstAt = std::string::npos;
  for (const std::string_view heading : {"h1", "h2", "h3", "h4", "h5", "h6"}) {
    std::size_t at = 0;
    const std::optional<std::string_view> text = ElementText(page, lower, heading, at);
    if (text && at < firstAt && !PlainTitleText(*text).empty()) {
      first = text;
      firstAt = at;
    }
  }
  return first ? PlainTitleText(*first) : std::string{};
}

}  // namespace folio
