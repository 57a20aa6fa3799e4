/*
 * Inlines CSS @import rules recursively: Flatten copies the sheet byte by byte, passes comments
 * through whole, and at each @import asks the loader for the named sheet and splices in its
 * flattened text. `open` holds the paths of the sheets on the current chain, starting with the top
 * sheet, to catch cycles; depth limits nesting.
 */
#include "import/css_imports.h"

#include <vector>

namespace folio {
namespace {

constexpr int kMaxDepth = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    if (c != word[i]) return false;
  }
  return true;
}

// The name of an @import rule's body ("url("x") screen", "'x'"); "" when none.
std::string RuleName(std::string_view body) {
  std::size_t i = 0;
  while (i < body.size() && IsBlank(body[i])) ++i;
  bool inUrl = false;
  // Examples: "url( 'a.css' ) screen" gives a.css, "url(b.css )" gives b.css, "'c.css'" gives
  // c.css; a bare name without url( or quotes gives nothing.
  if (StartsWithNoCase(body, i, "url(")) {
    inUrl = true;
    i += 4;
    while (i < body.size() && IsBlank(body[i])) ++i;
  }
  if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
    const std::size_t close = body.find(body[i], i + 1);
    if (close == std::string_view::npos) return {};
    return std::string(body.substr(i + 1, close - i - 1));
  }
  if (!inUrl) return {};
  const std::size_t close = body.find(')', i);
  if (close == std::string_view::npos) return {};
  std::size_t end = close;
  while (end > i && IsBlank(body[end - 1])) --end;
  return std::string(body.substr(i, end - i));
}

std::string Flatten(std::string_view css, std::string_view path, const SheetLoader& load,
                    std::size_t& missing, std::vector<std::string>& open, int depth) {
  std::string out;
  out.reserve(css.size());
  std::size_t i = 0;
  while (i < css.size()) {
    if (css.compare(i, 2, "/*") == 0) {
      const std::size_t close = css.find("*/", i + 2);
      // An unclosed comment runs to the end of the sheet and is copied whole.
      const std::size_t end = close == std::string_view::npos ? css.size() : close + 2;
      out.append(css.substr(i, end - i));
      i = end;
      continue;
    }
    if (css[i] != '@' || !StartsWithNoCase(css, i + 1, "import")) {
      out += css[i++];
      continue;
    }
    const std::size_t semicolon = css.find(';', i);
    // A rule without ';' takes the rest of the sheet; its body starts after the 7 bytes of
    // "@import" and includes the ';'.
    const std::size_t end = semicolon == std::string_view::npos ? css.size() : semicolon + 1;
    const std::string name = RuleName(css.substr(i + 7, end - i - 7));
    i = end;
    // A rule too deep or without a name is dropped without counting as missing.
    if (name.empty() || depth >= kMaxDepth) continue;
    std::optional<ImportedSheet> sheet = load(path, name);
    if (!sheet) {
      ++missing;
      continue;
    }
    bool cycle = false;
    for (const std::string& being : open) cycle = cycle || being == sheet->path;
    // A cycle, such as a.css importing b.css importing a.css, is dropped without counting as
    // missing.
    if (cycle) continue;
    open.push_back(sheet->path);
    out += Flatten(sheet->text, sheet->path, load, missing, open, depth + 1);
    // A newline separates the inlined text from what follows.
    out += '\n';
    open.pop_back();
  }
  return out;
}

}  // namespace

std::string FlattenCssImports(std::string_view css, std::string_view path, const SheetLoader& load,
                              std::size_t& missing) {
  std::vector<std::string> open{std::string(path)};
  return Flatten(css, path, load, missing, open, 0);
}

}  // namespace folio
