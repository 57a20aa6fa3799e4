#pragma once
// The full-text search over the pages of a manual.
//
// A page holds a text when one of its text runs (the text between two tags, as
// the HTML tokenizer reports it: trimmed, character references decoded),
// lower-cased with the Windows-1251 tables, with its line breaks dropped and
// runs of blanks made one, contains the text lower-cased. So a phrase split by
// a tag never matches, and a phrase typed with two blanks never does either.
//
// ScanPages visits the lines of "file.ind" from the last to the first, reads
// each page through the archive lookup (a missing page gives the lookup's
// message and the scan goes on) and lists every page that holds the text once.
// It gives exactly the hits, in exactly the order, of that one-page-at-a-time
// definition; the speed comes from a conservative byte-level pre-filter and
// from testing pages on worker threads while the calling thread reads the next
// ones (see docs/DESIGN.md).

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/html/html_tokenizer.h"
#include "core/kinds/contents_file.h"

namespace folio {

// One hit: the page's title and its file name as the index writes them.
struct SearchHit {
  std::string title;
  std::string file;
  bool operator==(const SearchHit&) const = default;
};

// A hit as views into the index line it comes from (valid while the line is).
struct SearchHitView {
  std::string_view title;
  std::string_view file;
};

// The line "title=file" that a results list keeps for a hit.
std::string SearchResultLine(const SearchHit& hit);

// Sorts hits as the results list shows them: by their lines "title=file",
// without regard to case (Ё after Е), runs of digits by their values (11.3
// before 11.18), equal lines keeping their order.
void SortSearchHits(std::vector<SearchHit>& hits);
void SortSearchHits(std::vector<SearchHitView>& hits);

// The next place of one byte in a page, remembered. The candidates of a page
// are tried from left to right, so most lookups are answered from the last one,
// and a stretch is searched again only when a lookup starts before it: a page
// of many "&" and no ";" no longer costs a search to its end for each "&".
class NextByteFinder {
 public:
  explicit NextByteFinder(char byte) : byte_(byte) {}
  // Forgets the page (call before another page, which may lie in the same buffer).
  void Reset() {
    from_ = 1;
    at_ = 0;
  }
  // The first place of the byte at or after from; npos when none.
  std::size_t Find(std::string_view page, std::size_t from);

 private:
  char byte_;
  // Known: no byte_ in [from_, at_), and at_ is the byte's place or the page's
  // size. Nothing known while from_ > at_.
  std::size_t from_ = 1;
  std::size_t at_ = 0;
};

// Tests pages for one text. Holds reusable buffers: one per thread.
class PageMatcher {
 public:
  // text as typed; it is lower-cased here.
  explicit PageMatcher(std::string_view text);
  PageMatcher(const PageMatcher&) = delete;
  PageMatcher& operator=(const PageMatcher&) = delete;

  const std::string& LoweredText() const { return needle_; }

  // Whether the page holds the text: the pre-filter, then the tokenizer.
  bool Contains(std::string_view page);
  // The same answer from the tokenizer alone (the definition).
  bool ContainsExact(std::string_view page);
  // False only when no text run of the page can hold the text. Never false for
  // a page that holds it; true for some that do not (then the tokenizer decides).
  bool MayContain(std::string_view page) const;

 private:
  bool MatchesAt(std::string_view page, std::size_t at) const;
  // Drops what the finders know of the last page (the next may share its buffer).
  void ForgetPage() const;
  // The first byte at or after from where the text may begin; npos when none.
  std::size_t FirstCandidate(std::string_view page, std::size_t from) const;
  void OnText(TLegHtmlParser& parser, std::string_view run);
  bool RunHolds(std::string_view run) const;

  std::string needle_;
  // The bytes that can begin a match: those that lower-case to the first byte
  // of the text, and "&", which may stand for any byte.
  std::vector<unsigned char> starters_;
  bool isStarter_[256] = {};
  // The bytes that can follow a starter other than "&" in a match: those that
  // lower-case to the text's second byte, a line break (dropped) and "&" (a
  // reference). Empty when the text is one byte long or begins with a blank
  // (blanks collapse, so any number of them may follow).
  std::vector<unsigned char> seconds_;
  char lower_[256] = {};  // the code page's lower case of every byte, at hand
  TLegHtmlParser parser_;
  std::string joined_;
  bool found_ = false;
  // Where the next ";", "<" and "&" lie, for telling a character reference at a
  // candidate "&" (it ends at a ";" before any "<" and holds no other "&").
  mutable NextByteFinder nextSemicolon_{';'};
  mutable NextByteFinder nextTag_{'<'};
  mutable NextByteFinder nextAmpersand_{'&'};
};

// Called after each index line with the number of lines visited so far and the
// number of lines; returning false stops the scan there.
using ScanProgress = std::function<bool(int visited, int total)>;

struct ScanOptions {
  // Threads that test pages beside the calling thread; -1: one per processor
  // beyond the first; 0: everything on the calling thread.
  int workers = -1;
  // Off: every page goes through the tokenizer (for comparison).
  bool preFilter = true;
};

// Searches the pages listed in the index lines for the text (as typed; empty
// finds nothing) and returns the hits in the order found: from the last line to
// the first, a repeated line (title and file equal without regard to case)
// dropped. A stopped scan returns the hits of the lines visited so far. Pages are
// read on the calling thread, so the lookup's messages appear there, in order.
std::vector<SearchHit> ScanPages(const std::vector<std::string>& indexLines, std::string_view text,
                                 const ScanProgress& progress = {}, const ScanOptions& options = {});
// The same over lines viewing into the index file as read (SplitLines), which
// spares a copy of every line.
std::vector<SearchHit> ScanPages(std::span<const std::string_view> indexLines, std::string_view text,
                                 const ScanProgress& progress = {}, const ScanOptions& options = {});
// The same hits as views into those lines: no string a hit, for a caller that
// keeps the index while it uses them (thousands of hits are thousands of
// titles, and fresh memory is slow to touch on a virtual machine).
std::vector<SearchHitView> ScanPageLines(std::span<const std::string_view> indexLines, std::string_view text,
                                         const ScanProgress& progress = {}, const ScanOptions& options = {});

// The chapter titles that hold the text: every entry of the contents, in file
// order, whose caption contains the text without regard to case (entries without
// a file too; no line is dropped as repeated). Empty text finds nothing.
std::vector<SearchHit> FindChapterHits(const ContentsModel& contents, std::string_view text);

}  // namespace folio
