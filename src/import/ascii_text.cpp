/*
 * ASCII-only lowercasing and lookup of one attribute in a tag's name=value lines.
 */
#include "import/ascii_text.h"

namespace folio {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  }
  return out;
}

std::string AttributeValue(const std::vector<std::string>& attributes, std::string_view lowerName) {
  for (const std::string& line : attributes) {
    const std::size_t equals = line.find('=');
    // The first matching line wins; lines without '=' never match.
    if (equals != std::string::npos && AsciiLower(std::string_view(line).substr(0, equals)) == lowerName) {
      return line.substr(equals + 1);
    }
  }
  return {};
}

}  // namespace folio
