/*
 * Converts between Windows-1251 bytes and UTF-8, and maps the case of Windows-1251 bytes.
 * kHighHalf gives the code point of each byte from 0x80 upward, indexed by byte minus 0x80:
 * decoding reads it directly, and encoding searches it one entry at a time. The case tables are
 * derived once, on first use, from that same mapping, so the case rules follow whatever the table
 * holds. WriteUtf8 writes code points below 0x10000, and AppendUtf8CodePoint adds the four-byte
 * form on top of it.
 */
#include "core/base/cp1251.h"

#include <array>

namespace folio {
namespace {

// Code points of the bytes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Lower-case code point of a Cyrillic or Latin capital; other code points unchanged.
constexpr char32_t LowerCodePoint(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А-Я
  // The capitals before А-Я sit 0x50 below their small letters; for example, 0x0401 becomes
  // 0x0451.
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ѐ-Џ
  if (cp == 0x0490) return 0x0491;                     // Ґ
  return cp;
}

// Both arrays are indexed by byte, and a byte with no case partner maps to itself.
struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

// Builds both tables from the code page: a byte's lower case is the byte whose
// code point is the lower-case code point of its own.
CaseTables BuildCaseTables() {
  CaseTables t;
  for (unsigned i = 0; i < 256; ++i) {
    t.lower[i] = static_cast<unsigned char>(i);
    t.upper[i] = static_cast<unsigned char>(i);
  }
  // For each byte whose code point lowers to a different one, the inner search finds the byte of
  // the lower code point and records the pair both ways. For example, 'A' (0x41) lowers to 0x61,
  // so lower[0x41] is 0x61 and upper[0x61] is 0x41. If the page lacks the lower code point, the
  // byte keeps mapping to itself. The 256-by-256 search runs only once.
  for (unsigned i = 0; i < 256; ++i) {
    const char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(i));
    const char32_t low = LowerCodePoint(cp);
    if (low == cp) continue;
    for (unsigned j = 0; j < 256; ++j) {
      if (Cp1251ToUnicode(static_cast<unsigned char>(j)) == low) {
        t.lower[i] = static_cast<unsigned char>(j);
        t.upper[j] = static_cast<unsigned char>(i);
        break;
      }
    }
  }
  return t;
}

const CaseTables& Tables() {
  // A function-local static is built on the first call, and C++11 initialises it once even when
  // first calls race.
  static const CaseTables tables = BuildCaseTables();
  return tables;
}

// Writes the UTF-8 bytes of a code point below 0x10000 at o; returns the end.
char* WriteUtf8(char* o, char32_t cp) {
  // Callers pass only values below 0x10000 here: table entries are char16_t, and
  // AppendUtf8CodePoint checks the range first. The buffer needs room for three bytes.
  if (cp < 0x80) {
    *o++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *o++ = static_cast<char>(0xC0 | (cp >> 6));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *o++ = static_cast<char>(0xE0 | (cp >> 12));
    *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return o;
}

void AppendUtf8(std::string& out, char32_t cp) {
  char bytes[3];
  out.append(bytes, static_cast<std::size_t>(WriteUtf8(bytes, cp) - bytes));
}

// Reverse map of the high half: code point to byte, or 0 when the page lacks it.
char ByteForCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (unsigned i = 0; i < kHighHalf.size(); ++i) {
    // The 0xFFFD test keeps U+FFFD from encoding to the slot that holds it; that code point, like
    // any the page lacks, becomes '?'.
    if (kHighHalf[i] == cp && cp != 0xFFFD) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

bool UnicodeToCp1251(char32_t codePoint, char& byte) {
  if (codePoint < 0x80) {
    byte = static_cast<char>(codePoint);
    return true;
  }
  // The table stores U+FFFD for a byte with no character, so that code point is refused before the
  // search instead of being returned as that byte.
  if (codePoint == 0xFFFD) return false;
  for (unsigned i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == codePoint) {
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

void AppendUtf8CodePoint(std::string& out, char32_t codePoint) {
  // Code points beyond Unicode or in the surrogate range are replaced by U+FFFD before encoding.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
  if (codePoint < 0x10000) {
    AppendUtf8(out, codePoint);
    return;
  }
  // Four-byte form; for example, U+10000 gives F0 90 80 80.
  out += static_cast<char>(0xF0 | (codePoint >> 18));
  out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

char32_t Cp1251ToUnicode(unsigned char byte) {
  // The char16_t entry widens to char32_t; for example, byte 0xC0 reads kHighHalf[0x40].
  return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80u]};
}

void AppendCp1251AsUtf8(std::string_view text, std::string& out) {
  // Written through a pointer into room for the longest spelling (three bytes
  // a character), then cut to what was written.
  const std::size_t start = out.size();
  // No Windows-1251 byte needs more than three UTF-8 bytes, so two input bytes reserve six, and
  // the pointer writes never run past that room.
  out.resize(start + text.size() * 3);
  char* const first = out.data() + start;
  char* o = first;
  for (const char c : text) o = WriteUtf8(o, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  // Shrinking drops the unused room; for all-ASCII input the output ends at the input's own
  // length.
  out.resize(start + static_cast<std::size_t>(o - first));
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  AppendCp1251AsUtf8(text, out);
  return out;
}

std::string Cp1251ToTerminalUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') continue;
    // Other control bytes, and DEL, become a four-character escape; for example, 0x1B gives
    // "\x1B".
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      continue;
    }
    AppendUtf8(out, Cp1251ToUnicode(byte));
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // The lead byte sets the length. A stray continuation byte (0x80-0xBF) or a byte from 0xF8 up
    // leaves the length at 0 and fails the check below.
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07u;
    }
    // A sequence cut short by the end of the text, or one with a bad continuation byte, costs only
    // its lead byte. One '?' is written and decoding resumes at the next byte, which may start a
    // valid sequence.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cont & 0x3Fu);
    }
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    // A code point the page lacks becomes '?'.
    out += ByteForCodePoint(cp);
    i += length;
  }
  return out;
}

// Both single-byte forms are one lookup in the shared tables.
char LowerCp1251(char c) { return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]); }

char UpperCp1251(char c) { return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]); }

std::string LowerCp1251(std::string_view text) {
  const auto& lower = Tables().lower;
  std::string out(text);
  for (char& c : out) c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
  return out;
}

std::string UpperCp1251(std::string_view text) {
  const auto& upper = Tables().upper;
  std::string out(text);
  for (char& c : out) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return out;
}

bool EqualNoCaseCp1251(std::string_view a, std::string_view b) {
  // Case mapping goes byte for byte, so texts of different lengths can never match.
  if (a.size() != b.size()) return false;
  const auto& lower = Tables().lower;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

bool ReadUtf8Character(std::string_view text, std::size_t i, char32_t& cp, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The length starts at 1, so every failure reports one byte consumed.
  length = 1;
  if (lead < 0x80) {
    cp = lead;
    return true;
  }
  std::size_t need = 0;
  // min is the smallest code point each length may carry, and it is used below to reject overlong
  // forms.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    need = 2;
    cp = lead & 0x1Fu;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 3;
    cp = lead & 0x0Fu;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 4;
    cp = lead & 0x07u;
    min = 0x10000;
  } else {
    return false;
  }
  if (i + need > text.size()) return false;
  for (std::size_t k = 1; k < need; ++k) {
    const auto cont = static_cast<unsigned char>(text[i + k]);
    if ((cont & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (cont & 0x3Fu);
  }
  // For example, C0 80 decodes to 0, which is below 0x80, so it fails with the length still 1.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  length = need;
  return true;
}

}  // namespace folio
