#include "core/html/html_entities.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

#include "core/base/byte_search.h"

namespace folio {
namespace {

// The 96 names of the Latin-1 set, for the codes 160 to 255 in order.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",    // 160
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",    // 168
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",  // 176
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",  // 184
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",  // 192
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",    // 200
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",   // 208
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",   // 216
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",  // 224
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",    // 232
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",  // 240
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",    // 248
};

constexpr std::size_t kKnownNames = 4 + kLatin1Names.size();

// The process-wide table: the name of every code, and the same entries sorted by
// name with the range of each first letter, so that a lookup compares only the
// few names that begin like the one sought.
struct EntityTable {
  using Entry = std::pair<std::string_view, unsigned char>;
  std::array<std::string_view, 256> byCode{};
  std::array<Entry, kKnownNames> byName{};
  // The entries whose names begin with byte b: [firstOf[b], firstOf[b + 1]).
  std::array<std::uint8_t, 257> firstOf{};

  EntityTable() {
    byCode['"'] = "quot";
    byCode['&'] = "amp";
    byCode['<'] = "lt";
    byCode['>'] = "gt";
    for (std::size_t i = 0; i < kLatin1Names.size(); ++i) byCode[160 + i] = kLatin1Names[i];

    std::size_t n = 0;
    for (std::size_t code = 0; code < byCode.size(); ++code) {
      if (!byCode[code].empty()) byName[n++] = {byCode[code], static_cast<unsigned char>(code)};
    }
    std::sort(byName.begin(), byName.end());

    std::size_t entry = 0;
    for (std::size_t b = 0; b < 256; ++b) {
      firstOf[b] = static_cast<std::uint8_t>(entry);
      while (entry < byName.size() && static_cast<unsigned char>(byName[entry].first[0]) == b) {
        ++entry;
      }
    }
    firstOf[256] = static_cast<std::uint8_t>(entry);
  }
};

// Filled on first use; read-only afterwards (and thread-safe to initialise).
const EntityTable& Table() {
  static const EntityTable table;
  return table;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A hexadecimal number of up to 32 bits; no sign, at least one digit.
std::optional<std::uint32_t> ReadHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int d = HexValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(d);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// A signed 32-bit decimal integer, returned as its two's complement bits so that
// the caller can take the low byte. An optional "+" or "-", then at least one digit.
std::optional<std::uint32_t> ReadDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  return negative ? static_cast<std::uint32_t>(0u - bits) : bits;
}

}  // namespace

std::optional<unsigned char> ResolveCharacterReference(std::string_view ref) {
  if (ref.empty()) return std::nullopt;
  if (ref.front() == '#') {
    std::optional<std::uint32_t> number;
    if (ref.size() >= 2 && (ref[1] == 'x' || ref[1] == 'X')) {
      number = ReadHex(ref.substr(2));
    } else {
      number = ReadDecimal(ref.substr(1));
    }
    if (!number) return std::nullopt;
    return static_cast<unsigned char>(*number & 0xFFu);
  }
  return FindEntity(ref);
}

std::string_view EntityName(unsigned char code) { return Table().byCode[code]; }

std::optional<unsigned char> FindEntity(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const EntityTable& table = Table();
  const auto first = static_cast<unsigned char>(name[0]);
  for (std::size_t i = table.firstOf[first]; i < table.firstOf[first + 1u]; ++i) {
    if (table.byName[i].first == name) return table.byName[i].second;
  }
  return std::nullopt;
}

void AppendDecodedEntities(std::string_view text, std::string& out) {
  constexpr auto npos = std::string_view::npos;
  std::size_t amp = FindByte(text, '&');
  out.append(text.substr(0, amp));
  // The first ";" after the current "&". It stays valid while the "&"s stay
  // before it, so a long row of "&" is not searched again for each of them.
  std::size_t semi = 0;
  while (amp != npos) {
    if (semi <= amp) semi = FindByte(text, ';', amp + 1);
    if (semi == npos) {
      out.append(text.substr(amp));
      return;
    }
    const std::size_t nextAmp = FindByte(text, '&', amp + 1);
    if (nextAmp < semi) {
      // A lone "&": it and the text after it stay as written up to the next "&".
      out.append(text.substr(amp, nextAmp - amp));
      amp = nextAmp;
      continue;
    }
    if (const auto byte = ResolveCharacterReference(text.substr(amp + 1, semi - amp - 1))) {
      out.push_back(static_cast<char>(*byte));
    } else {
      out.append(text.substr(amp, semi + 1 - amp));
    }
    amp = nextAmp;  // the next "&" after the ";" (nextAmp > semi here)
    out.append(text.substr(semi + 1, amp == npos ? npos : amp - semi - 1));
  }
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendDecodedEntities(text, out);
  return out;
}

namespace {

// Whether text at `at` begins a character reference: "&name;", "&#digits;" or "&#xhex;".
bool StartsReference(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  if (i < text.size() && text[i] == '#') {
    ++i;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i])) != 0
                                   : std::isdigit(static_cast<unsigned char>(text[i])) != 0)) {
      ++i;
    }
    return i > digits && i < text.size() && text[i] == ';';
  }
  const std::size_t name = i;
  while (i < text.size() && isAlnum(text[i])) ++i;
  return i > name && i < text.size() && text[i] == ';';
}

}  // namespace

void AppendHtmlEscaped(std::string_view text, std::string& out, bool keepReferences) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '&':
        out += keepReferences && StartsReference(text, i) ? "&" : "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += text[i];
    }
  }
}

}  // namespace folio
