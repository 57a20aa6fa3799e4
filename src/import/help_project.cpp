/*
 * Reads a help set's few options from either of its two sources and maps a language id to a
 * default code page. ReadHelpProjectFile walks INI text line by line, and ReadChmSystem walks
 * binary records through ReadUint. Both fill the same HelpSetInfo, and a repeated key or code
 * overwrites the value before it. Neither can fail: input they cannot read leaves the fields empty
 * and lcid at 0, which EncodingOfLcid maps to "".
 */
#include "import/help_project.h"
#include "import/ascii_text.h"

#include <charconv>

namespace folio {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// "0x419 Russian" -> 0x419; 0 when it does not start with a number.
std::uint32_t ParseLcid(std::string_view value) {
  // Hex is used only for "0x" followed by at least one more character; "0x" alone parses as
  // decimal 0.
  int base = 10;
  if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    value.remove_prefix(2);
    base = 16;
  }
  std::uint32_t lcid = 0;
  // from_chars stops at the first non-digit, so "0x419 Russian" reads 0x419. A value starting with
  // a letter or overflowing 32 bits gives 0.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), lcid, base);
  return error == std::errc{} ? lcid : 0;
}

// Little-endian: bytes 0x19 0x04 at width 2 give 0x419. The caller keeps at + width within the
// bytes.
std::uint32_t ReadUint(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

std::string UntilNul(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

}  // namespace

HelpSetInfo ReadHelpProjectFile(std::string_view text) {
  HelpSetInfo info;
  bool options = false;
  while (!text.empty()) {
    // Splitting on either character leaves an empty line between "\r" and "\n". That line is
    // skipped below because it has no "=".
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A section header turns `options` on for [OPTIONS] in any case, and off for every other
    // section.
    if (line.starts_with('[')) {
      options = AsciiLower(line) == "[options]";
      continue;
    }
    const std::size_t equals = line.find('=');
    // Lines before any section, lines starting with ";" and lines without "=" are skipped. The
    // value is everything after the first "=", so it may contain more "=" signs.
    if (!options || equals == std::string_view::npos || line.starts_with(';')) continue;
    const std::string key = AsciiLower(Trimmed(line.substr(0, equals)));
    const std::string value(Trimmed(line.substr(equals + 1)));
    if (key == "title") {
      info.title = value;
    } else if (key == "default topic") {
      info.defaultTopic = value;
    } else if (key == "contents file") {
      info.contentsFile = value;
    } else if (key == "index file") {
      info.indexFile = value;
    } else if (key == "language") {
      info.lcid = ParseLcid(value);
    }
  }
  return info;
}

HelpSetInfo ReadChmSystem(std::string_view bytes) {
  HelpSetInfo info;
  // Input shorter than 8 bytes holds no complete record header and gives an empty info.
  std::size_t at = 4;  // after the version
  while (at + 4 <= bytes.size()) {
    const std::uint32_t code = ReadUint(bytes, at, 2);
    const std::size_t length = ReadUint(bytes, at + 2, 2);
    at += 4;
    // `at` never passes the size here, so the subtraction cannot wrap. A record longer than what
    // remains stops the walk, and fields read earlier are kept.
    if (length > bytes.size() - at) break;
    const std::string_view data = bytes.substr(at, length);
    at += length;
    switch (code) {
      case 0:
        info.contentsFile = UntilNul(data);
        break;
      case 1:
        info.indexFile = UntilNul(data);
        break;
      case 2:
        info.defaultTopic = UntilNul(data);
        break;
      case 3:
        info.title = UntilNul(data);
        break;
      case 4:
        if (data.size() >= 4) info.lcid = ReadUint(data, 0, 4);
        break;
      default:
        break;
    }
  }
  return info;
}

std::string EncodingOfLcid(std::uint32_t lcid) {
  // The low 10 bits are the primary language and the rest the sub-language: 0x0C1A gives primary
  // 0x1A and sub 3, and 0x301A gives sub 12.
  const std::uint32_t primary = lcid & 0x3FF;
  const std::uint32_t sub = lcid >> 10;
  switch (primary) {
    case 0x19:  // Russian
    case 0x22:  // Ukrainian
    case 0x23:  // Belarusian
    case 0x02:  // Bulgarian
    case 0x2F:  // Macedonian
    case 0x3F:  // Kazakh
    case 0x40:  // Kyrgyz
    case 0x44:  // Tatar
    case 0x50:  // Mongolian (Cyrillic)
      return "windows-1251";
    case 0x1A:  // Croatian, Serbian and Bosnian: the Cyrillic sub-languages (0x0C1A, 0x1C1A, 0x201A, 0x281A,
                // 0x301A)
      return sub == 3 || sub == 7 || sub == 8 || sub == 10 || sub == 12 ? "windows-1251" : "";
    case 0x09:  // English
    case 0x07:  // German
    case 0x0C:  // French
    case 0x0A:  // Spanish
    case 0x10:  // Italian
    case 0x13:  // Dutch
    case 0x16:  // Portuguese
    case 0x06:  // Danish
    case 0x14:  // Norwegian
    case 0x1D:  // Swedish
    case 0x0B:  // Finnish
    case 0x0F:  // Icelandic
      return "windows-1252";
    default:
      return "";
  }
}

}  // namespace folio
