#include "core/describe/font_text.h"

#include "core/base/cp1251.h"
#include "core/base/values.h"

namespace folio {
namespace {

// Cuts the text before the next "*" off value; a value without "*" is taken whole.
// Returns whether a "*" was found.
bool CutItem(std::string_view& value, std::string_view& item) {
  const std::size_t star = value.find('*');
  item = value.substr(0, star);
  if (star == std::string_view::npos) {
    value = {};
    return false;
  }
  value.remove_prefix(star + 1);
  return true;
}

}  // namespace

FontSpec ParseFontSpec(std::string_view value) {
  std::string_view face, size, color;
  const bool hasStyle =
      CutItem(value, face) && CutItem(value, size) && CutItem(value, color) && !value.empty();

  FontSpec spec;
  if (!face.empty()) spec.face = std::string(face);
  if (!size.empty()) spec.pointSize = IntFromText(size);
  if (!color.empty()) spec.color = ColorFromText(color);
  if (hasStyle) {
    const std::string letters = LowerCp1251(value);
    const auto has = [&letters](char letter) { return letters.find(letter) != std::string::npos; };
    spec.style = FontStyle{.bold = has('b'), .italic = has('i'), .underline = has('u')};
  }
  return spec;
}

}  // namespace folio
