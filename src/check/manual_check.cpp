/*
 * Holds the checks of a manual that need no screen: joining names, contents and index lines
 * against a caller's existence test, pages the index leaves out, the links and pictures found by
 * tokenizing a page, and look-alike command names. Names pass through JoinManualPath before any
 * lookup, so '.' and '..' are resolved and a name that climbs out is caught before the test is
 * asked. References come from FindPageReferences, are turned into files by ReferencedFile and are
 * tested by CheckPageReferences. Command names are split by the action string parser and matched
 * against known names by their LookAlikeSkeleton.
 */
#include "check/manual_check.h"

#include <algorithm>
#include <unordered_set>

#include "core/base/cp1251.h"
#include "core/describe/action_string.h"
#include "core/html/html_tokenizer.h"
#include "core/html/link_classification.h"
#include "core/kinds/checked_contents.h"
#include "core/kinds/contents_file.h"
#include "core/search/search_index.h"

namespace folio {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The form names are compared in: lower-cased, '\' between folders.
std::string ComparableName(std::string_view name) {
  // Used only as a set key, so two spellings of one page, such as "Pages/A.htm" and "pages\a.htm",
  // compare equal.
  std::string out = LowerCp1251(name);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

int HexDigit(char c) {
  // Gives -1 for any byte that is not a hex digit, and PercentDecoded tests for that before it
  // decodes.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a '%' followed by two hex digits is decoded. "a%20b" gives "a b", while "%zz" and a
    // trailing "100%" stay as written.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "scheme:" with at least two letters before the ':' (a single letter is a
// drive of a Windows-made name, which names a file).
bool HasScheme(std::string_view target) {
  std::size_t i = 0;
  while (i < target.size()) {
    const char c = target[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) break;
    ++i;
  }
  return i >= 2 && i < target.size() && target[i] == ':';
}

std::string TrimmedBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return std::string(text);
}

struct TagRule {
  std::string_view tag;  // "" for any tag
  std::string_view attribute;
  ReferenceKind kind;
};

// Rules are tried in order and the first one whose attribute and tag match wins. The rule with tag
// "" matches every tag, so "background" on any element is a picture.
constexpr TagRule kTagRules[] = {
    {"a", "href", ReferenceKind::Link},         {"area", "href", ReferenceKind::Link},
    {"link", "href", ReferenceKind::Link},      {"img", "src", ReferenceKind::Picture},
    {"input", "src", ReferenceKind::Picture},   {"frame", "src", ReferenceKind::Link},
    {"iframe", "src", ReferenceKind::Link},     {"script", "src", ReferenceKind::Link},
    {"embed", "src", ReferenceKind::Link},      {"bgsound", "src", ReferenceKind::Link},
    {"", "background", ReferenceKind::Picture},
};

// The targets of "url(...)" in a style attribute ("background: url('a.png')"),
// without their quotes.
std::vector<std::string> StyleUrls(std::string_view style) {
  std::vector<std::string> urls;
  const std::string lower = LowerCp1251(style);
  // The search runs over the lower-cased copy, so "URL(" counts as well. The positions it finds
  // are used on the original, so the target keeps its case.
  for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at)) {
    at += 4;
    const std::size_t close = style.find(')', at);
    // An unclosed "url(" ends the scan, and the targets found before it are kept.
    if (close == std::string_view::npos) break;
    std::string url = TrimmedBlanks(style.substr(at, close - at));
    // Quotes are taken off only when both ends hold the same one: "'a.png'" gives a.png, while
    // "'a.png" stays as it is.
    if (url.size() >= 2 && (url.front() == '"' || url.front() == '\'') && url.back() == url.front()) {
      url = TrimmedBlanks(std::string_view(url).substr(1, url.size() - 2));
    }
    urls.push_back(std::move(url));
    at = close;
  }
  return urls;
}

