#pragma once
// The checks of a manual folder that need no screen: contents files and the
// search index against the pages that exist, pages the index leaves out, the
// links and pictures of pages, and the command names of action strings.
//
// Names are those of the manual (Windows-1251, relative to its folder, '\' or
// '/' between folders); whether a name exists is asked of the caller, who
// answers as the viewer's lookup does (archive first, then the disk, without
// regard to case).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_findings.h"

namespace folio {

using NameExists = std::function<bool(std::string_view name)>;

// `name` taken from `folder` (both manual-relative): '/' becomes '\', "." parts
// go, ".." parts climb. Nothing when the name climbs out of the manual's folder.
std::optional<std::string> JoinManualPath(std::string_view folder, std::string_view name);

// The page file of an entry or index line: the text before its first "#",
// trimmed; "" when the line names no page.
std::string PageFileOf(std::string_view file);

// Every line of a contents file (`checked`: the checked tree's "caption;file"
// form) whose file or picture does not exist: an error at that line of
// `contentsName`.
std::vector<Finding> CheckContentsPages(std::string_view contentsName, std::string_view bytes, bool checked,
                                        const NameExists& exists);

// Every line of the search index whose page does not exist (an error at that
// line). `listed` receives the page of every line, as written.
std::vector<Finding> CheckSearchIndex(std::string_view indexName, std::string_view bytes,
                                      const NameExists& exists, std::vector<std::string>* listed);

// Pages on the disk that no index line names (compared without regard to case,
// '\' and '/' alike): a warning each, at line 0 of the page, since the search
// will never find them.
std::vector<Finding> UnindexedPages(const std::vector<std::string>& pages,
                                    const std::vector<std::string>& listed);

// What a page refers to, found through the HTML tokenizer: links ("href" of
// "a", "area", "link"; "src" of frames, scripts, embedded objects), pictures
// ("src" of "img" and image inputs, "background" of any tag, "url(...)" in a
// "style" attribute), and "$" links,
// which run an action string.
enum class ReferenceKind { Link, Picture, Command };

struct PageReference {
  std::size_t line = 0;  // of the tag, from 1
  ReferenceKind kind = ReferenceKind::Link;
  std::string target;  // as written (decoded); for commands the action string after "$"
  bool operator==(const PageReference&) const = default;
};

std::vector<PageReference> FindPageReferences(std::string_view page);

// The manual-relative file a link or picture of the page `pageName` leads to:
// anchors, queries and %XX escapes are taken off and the rest is taken from the
// page's folder (a leading '/' or '\' from the manual's folder). Nothing for
// targets that lead out of the manual's files by design: empty targets, pure
// "#anchor"s and every "scheme:" target (http:, mailto:, javascript:, ...).
// A target that climbs out of the manual's folder gives "" (found nowhere).
std::optional<std::string> ReferencedFile(std::string_view pageName, std::string_view target);

// Links and pictures of a page that lead nowhere: an error each, at the line of
// the tag in `pageName`.
std::vector<Finding> CheckPageReferences(std::string_view pageName, std::string_view page,
                                         const NameExists& exists);

// A command name that neither the engine nor the host window knows, with the
// known name it is most likely meant to be: one spelt with the same look,
// Latin and Cyrillic letters of one shape mixed up ("tree_collapse" with a
// Latin "c" for the Cyrillic one).
struct UnknownCommand {
  std::string name;       // lower-cased, as the dispatcher sees it
  std::string lookAlike;  // a known name that looks the same, or ""
  bool operator==(const UnknownCommand&) const = default;
};

// The distinct unknown commands of an action string, in order of appearance.
// `known` answers for one lower-cased name; `knownNames` lists the names a
// look-alike is searched among.
std::vector<UnknownCommand> FindUnknownCommands(std::string_view action,
                                                const std::function<bool(std::string_view)>& known,
                                                const std::vector<std::string>& knownNames);

// The finding's text for an unknown command (Windows-1251).
std::string UnknownCommandText(const UnknownCommand& command);

// The name with every Cyrillic letter that looks like a Latin one (а, е, о, р,
// с, у, х, к, і, ј, ѕ and their capitals) replaced by that Latin letter.
std::string LookAlikeSkeleton(std::string_view name);

}  // namespace folio
