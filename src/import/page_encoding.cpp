/*
 * Finds the encoding of a page's bytes, converts the bytes to Windows-1251 text and rewrites the
 * page's charset declarations to match. DetectPageEncoding tries a byte order mark, a meta
 * charset, an XML declaration and a UTF-8 validity check, in that order. CanonicalEncodingName
 * folds a declared name into the fixed set on which ConvertPageToCp1251 dispatches. Each converter
 * except the plain Windows-1251 copy sends every character through AppendCodePoint, which writes a
 * code-page byte or a decimal reference and counts the references. DeclareWindows1251 replaces
 * charset names in the markup and inserts a meta element when no meta declares one.
 */
#include "import/page_encoding.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/base/cp1251.h"
#include "core/html/html_charset.h"
#include "import/ascii_text.h"

namespace folio {
namespace {

// Code points of the bytes 0x80 to 0x9F in windows-1252 (the rest of its upper
// half is Latin-1). The five bytes it leaves unassigned stand for the C1
// controls of the same number, as browsers read them.
constexpr std::array<char16_t, 32> kWindows1252Low = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Code points of the bytes 0x80 to 0xFF in KOI8-R, the other Cyrillic code page
// old Russian pages come in.
constexpr std::array<char16_t, 128> kKoi8rHigh = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
};

// AppendCodePoint never writes this as a byte. It always becomes "&#65533;", even when the source
// holds it validly.
constexpr char32_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == ':';
}

// True when the bytes are valid UTF-8 and hold at least one byte above 0x7F.
bool LooksLikeUtf8(std::string_view bytes) {
  // A single invalid sequence rejects the page, and a pure-ASCII page also returns false. Such a
  // page then falls to the Windows-1251 default, which leaves its bytes as they are.
  bool high = false;
  char32_t cp = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); i += length) {
    if (!ReadUtf8Character(bytes, i, cp, length)) return false;
    high = high || length > 1;
  }
  return high;
}

// The encoding an XML declaration at the start of the page names; "" when none.
std::string XmlDeclaredEncoding(std::string_view page) {
  if (!StartsWith(page, "<?xml")) return {};
  const std::size_t end = page.find("?>");
  const std::string decl = AsciiLower(page.substr(0, end));
  const std::size_t at = decl.find("encoding");
  if (at == std::string::npos) return {};
  // Adding 8 skips the word "encoding". After it come blanks, "=", then blanks or quotes. The name
  // runs over letters, digits, "-", "_", "." and ":" and is already lower-cased, so `encoding =
  // "UTF-8"` gives "utf-8".
  std::size_t i = at + 8;
  while (i < decl.size() && IsBlank(decl[i])) ++i;
  if (i >= decl.size() || decl[i] != '=') return {};
  ++i;
  while (i < decl.size() && (IsBlank(decl[i]) || decl[i] == '"' || decl[i] == '\'')) ++i;
  const std::size_t begin = i;
  while (i < decl.size() && IsNameCharacter(decl[i])) ++i;
  return decl.substr(begin, i - begin);
}

void AppendCodePoint(ConvertedPage& page, char32_t cp) {
  char byte = 0;
  // A character the code page has is written as its single byte. Any other becomes a decimal
  // reference: U+4E2D becomes "&#20013;" and adds one to `references`.
  if (cp != kReplacement && UnicodeToCp1251(cp, byte)) {
    page.text += byte;
    return;
  }
  page.text += "&#";
  page.text += std::to_string(static_cast<unsigned long>(cp));
  page.text += ';';
  ++page.references;
}

void AppendMalformed(ConvertedPage& page) {
  ++page.malformed;
  AppendCodePoint(page, kReplacement);
  // This relies on AppendCodePoint always counting the replacement character as a reference, so
  // the decrement cancels it exactly.
  --page.references;  // counted as malformed, not as a character the code page lacks
}

void ConvertUtf8(std::string_view bytes, ConvertedPage& page) {
  // The byte order mark is dropped before decoding so it does not turn into "&#65279;" at the top
  // of the text.
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  char32_t cp = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); i += length) {
    // Each failed read appends one replacement reference and counts one malformed sequence.
    if (ReadUtf8Character(bytes, i, cp, length)) {
      AppendCodePoint(page, cp);
    } else {
      AppendMalformed(page);
    }
  }
}

void ConvertUtf16(std::string_view bytes, bool littleEndian, ConvertedPage& page) {
  // Only the mark matching the chosen byte order is removed.
  if (StartsWith(bytes, littleEndian ? "\xFF\xFE" : "\xFE\xFF")) bytes.remove_prefix(2);
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    // For example, the bytes 3F 04 give 0x043F when read little-endian and 0x3F04 when read
    // big-endian.
    return littleEndian ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    const char32_t first = unit(i);
    i += 2;
    // A high surrogate followed by a low one combines into a single code point. D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written "&#128512;".
    if (first >= 0xD800 && first <= 0xDBFF && i + 1 < bytes.size()) {
      const char32_t second = unit(i);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        i += 2;
        AppendCodePoint(page, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        continue;
      }
    }
    // A lone surrogate counts as one malformed character: a high one without a low after it, or a
    // low one on its own. The unit that followed an unmatched high surrogate is read again on the
    // next round.
    if (first >= 0xD800 && first <= 0xDFFF) {
      AppendMalformed(page);
    } else {
      AppendCodePoint(page, first);
    }
  }
  if (i < bytes.size()) AppendMalformed(page);  // an odd byte at the end
}

