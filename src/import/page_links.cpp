/*
 * Finds the link attributes of HTML pages and works out what each link must say once the pages and
 * pictures have new paths. RewriteLinkValues scans the tags and hands each href, src or background
 * value to a callback, writing any value it returns in double quotes. ResolveImportedLink decides
 * one such value: it decodes the value, resolves it against the page's source folder, looks it up
 * in ImportedFiles, and returns the path relative to the page's target folder. ImportedFiles maps
 * source paths to target paths, keeps a lower-case index and records aliases. An alias can be
 * added only after the file it names.
 */
#include "import/page_links.h"

#include <vector>

#include "core/base/cp1251.h"
#include "import/ascii_text.h"

namespace folio {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsLinkAttribute(std::string_view lowerName) {
  return lowerName == "href" || lowerName == "src" || lowerName == "background";
}

// Decodes the character references of an attribute value into UTF-8 (the
// value is Windows-1251 text; references may name any character).
std::string AttributeValueUtf8(std::string_view value) {
  std::string out;
  std::size_t i = 0;
  while (i < value.size()) {
    if (value[i] == '&') {
      const std::size_t semicolon = value.find(';', i + 1);
      if (semicolon != std::string_view::npos && semicolon - i <= 12) {
        const std::string_view body = value.substr(i + 1, semicolon - i - 1);
        if (body == "amp") {
          out += '&';
          i = semicolon + 1;
          continue;
        }
        if (body.size() > 1 && body[0] == '#') {
          const bool hex = body[1] == 'x' || body[1] == 'X';
          const std::string digits(body.substr(hex ? 2 : 1));
          char32_t cp = 0;
          bool valid = !digits.empty() && digits.size() <= 7;
          for (const char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) valid = false;
            cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d < 0 ? 0 : d);
          }
          if (valid) {
            AppendUtf8CodePoint(out, cp);
            i = semicolon + 1;
            continue;
          }
        }
      }
    }
    // Every other byte, including an "&" that begins no decoded reference, is converted from
    // Windows-1251 one byte at a time.
    out += Cp1251ToUtf8(value.substr(i, 1));
    ++i;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "my%20page.htm" gives "my page.htm". A "%" without two hex digits after it is kept. `escaped` is
// only ever set, never cleared, so the caller starts it at false.
std::string PercentDecoded(std::string_view text, bool& escaped) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
      escaped = true;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "scheme:" at the start (http:, mailto:, javascript:, a drive letter C:...).
bool HasScheme(std::string_view link) {
  for (std::size_t i = 0; i < link.size(); ++i) {
    const char c = link[i];
    if (c == ':') return i > 0;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  return false;
}

// Empty pieces are dropped, so "a//b/" gives {"a", "b"}. "." and ".." are kept for the callers to
// resolve.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string{} : std::string(path.substr(0, slash));
}

// Joins a folder and a relative path, resolving "." and ".."; false when the
// path climbs above the top.
bool Resolve(std::string_view folder, std::string_view relative, std::string& result) {
  std::vector<std::string> parts = Components(folder);
  for (std::string& part : Components(relative)) {
    if (part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  result.clear();
  for (const std::string& part : parts) {
    if (!result.empty()) result += '/';
    result += part;
  }
  return true;
}

// The path that `relative`, seen from `folder`, names above the top folder
// ("../images/note.png"), for links that leave it.
std::string PathAboveTop(std::string_view folder, std::string_view relative) {
  std::vector<std::string> parts = Components(folder);
  std::size_t ups = 0;
  for (std::string& part : Components(relative)) {
    if (part == ".") continue;
    if (part != "..") {
      parts.push_back(std::move(part));
    } else if (parts.empty()) {
      ++ups;
    } else {
      parts.pop_back();
    }
  }
  std::string result;
  for (std::size_t i = 0; i < ups; ++i) result += "../";
  for (const std::string& part : parts) result += part + "/";
  if (!result.empty()) result.pop_back();
  return result;
}

// The path of `target` relative to the folder `from` (both relative to one top).
std::string RelativePath(std::string_view from, std::string_view target) {
  const std::vector<std::string> a = Components(from);
  const std::vector<std::string> b = Components(target);
  std::size_t common = 0;
  while (common < a.size() && common + 1 < b.size() && a[common] == b[common]) ++common;
  std::string out;
  for (std::size_t i = common; i < a.size(); ++i) out += "../";
  for (std::size_t i = common; i < b.size(); ++i) {
    out += b[i];
    if (i + 1 < b.size()) out += '/';
  }
  return out;
}

// The source path of the imported file a link's path names: as written, else
// in another case; an alias gives the file it names.
const std::string* FindFile(const ImportedFiles& files, const std::string& path) {
  const std::string* found = nullptr;
  if (auto it = files.files.find(path); it != files.files.end()) {
    found = &it->first;
  } else if (auto lower = files.lowerFiles.find(AsciiLower(path)); lower != files.lowerFiles.end()) {
    found = &lower->second;
  } else {
    return nullptr;
  }
  if (auto alias = files.aliases.find(*found); alias != files.aliases.end()) return &alias->second;
  return found;
}

}  // namespace

// The tag name must end at ">" or a blank, so "<framesetx" is not counted. A mention inside a
// comment or script also counts.
bool UsesFrames(std::string_view page) {
  const std::string lower = AsciiLower(page);
  for (const std::string_view tag : {std::string_view("<frameset"), std::string_view("<iframe")}) {
    for (std::size_t at = lower.find(tag); at != std::string::npos; at = lower.find(tag, at + 1)) {
      const std::size_t next = at + tag.size();
      if (next < lower.size() && (lower[next] == '>' || IsBlank(lower[next]))) return true;
    }
  }
  return false;
}

// A later call for the same source replaces its target. The lower-case index, filled by emplace,
// keeps the first source for each lower-cased name.
void AddImportedFile(ImportedFiles& files, const std::string& source, const std::string& target) {
  files.files[source] = target;
  files.lowerFiles.emplace(AsciiLower(source), source);
}

// Nothing happens when `source` has not been added yet. Otherwise the alias gets the same target,
// and FindFile maps the alias back to `source`.
void AddImportedAlias(ImportedFiles& files, const std::string& alias, const std::string& source) {
  const auto named = files.files.find(source);
  if (named == files.files.end()) return;
  AddImportedFile(files, alias, named->second);
  files.aliases[alias] = source;
}

std::string RewriteLinkValues(
    std::string_view page, const std::function<std::optional<std::string>(std::string_view value)>& rewrite,
    std::size_t& changed) {
  std::string out;
  out.reserve(page.size());
  std::size_t copied = 0;
  std::size_t i = 0;
  const std::string lower = AsciiLower(page);
  while (i < page.size()) {
    const std::size_t open = page.find('<', i);
    if (open == std::string_view::npos) break;
    // A comment is skipped whole; an unclosed comment ends the scan.
    if (lower.compare(open, 4, "<!--") == 0) {
      const std::size_t close = lower.find("-->", open + 4);
      i = close == std::string::npos ? page.size() : close + 3;
      continue;
    }
    std::size_t p = open + 1;
    const std::size_t nameStart = p;
    while (p < page.size() && !IsBlank(page[p]) && page[p] != '>' && page[p] != '/') ++p;
    const std::string tagName = lower.substr(nameStart, p - nameStart);
    // An empty name also covers end tags such as "</a", since "/" ends the name. These, along with
    // "<!DOCTYPE" and "<?xml", are stepped over without reading attributes.
    if (tagName.empty() || tagName[0] == '!' || tagName[0] == '?') {
      i = p;
      continue;
    }
    // Attributes up to the ">" that ends the tag.
    while (p < page.size() && page[p] != '>') {
      if (IsBlank(page[p]) || page[p] == '/') {
        ++p;
        continue;
      }
      const std::size_t attrStart = p;
      while (p < page.size() && !IsBlank(page[p]) && page[p] != '=' && page[p] != '>') ++p;
      const std::string attrName = lower.substr(attrStart, p - attrStart);
      std::size_t q = p;
      while (q < page.size() && IsBlank(page[q])) ++q;
      // An attribute without "=" (such as "nowrap") has already been passed, so the loop moves on
      // to the next one.
      if (q >= page.size() || page[q] != '=') continue;
      ++q;
      while (q < page.size() && IsBlank(page[q])) ++q;
      std::size_t valueStart = q;
      std::size_t valueEnd = q;
      std::size_t after = q;
      // A quoted value's span includes its quotes. An unclosed quote runs to the end of the page.
      if (q < page.size() && (page[q] == '"' || page[q] == '\'')) {
        const std::size_t close = page.find(page[q], q + 1);
        valueStart = q;
        valueEnd = close == std::string_view::npos ? page.size() : close + 1;
        after = valueEnd;
      } else {
        while (after < page.size() && !IsBlank(page[after]) && page[after] != '>') ++after;
        valueEnd = after;
      }
      p = after;
      if (!IsLinkAttribute(attrName)) continue;
      std::string_view value = page.substr(valueStart, valueEnd - valueStart);
      // The callback sees the value without quotes. The last byte is removed only when it matches
      // the opening quote.
      if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        value.remove_prefix(1);
        if (!value.empty() && valueEnd <= page.size() && page[valueEnd - 1] == page[valueStart])
          value.remove_suffix(1);
      }
      // The replacement always goes in double quotes and takes the place of the original quoting,
      // so the callback must escape any '"' itself. `changed` is added to, never reset.
      if (std::optional<std::string> replacement = rewrite(value)) {
        out.append(page.substr(copied, valueStart - copied));
        out += '"';
        out += *replacement;
        out += '"';
        copied = valueEnd;
        ++changed;
      }
    }
    i = p;
    // A script's body is not markup: go on after its closing tag.
    if (tagName == "script") {
      const std::size_t close = lower.find("</script", p);
      i = close == std::string::npos ? page.size() : close;
    }
  }
  out.append(page.substr(copied));
  return out;
}

ResolvedLink ResolveImportedLink(std::string_view value, std::string_view pageSource,
                                 std::string_view pageTarget, const ImportedFiles& files) {
  std::string link = AttributeValueUtf8(value);
  const std::size_t first = link.find_first_not_of(" \t\r\n");
  const std::size_t last = link.find_last_not_of(" \t\r\n");
  link = first == std::string::npos ? std::string{} : link.substr(first, last - first + 1);
  // A link to an anchor in the same page, an absolute path, a backslash path or a link with a
  // scheme gets a default-constructed ResolvedLink.
  if (link.empty() || link[0] == '#' || link[0] == '/' || link[0] == '\\' || HasScheme(link)) return {};
  // An e-mail address written without "mailto:" (<link rev="made" href="name@host">) names no file.
  if (link.find('@') != std::string::npos && link.find('/') == std::string::npos) return {};

  std::string path = link;
  std::string anchor;
  // The anchor keeps its "#" and is added unchanged to the rewritten path.
  if (const std::size_t hash = path.find('#'); hash != std::string::npos) {
    anchor = path.substr(hash);
    path.resize(hash);
  }
  bool changedForm = false;
  // A dropped query means the written link must change even when its path already matches.
  if (const std::size_t query = path.find('?'); query != std::string::npos) {
    path.resize(query);
    changedForm = true;
  }
  // A decoded escape also forces a rewrite: the comparison below is with the decoded path, which
  // no longer matches the text as written.
  path = PercentDecoded(path, changedForm);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // An empty path (from "?x" alone) or one ending in "/" names a folder, which is looked up in
  // `folderPage`.
  const bool namesFolder = path.empty() || path.back() == '/';

  std::string resolved;
  // A link that climbs above the top folder is reported as Outside, together with the path it
  // names above the top.
  if (!Resolve(FolderOf(pageSource), path, resolved)) {
    return {LinkFate::Outside, {}, PathAboveTop(FolderOf(pageSource), path)};
  }
  const std::string* source = namesFolder ? nullptr : FindFile(files, resolved);
  bool viaFolder = false;
  if (source == nullptr) {
    const auto folder = files.folderPage.find(resolved);
    if (folder == files.folderPage.end()) {
      // An empty path with no folder page points back at the page's own folder, and yields a
      // default result rather than Missing.
      if (namesFolder && path.empty()) return {};
      return {LinkFate::Missing, {}, resolved};
    }
    source = FindFile(files, folder->second);
    if (source == nullptr) return {LinkFate::Missing, {}, folder->second};
    viaFolder = true;
  }
  // When `files` is filled only through AddImportedFile and AddImportedAlias, `*source` is a key
  // of `files`.
  const std::string& target = files.files.at(*source);
  const std::string written = RelativePath(FolderOf(pageTarget), target);
  // A link is Kept only when it already says exactly the new relative path, with no query, no
  // escapes and no folder lookup involved.
  if (!viaFolder && !changedForm && written == path) return {LinkFate::Kept, {}, *source};

  // The result is escaped for a double-quoted attribute value: "a&b.htm#x" is written as
  // "a&amp;b.htm#x".
  std::string out = Utf8ToCp1251(written + anchor);
  std::string escaped;
  for (const char c : out) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '"') {
      escaped += "&quot;";
    } else {
      escaped += c;
    }
  }
  return {LinkFate::Rewritten, escaped, *source};
}

}  // namespace folio