char SkeletonOf(unsigned char c) {
  // Each byte the switch lists, capital and small alike, maps to one small Latin letter. ASCII
  // capitals are lowered and any other byte is kept, so the skeleton always has the name's length.
  switch (c) {
    case 0xE0:
    case 0xC0:
      return 'a';
    case 0xE5:
    case 0xC5:
      return 'e';
    case 0xEE:
    case 0xCE:
      return 'o';
    case 0xF0:
    case 0xD0:
      return 'p';
    case 0xF1:
    case 0xD1:
      return 'c';
    case 0xF3:
    case 0xD3:
      return 'y';
    case 0xF5:
    case 0xD5:
      return 'x';
    case 0xEA:
    case 0xCA:
      return 'k';
    case 0xB3:
    case 0xB2:
      return 'i';
    case 0xBC:
    case 0xA3:
      return 'j';
    case 0xBE:
    case 0xBD:
      return 's';
    case 0xC2:
      return 'b';
    case 0xCC:
      return 'm';
    case 0xCD:
      return 'h';
    case 0xD2:
      return 't';
    default:
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
}

}  // namespace

// parts works as a stack of folder names: "." and empty parts (from "a//b" or a trailing '/') are
// dropped, and ".." pops one. For example, folder "pages" with name "../img/a.png" pushes pages,
// pops it, then pushes img and a.png, giving "img\a.png". "../../a.png" pops with nothing left and
// gives nothing.
std::optional<std::string> JoinManualPath(std::string_view folder, std::string_view name) {
  std::vector<std::string> parts;
  const auto add = [&parts](std::string_view text) {
    std::size_t start = 0;
    // The loop runs once more than there are separators, so the last part and an empty text are
    // handled the same way.
    while (start <= text.size()) {
      std::size_t end = start;
      while (end < text.size() && !IsSeparator(text[end])) ++end;
      const std::string_view part = text.substr(start, end - start);
      if (part == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      start = end + 1;
    }
    return true;
  };
  // A name that starts with '\' or '/' is taken from the manual's folder, so the given folder is
  // not used.
  if (!(name.empty() || !IsSeparator(name.front()))) folder = {};
  if (!add(folder) || !add(name)) return std::nullopt;
  std::string joined;
  // Parts are joined with '\' whatever separators the input had. When every part cancels out
  // (folder "a", name ".."), the result is "".
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "\\") + part;
  return joined;
}

// " pages\a.htm#top" gives "pages\a.htm", and "#top" alone gives "".
std::string PageFileOf(std::string_view file) { return TrimmedBlanks(file.substr(0, file.find('#'))); }

std::vector<Finding> CheckContentsPages(std::string_view contentsName, std::string_view bytes, bool checked,
                                        const NameExists& exists) {
  std::vector<Finding> findings;
  const std::vector<std::string_view> lines = SplitContentsLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Checked-tree lines and plain lines are parsed differently, but both give a file and a
    // picture.
    const ContentsLine line = checked ? ParseCheckedContentsLine(lines[i]) : ParseContentsLine(lines[i]);
    const std::string page = PageFileOf(line.file);
    // A page that starts with '$' is not looked up as a file.
    if (!page.empty() && page.front() != '$') {
      const std::optional<std::string> name = JoinManualPath({}, page);
      if (!name || !exists(*name)) {
        findings.push_back({std::string(contentsName), i + 1, FindingSeverity::Error,
                            "page " + Quoted(page) + " of this entry does not exist"});
      }
    }
    // The picture is tested on its own, so one line can give two findings.
    const std::string picture = TrimmedBlanks(line.picture);
    if (picture.empty()) continue;
    const std::optional<std::string> pictureName = JoinManualPath({}, picture);
    if (pictureName && exists(*pictureName)) continue;
    findings.push_back({std::string(contentsName), i + 1, FindingSeverity::Error,
                        "picture " + Quoted(picture) + " of this entry does not exist"});
  }
  return findings;
}

std::vector<Finding> CheckSearchIndex(std::string_view indexName, std::string_view bytes,
                                      const NameExists& exists, std::vector<std::string>* listed) {
  std::vector<Finding> findings;
  const std::vector<std::string> lines = SplitIndexLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The anchor is cut off as for contents entries. A line that names no page is skipped and is
    // not listed.
    const std::string page = PageFileOf(ParseIndexLine(lines[i]).file);
    if (page.empty()) continue;
    // The page goes into listed as written, whether it exists or not, so UnindexedPages sees every
    // name the index gives.
    if (listed != nullptr) listed->push_back(page);
    const std::optional<std::string> name = JoinManualPath({}, page);
    if (name && exists(*name)) continue;
    findings.push_back({std::string(indexName), i + 1, FindingSeverity::Error,
                        "page " + Quoted(page) + " of this line does not exist"});
  }
  return findings;
}