template <std::size_t N>
void ConvertByTable(std::string_view bytes, const std::array<char16_t, N>& table, unsigned char first,
                    ConvertedPage& page) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below `first` stand for themselves (ASCII for KOI8-R). Higher bytes index table[byte -
    // first], so the table needs 256 - first entries, which is 128 for 0x80.
    AppendCodePoint(page, byte < first ? char32_t{byte} : char32_t{table[byte - first]});
  }
}

// ISO-8859-1 and US-ASCII pages also come here. Their bytes 0x80 to 0x9F are read as windows-1252
// characters, and bytes above 0x7F in a "us-ascii" page are read as Latin-1.
void ConvertWindows1252(std::string_view bytes, ConvertedPage& page) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    AppendCodePoint(page,
                    byte >= 0x80 && byte < 0xA0 ? char32_t{kWindows1252Low[byte - 0x80]} : char32_t{byte});
  }
}

// Every span [begin, end) of a charset name inside a meta element.
template <typename Visit>
void ForEachMetaCharset(std::string_view page, Visit visit) {
  // The spans passed to `visit` are positions in this lower-cased copy; DeclareWindows1251 uses
  // them as positions in the page itself.
  const std::string lower = AsciiLower(page);
  for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 5)) {
    // An unclosed meta element runs to the end of the page. The break at the bottom of the loop
    // then ends the search.
    const std::size_t end = std::min(lower.find('>', at), lower.size());
    // Every "charset" inside the tag is visited. Both `charset="utf-8"` and `content="text/html;
    // charset=utf-8"` yield the span of "utf-8", whose end stops at the quote. A "charset" without
    // a following "=" is passed over.
    for (std::size_t c = lower.find("charset", at); c != std::string::npos && c < end;
         c = lower.find("charset", c + 7)) {
      std::size_t i = c + 7;
      while (i < end && IsBlank(lower[i])) ++i;
      if (i >= end || lower[i] != '=') continue;
      ++i;
      while (i < end && (IsBlank(lower[i]) || lower[i] == '"' || lower[i] == '\'')) ++i;
      const std::size_t begin = i;
      while (i < end && IsNameCharacter(lower[i])) ++i;
      // An empty name is not reported, so nothing is replaced at that place.
      if (i > begin) visit(begin, i);
    }
    if (end >= lower.size()) break;
  }
}

// The position just after the first tag named `name` ("<head" followed by a
// blank or ">"), or npos.
std::size_t AfterTag(const std::string& lower, std::string_view name) {
  // "<header" matches the text "<head" but is rejected because the next character is "e". An
  // unclosed tag gives npos.
  for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    const std::size_t next = at + name.size();
    if (next < lower.size() && (lower[next] == '>' || IsBlank(lower[next]))) {
      const std::size_t close = lower.find('>', next);
      return close == std::string::npos ? std::string::npos : close + 1;
    }
  }
  return std::string::npos;
}

// DeclareWindows1251 inserts this element only when no meta element declares a charset.
constexpr std::string_view kMetaWindows1251 =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">";

}  // namespace

