#pragma once
// The contents file and the search index of an imported manual, made from its
// pages and their titles.
//
// Names are Windows-1251 with "\" between folders, relative to the manual's
// folder ("pages\guide\start.htm"), as contents files and "file.ind" hold them.

#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/contents_file.h"
#include "import/contents_page.h"

namespace folio {

// A line of a page's own table of contents, resolved to the page it opens.
struct ContentsPageEntry {
  int level = 0;         // as ReadContentsPage gives it
  std::size_t page = 0;  // index in the page list
  std::string anchor;    // without "#"; "" for the page's top
  std::string caption;   // Windows-1251, one line
};

struct ImportedPage {
  std::string file;                // the name as the lookup takes it
  std::string title;               // one line of text; PlainTitleText makes one
  std::vector<std::size_t> links;  // the pages it links to (indexes in the page list), in page order
  std::vector<ContentsPageEntry> contents = {};  // its table of contents, when it stands for a folder
  std::vector<PageHeading> headings = {};        // chapters of a big page (see BuildImportContents)
};

// What the tree was built from, for the import's summary.
struct ImportContentsReport {
  std::string contentsPage;       // the file of the first page whose contents were followed; "" for none
  std::size_t contentsPages = 0;  // pages whose contents were followed (books of the set)
  std::size_t fromContents = 0;   // lines placed by a page's table of contents
  std::size_t byFolder = 0;       // pages placed by the folder walk
  std::size_t byHeadings = 0;     // lines made from the headings of big pages
  std::size_t lines = 0;
  int levels = 0;
};

// Pictures the contents tree shows beside a node that holds others (a folder's,
// or a page's that lists pages under it) and beside any other page's node
// ("" for none).
struct ContentsPictures {
  std::string folder;
  std::string page;
};

// The contents lines of the pages, in tree order. Every folder holding pages
// (directly or further down) is one node: its page named "index.htm" or
// "index.html" (case ignored), else its first page, stands for it and gives its
// caption and file; a folder without pages of its own is captioned with its
// name and names no file. Under a folder's node come its other pages and its
// sub-folders in the order the folder's own pages lead to them: reading from
// the folder's page, breadth first, along links to pages of the folder, each
// page and each sub-folder takes its place where a link first reaches it (so a
// table of contents page gives its order). A page goes under the most specific
// list that holds it: of the pages one step nearer the folder's page that list
// it among two or more pages of the next step, one whose link to it stands in
// a run of three or more such links beside one in reading order (a table of
// contents, not the "previous" and "next" links of a navigation bar, which
// also stand out of order where they follow the list), and of those the one
// listing fewest. A page no list holds
// (reached by a lone "next" link) stands beside the page that reached it. Those no link reaches follow: pages
// in the order given, then sub-folders in name order (NaturalLess). The top
// folder's page and its other pages and sub-folders are the top level.
//
// A folder's page that holds a table of contents (`contents`) gives the
// folder's children first: its lines in their order and nesting, each opening
// its page at the line's anchor ("pages\\book.htm#intro"); a line naming a page
// placed already (the folder's page itself, a page listed twice) is left out
// and the lines under it move up a level; a line naming another folder's page
// is followed, after the lines under it, by the rest of that folder. The folder
// walk above then places the pages no table of contents lists, after the
// listed ones. A page that a table of contents lists only at anchors has no
// line of its own. A page with `headings` whose anchors no table of contents
// names gets one line per heading under its own. A node that holds others gets
// the folder picture.
std::vector<ContentsLine> BuildImportContents(const std::vector<ImportedPage>& pages,
                                              const ContentsPictures& pictures,
                                              ImportContentsReport* report = nullptr);

// A title made fit for a contents caption: ";" would end the caption there, so
// it becomes ","; blanks and control characters at both ends are removed (a
// leading blank or tab would count as indentation).
std::string ContentsCaption(std::string_view title);

// How well a page (a path with '\\' or '/') stands for its folder: 0 for its
// index page ("index.htm", "index.html", or with a language between, as Debian's
// documentation names them: "index.ru.html", "index.pt-br.html"), 1 for a page named as the folder's
// index ("qtcore-index.html") or its read-me ("README.html", the page a package's
// documentation folder opens with), 2 for any other; of equal ones the first counts.
int FolderPageRank(std::string_view file);

// The ending most page titles share, such as " — Python 3.11 documentation":
// the longest text that begins with one of the separators " — ", " – ", " - ",
// " | " or ": " and ends at least two thirds of the titles (and at least two),
// with the separator; "" when there is none. Such an ending names the
// documentation set, not the page.
std::string CommonTitleEnding(const std::vector<std::string>& titles);

// The words the titles of a set's books share, at their start or at their end
// (the longer of the two; "KiCad" of "KiCad Schematic Editor" and "KiCad PCB
// Editor"), without separators at its ends; "" for fewer than two titles or
// when they share no word with a letter.
std::string CommonTitleWords(const std::vector<std::string>& titles);

// The title without the ending, when it ends with it and keeps some text.
std::string WithoutTitleEnding(std::string_view title, std::string_view ending);

// The ending without its separator ("Python 3.11 documentation").
std::string TitleEndingName(std::string_view ending);

// Titles several pages share ("Index" for every letter of an index) tell the
// pages apart in no list: each such title gets its page's file name added in
// brackets ("Index (genindex-A.html)"). Titles compared without regard to case.
void DistinguishSharedTitles(std::vector<ImportedPage>& pages);

// The bytes of a contents file: one line per entry, a tab per level, then
// caption, ";", file, ";", picture (the last ";" only with a picture); lines
// end with CR LF.
std::string WriteContentsFile(const std::vector<ContentsLine>& lines);

// The bytes of "file.ind": one line per page, file, "#:#", title, ending with
// CR LF. Line breaks in a title become blanks.
std::string WriteSearchIndex(const std::vector<ImportedPage>& pages);

}  // namespace folio
