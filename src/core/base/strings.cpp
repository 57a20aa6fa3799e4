/*
 * Helpers for Windows-1251 text: cutting "*"-separated lists and fixed-length heads, filling
 * "insert" templates, tidying and shortening captions, case-folded searching of line lists and
 * wrapping generated lines in an HTML frame. GetStarItem builds on SplitFirst. FindInList lowers
 * its search text once and lowers each item byte as it compares.
 */
#include "core/base/strings.h"

#include <algorithm>
#include <utility>

#include "core/base/cp1251.h"

namespace folio {
namespace {

constexpr std::string_view kInsertWord = "insert";

// Compares a byte of an item, lower-cased, with a byte of an already
// lower-cased search text.
bool LowerEquals(char itemByte, char lowerByte) { return LowerCp1251(itemByte) == lowerByte; }

// The length check comes first, so the prefix comparison never reads past the item's end; an item
// shorter than the search text cannot contain it either.
bool Matches(std::string_view item, std::string_view lowerText, bool prefixOnly) {
  if (item.size() < lowerText.size()) return false;
  if (prefixOnly) {
    return std::equal(item.begin(), item.begin() + static_cast<std::ptrdiff_t>(lowerText.size()),
                      lowerText.begin(), LowerEquals);
  }
  return std::search(item.begin(), item.end(), lowerText.begin(), lowerText.end(), LowerEquals) != item.end();
}

}  // namespace

std::string SplitFirst(std::string& text, std::string_view separator) {
  // An empty separator counts as not found: find would match it at 0 and erase nothing, so a
  // caller walking the list until text is empty would never finish.
  const std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    // A moved-from string is valid but unspecified, hence the explicit clear.
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, at);
  text.erase(0, at + separator.size());
  return head;
}

std::string CutFirst(std::size_t n, std::string& text) {
  if (text.size() < n) {
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, n);
  text.erase(0, n);
  return head;
}

// For "a*b*c" and n = 2 the loop cuts "a" and then "b"; n = 4 finds the list used up and gives an
// empty item; n <= 0 never enters the loop and returns the empty head.
std::string GetStarItem(std::string_view text, int n) {
  std::string rest(text);
  std::string head;
  for (int i = 0; i < n; ++i) {
    // Once the list is used up every further item is empty.
    if (rest.empty()) return {};
    head = SplitFirst(rest, "*");
  }
  return head;
}

std::string InsertIntoAction(std::string_view action, std::string_view value, bool append) {
  if (action.empty()) return {};
  std::string result;
  result.reserve(action.size() + value.size());
  std::size_t from = 0;
  // The search runs over action, not result, so the text of value is never searched and an
  // "insert" inside it stays.
  for (std::size_t at = action.find(kInsertWord); at != std::string_view::npos;
       at = action.find(kInsertWord, from)) {
    result.append(action.substr(from, at - from));
    result.append(value);
    from = at + kInsertWord.size();
  }
  result.append(action.substr(from));
  // "Nothing replaced" is judged by the text itself, so a value that is the
  // word "insert" also counts as no replacement.
  if (append && result == action) {
    // action is non-empty here, so result.back() exists; with value "x", both "open*" and "open"
    // give "open*x".
    if (result.back() != '*') result += '*';
    result.append(value);
  }
  return result;
}

std::string CollapseWhitespace(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    // Line breaks are dropped before the blank test, so " \r\n " becomes a single blank.
    if (c == '\r' || c == '\n') continue;
    if (c == ' ' && !result.empty() && result.back() == ' ') continue;
    result += c;
  }
  return result;
}

std::string ShortenAtWord(std::string_view text, int n) {
  if (n == 0 || (n > 0 && static_cast<std::size_t>(n) > text.size())) return std::string(text);
  // For "ab cdefg" and n = 5, the first four characters "ab c" are kept, cut at the blank to "ab"
  // and given "..."; n equal to the length still shortens, and a negative n keeps nothing.
  const std::string_view kept = n > 0 ? text.substr(0, static_cast<std::size_t>(n) - 1) : std::string_view{};
  const std::size_t blank = kept.rfind(' ');
  if (blank == std::string_view::npos) return std::string(kept);
  std::string result(kept.substr(0, blank));
  result += "...";
  return result;
}

int FindInList(const std::vector<std::string>& items, std::string_view text, int start,
               const std::function<void(int)>& progress, bool prefixOnly) {
  const std::string lowerText = LowerCp1251(text);
  const std::size_t count = items.size();
  for (std::size_t i = start > 0 ? static_cast<std::size_t>(start) : 0; i < count; ++i) {
    // An empty search text still walks every item and reports progress before returning -1.
    const bool found = !lowerText.empty() && Matches(items[i], lowerText, prefixOnly);
    if (progress) progress(static_cast<int>(i + 1));
    if (found) return static_cast<int>(i);
  }
  return -1;
}

void AddHtmlHeader(std::vector<std::string>& lines, std::string_view attributes) {
  std::string body = "<body ";
  body.append(attributes);
  body += '>';
  // The three lines go in front in one insert, in this order.
  lines.insert(lines.begin(), {"<html>", "<head></head>", std::move(body)});
}

void AddHtmlFooter(std::vector<std::string>& lines) {
  lines.emplace_back("</body>");
  lines.emplace_back("</html>");
}

}  // namespace folio
