/*
 * Finds a page's declared charset. The whole page is lower-cased once. Each "<meta" is then taken
 * in turn, up to its next '>'. Inside it the code looks for "charset", optional blanks, '=',
 * blanks or quotes, and a run of name characters. The first non-empty run wins.
 */
#include "core/html/html_charset.h"

#include "core/base/cp1251.h"

namespace folio {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The charset named in one lower-cased meta tag (its text between "<meta" and ">").
std::string CharsetInTag(std::string_view tag) {
  // For content="text/html; charset=windows-1251", the '=' after "charset" is found and
  // "windows-1251" is read up to the closing quote; a "charset" not followed by '=' is skipped and
  // the search continues.
  for (std::size_t at = tag.find("charset"); at != std::string_view::npos; at = tag.find("charset", at + 1)) {
    std::size_t i = at + 7;
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && (IsBlank(tag[i]) || tag[i] == '"' || tag[i] == '\'')) ++i;
    const std::size_t begin = i;
    while (i < tag.size() && IsNameCharacter(tag[i])) ++i;
    if (i > begin) return std::string(tag.substr(begin, i - begin));
  }
  return {};
}

}  // namespace

std::string DeclaredCharset(std::string_view page) {
  const std::string lower = LowerCp1251(page);
  for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 5)) {
    const std::size_t end = lower.find('>', at);
    // Without a closing '>' the tag runs to the end of the page, and the loop stops after it.
    const std::string_view tag =
        std::string_view(lower).substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
    std::string charset = CharsetInTag(tag);
    if (!charset.empty()) return charset;
    if (end == std::string::npos) break;
  }
  return {};
}

bool IsWindows1251Name(std::string_view charset) {
  const std::string lower = LowerCp1251(charset);
  return lower == "windows-1251" || lower == "cp1251" || lower == "x-cp1251";
}

}  // namespace folio