std::vector<Finding> UnindexedPages(const std::vector<std::string>& pages,
                                    const std::vector<std::string>& listed) {
  std::unordered_set<std::string> indexed;
  for (const std::string& page : listed) {
    // Index names are resolved the way lookups are before they are compared. One that climbs out
    // of the folder indexes nothing.
    if (const std::optional<std::string> name = JoinManualPath({}, page))
      indexed.insert(ComparableName(*name));
  }
  std::vector<Finding> findings;
  for (const std::string& page : pages) {
    // Pages are only lower-cased and given '\', not resolved, so the caller must pass them
    // manual-relative.
    if (indexed.contains(ComparableName(page))) continue;
    findings.push_back(
        {page, 0, FindingSeverity::Warning,
         "page is not listed in " + std::string(kSearchIndexName) + "; the search will never find it"});
  }
  return findings;
}

std::vector<PageReference> FindPageReferences(std::string_view page) {
  // The OnTag callback collects references in tag order while Parse runs. It captures this call's
  // locals by reference, so it is valid only during this call.
  std::vector<PageReference> references;
  TLegHtmlParser parser;
  parser.LoadContent(page);
  // Tags are found in the joined text the tokenizer parses, to count lines.
  std::string joined;
  // Each content line is followed by "\r\n", so the number of '\n' before a tag is its line number
  // less one.
  for (const std::string& line : parser.Content()) joined += line + "\r\n";
  std::size_t searchFrom = 0;
  std::size_t lineNumber = 1;
  std::size_t counted = 0;  // lines are counted up to here
  parser.OnTag = [&](TLegHtmlParser& sender, std::string_view tag,
                     const std::vector<std::string>& attributes) {
    // Each tag is looked for from the end of the last one found. If a tag's text is not found, it
    // keeps the line of the previous tag.
    const std::size_t at = joined.find(sender.LastTag(), searchFrom);
    if (at != std::string::npos) {
      lineNumber +=
          static_cast<std::size_t>(std::count(joined.begin() + static_cast<std::ptrdiff_t>(counted),
                                              joined.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
      counted = at;
      searchFrom = at + sender.LastTag().size();
    }
    // Tag and attribute names are compared lower-cased, while values keep their case.
    const std::string tagName = LowerCp1251(tag);
    // Of the "link" elements the viewer reads only style sheets; the others
    // ("next", "up", rev="made" with an address) are no files it looks for.
    const bool unreadLink =
        tagName == "link" && std::none_of(attributes.begin(), attributes.end(), [](const std::string& a) {
          const std::string lower = LowerCp1251(a);
          // A "rel=" attribute with "stylesheet" anywhere in its value, in any case, makes the
          // link one the viewer reads.
          return lower.rfind("rel=", 0) == 0 && lower.find("stylesheet") != std::string::npos;
        });
    for (const std::string& attribute : attributes) {
      const std::size_t equals = attribute.find('=');
      // An attribute without '=' has no value and refers to nothing.
      if (equals == std::string::npos) continue;
      const std::string name = LowerCp1251(std::string_view(attribute).substr(0, equals));
      const std::string value = TrimmedBlanks(std::string_view(attribute).substr(equals + 1));
      // Every "url(...)" in a style is a picture, whatever the tag, and the tag rules are not
      // tried for "style".
      if (name == "style") {
        for (std::string& picture : StyleUrls(value))
          references.push_back({lineNumber, ReferenceKind::Picture, std::move(picture)});
        continue;
      }
      for (const TagRule& rule : kTagRules) {
        if (rule.attribute != name || (!rule.tag.empty() && rule.tag != tagName)) continue;
        // An unread link gives no reference at all, because the loop stops at its rule.
        if (unreadLink && rule.tag == "link") break;
        // Only link-kind targets can be commands: "$help" in an href becomes the command "help",
        // while a "$" picture source stays a picture.
        if (rule.kind == ReferenceKind::Link && !value.empty() && value.front() == '$') {
          references.push_back({lineNumber, ReferenceKind::Command, value.substr(1)});
        } else {
          references.push_back({lineNumber, rule.kind, value});
        }
        break;
      }
    }
  };
  // OnTag must be set before Parse, which calls it for each tag in page order.
  parser.Parse();
  return references;
}

std::optional<std::string> ReferencedFile(std::string_view pageName, std::string_view target) {
  // "a.htm?x=1#top" gives "a.htm". "#top" gives "" and so nothing. "mailto:x" gives nothing,
  // because the whole target is tested for a scheme.
  std::string_view file = target.substr(0, target.find_first_of("#?"));
  if (file.empty() || HasScheme(target)) return std::nullopt;
  const std::string decoded = PercentDecoded(file);
  // Decoding comes after the cut, so an escaped "%23" stays part of the name. A name that climbs
  // out becomes "", which no lookup is asked about.
  return JoinManualPath(FolderOfFile(pageName), decoded).value_or(std::string{});
}

std::vector<Finding> CheckPageReferences(std::string_view pageName, std::string_view page,
                                         const NameExists& exists) {
  std::vector<Finding> findings;
  for (const PageReference& reference : FindPageReferences(page)) {
    // Commands run action strings and name no file, so they are not tested here.
    if (reference.kind == ReferenceKind::Command) continue;
    const std::optional<std::string> file = ReferencedFile(pageName, reference.target);
    // Nothing means the target leaves the manual's files by design. A result of "" is reported
    // without asking the lookup.
    if (!file || (!file->empty() && exists(*file))) continue;
    const std::string what = reference.kind == ReferenceKind::Picture ? "picture " : "link to ";
    findings.push_back({std::string(pageName), reference.line, FindingSeverity::Error,
                        what + Quoted(reference.target) + " leads nowhere" +
                            (file->empty() ? " (it climbs out of the manual's folder)" : "")});
  }
  return findings;
}

std::string LookAlikeSkeleton(std::string_view name) {
  std::string out(name);
  // Works byte by byte, so the skeleton has the same length as the name.
  for (char& c : out) c = SkeletonOf(static_cast<unsigned char>(c));
  return out;
}

std::vector<UnknownCommand> FindUnknownCommands(std::string_view action,
                                                const std::function<bool(std::string_view)>& known,
                                                const std::vector<std::string>& knownNames) {
  std::vector<UnknownCommand> unknown;
  const TSkCommand commands(action);
  for (const RCommand& command : commands.Commands()) {
    if (known(command.Name)) continue;
    // An unknown name is reported only once per action, even when the action uses it several
    // times.
    if (std::any_of(unknown.begin(), unknown.end(),
                    [&](const UnknownCommand& u) { return u.name == command.Name; })) {
      continue;
    }
    // lookAlike starts empty and stays "" when no known name matches.
    UnknownCommand found{command.Name, {}};
    const std::string skeleton = LookAlikeSkeleton(command.Name);
    for (const std::string& name : knownNames) {
      // Only names of the same byte length can share a skeleton, and an exact match is skipped.
      // The first matching name in knownNames order wins.
      if (name != command.Name && name.size() == command.Name.size() && LookAlikeSkeleton(name) == skeleton) {
        found.lookAlike = name;
        break;
      }
    }
    unknown.push_back(std::move(found));
  }
  return unknown;
}

std::string UnknownCommandText(const UnknownCommand& command) {
  std::string text = "unknown command " + Quoted(command.name);
  if (command.lookAlike.empty()) return text;
  text += ": the viewer knows " + Quoted(command.lookAlike);
  // The text names the first byte where the two spellings differ. A look-alike byte at or above
  // 0x80 is called Cyrillic, any other byte Latin, and that one byte of the known name is quoted.
  for (std::size_t i = 0; i < command.lookAlike.size() && i < command.name.size(); ++i) {
    if (command.lookAlike[i] == command.name[i]) continue;
    const bool cyrillic = static_cast<unsigned char>(command.lookAlike[i]) >= 0x80;
    text += std::string(", spelt with the ") + (cyrillic ? "Cyrillic" : "Latin") + " " +
            Quoted(std::string_view(command.lookAlike).substr(i, 1));
    break;
  }
  return text;
}

}  // namespace folio
