#pragma once
// The links of an imported page: finding the file names its tags refer to, and
// writing them again where a file got another name or place in the manual.
//
// Pages are Windows-1251 text from elsewhere; any bytes parse.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

// Calls `rewrite` with the value, as written, of every "href", "src" and
// "background" attribute of every tag outside comments and script bodies, and
// puts the text it returns (written as it is, in double quotes) in place of a
// value when it returns one. `changed` counts the values replaced.
std::string RewriteLinkValues(
    std::string_view page, const std::function<std::optional<std::string>(std::string_view value)>& rewrite,
    std::size_t& changed);

// Whether the page is built of frames (<frameset>, <iframe>), which the page
// view does not show: its content lies in the pages the frames name.
bool UsesFrames(std::string_view page);

// Where the imported files went. Paths are UTF-8 with "/" between folders,
// relative to the source folder (keys) and to the manual's page folder (values).
struct ImportedFiles {
  std::map<std::string, std::string> files;       // every file copied: source path -> new path
  std::map<std::string, std::string> folderPage;  // source folder ("" the top) -> source path of its page
  std::map<std::string, std::string> lowerFiles;  // source path lower-cased -> source path, for
                                                  // links written in another case (pages made on Windows)
  std::map<std::string, std::string> aliases;  // another name of a file (a symbolic link) -> its source path
};

// Records a copied file in the maps of files.
void AddImportedFile(ImportedFiles& files, const std::string& source, const std::string& target);

// Records `alias` as another name of the imported file `source`: links to it
// lead to that file, and it is not copied.
void AddImportedAlias(ImportedFiles& files, const std::string& alias, const std::string& source);

enum class LinkFate {
  Kept,       // not a local file name (a web address, an anchor, an absolute path), or valid as written
  Rewritten,  // the target was renamed, is a folder, or was written with URL escapes or a query
  Missing,    // names a local file that is not among the imported ones
  Outside,    // names a file above the imported folder, which the manual cannot reach; kept as written
};

struct ResolvedLink {
  LinkFate fate = LinkFate::Kept;
  std::string value;   // the new value (Windows-1251, references as needed) when Rewritten
  std::string source;  // the source path the link leads to: an imported file, for Missing the file
                       // it names, for Outside its path from the folder ("../images/note.png"); ""
                       // when it names no local file
};

// Resolves a link value written in the page at `pageSource` (which went to
// `pageTarget`) against the imported files. A link is relative to its page's
// folder; "%XX" escapes and character references in it are read; a link that
// climbs above the source folder, and an e-mail address without "mailto:", are kept. A target that is a
// folder leads to its page. The rewritten value is relative to the page's new folder, with "/" between
// folders and the link's "#anchor" kept; a query is dropped.
ResolvedLink ResolveImportedLink(std::string_view value, std::string_view pageSource,
                                 std::string_view pageTarget, const ImportedFiles& files);

}  // namespace folio