std::string CanonicalEncodingName(std::string_view declared) {
  const std::string name = AsciiLower(declared);
  // A name outside these lists comes back only lower-cased, so "Shift_JIS" gives "shift_jis".
  // CanConvertToCp1251 rejects such a name, and ConvertPageToCp1251 returns nullopt for it.
  if (name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8") return "utf-8";
  if (name == "utf-16le") return "utf-16le";
  if (name == "utf-16be") return "utf-16be";
  if (IsWindows1251Name(name) || name == "cp-1251" || name == "win-1251") return "windows-1251";
  if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") return "windows-1252";
  if (name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1" ||
      name == "latin-1" || name == "l1" || name == "cp819" || name == "ibm819")
    return "iso-8859-1";
  if (name == "us-ascii" || name == "ascii" || name == "ansi_x3.4-1968") return "us-ascii";
  if (name == "koi8-r" || name == "koi8r" || name == "koi8") return "koi8-r";
  return name;
}

// This set has to match the branches of ConvertPageToCp1251 one for one.
bool CanConvertToCp1251(std::string_view encoding) {
  return encoding == "utf-8" || encoding == "utf-16le" || encoding == "utf-16be" ||
         encoding == "windows-1251" || encoding == "windows-1252" || encoding == "iso-8859-1" ||
         encoding == "us-ascii" || encoding == "koi8-r";
}

PageEncoding DetectPageEncoding(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return {"utf-8", EncodingSource::ByteOrderMark};
  if (StartsWith(bytes, "\xFF\xFE")) return {"utf-16le", EncodingSource::ByteOrderMark};
  if (StartsWith(bytes, "\xFE\xFF")) return {"utf-16be", EncodingSource::ByteOrderMark};
  // A declaration is taken as written even when the bytes disagree with it. A meta charset wins
  // over an XML declaration, and both win over the validity check.
  if (std::string meta = DeclaredCharset(bytes); !meta.empty()) {
    return {CanonicalEncodingName(meta), EncodingSource::MetaCharset};
  }
  if (std::string xml = XmlDeclaredEncoding(bytes); !xml.empty()) {
    return {CanonicalEncodingName(xml), EncodingSource::XmlDeclaration};
  }
  if (LooksLikeUtf8(bytes)) return {"utf-8", EncodingSource::ValidUtf8};
  return {"windows-1251", EncodingSource::Default};
}

std::optional<ConvertedPage> ConvertPageToCp1251(std::string_view bytes, std::string_view encoding) {
  ConvertedPage page;
  // The extra eighth is room for the numeric references that some characters grow into.
  page.text.reserve(bytes.size() + bytes.size() / 8);
  if (encoding == "utf-8") {
    ConvertUtf8(bytes, page);
  } else if (encoding == "utf-16le" || encoding == "utf-16be") {
    ConvertUtf16(bytes, encoding == "utf-16le", page);
  } else if (encoding == "windows-1251") {
    // Windows-1251 bytes are copied unchanged, so `references` and `malformed` stay zero.
    page.text.assign(bytes);
  } else if (encoding == "windows-1252" || encoding == "iso-8859-1" || encoding == "us-ascii") {
    ConvertWindows1252(bytes, page);
  } else if (encoding == "koi8-r") {
    ConvertByTable(bytes, kKoi8rHigh, 0x80, page);
  } else {
    return std::nullopt;
  }
  return page;
}

std::string DeclareWindows1251(std::string_view page) {
  // The places where a charset name stands: every meta declaration, and the XML
  // declaration's encoding when it lies before them all (an "encoding" inside a
  // meta's own text is not the XML declaration's).
  std::vector<std::pair<std::size_t, std::size_t>> names;
  ForEachMetaCharset(page, [&](std::size_t begin, std::size_t end) { names.emplace_back(begin, end); });
  // This is recorded before the XML span is added, so a page declared only by its XML declaration
  // still gets a meta element.
  const bool declared = !names.empty();
  if (StartsWith(page, "<?xml")) {
    // The declaration ends at its first ">", or before the first "<" when it
    // is not closed: an "encoding" further on belongs to something else.
    const std::size_t end = std::min({page.find('>'), page.find('<', 1), page.size()});
    const std::string decl = AsciiLower(page.substr(0, end));
    const std::size_t at = decl.find("encoding");
    if (at != std::string::npos) {
      std::size_t i = at + 8;
      while (i < end && IsBlank(decl[i])) ++i;
      if (i < end && decl[i] == '=') {
        ++i;
        while (i < end && (IsBlank(decl[i]) || decl[i] == '"' || decl[i] == '\'')) ++i;
        const std::size_t begin = i;
        while (i < end && IsNameCharacter(decl[i])) ++i;
        // The XML name goes first only when it ends at or before the first meta span. This keeps
        // the spans in ascending order for the copy loop below.
        if (i > begin && (names.empty() || i <= names.front().first)) names.emplace(names.begin(), begin, i);
      }
    }
  }
  std::string out;
  out.reserve(page.size() + kMetaWindows1251.size());
  std::size_t copied = 0;
  for (const auto& [begin, end] : names) {
    // A span that begins before the copied point overlaps one already replaced and is skipped.
    if (begin < copied) continue;
    out.append(page.substr(copied, begin - copied));
    out += "windows-1251";
    // Only the name is replaced, so the quotes around it stay: `<meta charset="utf-8">` becomes
    // `<meta charset="windows-1251">`.
    copied = end;
  }
  out.append(page.substr(copied));
  if (declared) return out;

  const std::string lower = AsciiLower(out);
  std::size_t at = AfterTag(lower, "<head");
  if (at == std::string::npos) at = AfterTag(lower, "<html");
  if (at == std::string::npos) {
    at = 0;
    if (StartsWith(lower, "<?xml") || StartsWith(lower, "<!doctype")) {
      const std::size_t close = lower.find('>');
      at = close == std::string::npos ? 0 : close + 1;
    }
  }
  // For example, "<html><head><title>" gets the meta element right after "<head>". A page with no
  // head, html, doctype or XML declaration gets it at position 0.
  out.insert(at, kMetaWindows1251);
  return out;
}

}  // namespace folio
