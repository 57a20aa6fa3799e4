#pragma once
// ManualText: the text of every page of a manual's index in memory, so that a
// search reads memory only.
//
// Each page the index lines name is read once (a file named by several lines
// is kept once) and kept as the search sees it (page_text.h): its folded text
// runs, each ended by '\n', word-coded (CodedText, coded_text.h). The coded text
// tells which pages hold a text, and the pages' lines give the hits in the
// order of the scan over the pages (ScanPages): from the last line to the
// first, a repeated line dropped. A text without line breaks never spans two
// runs (no folded run holds '\n'), so the hits are exactly the scan's.
//
// Where each page was read from (the archive or a loose file) is kept with that
// file's size and modification time; Refresh looks at them again and reads the
// pages whose file changed, and those that were not found and now are.

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/coded_text.h"
#include "core/search/search_scan.h"

namespace folio {

// Which pages of a joined text hold a lowered text: page k is
// [starts[k], starts[k + 1]) of `joined`, the folded runs of PageTextFolder. A
// text with a line break is held by none. One pass: after an occurrence the
// search goes on at the next page.
std::vector<char> PagesHoldingText(std::string_view joined, const std::vector<std::size_t>& starts,
                                   std::string_view lowered);

struct ManualTextOptions {
  // Threads that read and fold pages beside the calling thread; -1: one per
  // processor beyond the first.
  int workers = -1;
};

class ManualText {
 public:
  // Reads every page the index lines name, quietly (a page found nowhere is
  // kept as missing). Returns null when stopped through `stop` before the end.
  // Safe on a thread other than the user interface's: pages are read under an
  // ArchiveReadLock.
  static std::unique_ptr<ManualText> Build(const std::vector<std::string>& indexLines,
                                           std::stop_token stop = {}, const ManualTextOptions& options = {});

  // Looks at the size and time of every page's file again and reads again the
  // pages whose file changed or that were missing and are found now. Returns
  // how many pages were read. Safe on another thread, as Build is.
  int Refresh() { return RefreshPages(0, pages_.size()); }
  // The same for `count` pages from `from` (the rest of them when fewer), so
  // the check can be spread over the pauses between searches.
  int RefreshPages(std::size_t from, std::size_t count);

  // The hits of ScanPages over the same index lines for the text (as typed).
  // With reportMissing, a page found nowhere is looked up again with the
  // lookup's message, on the calling thread, in visiting order, as the scan
  // does (found now, it is read); without, missing pages are passed over quietly.
  std::vector<SearchHit> Find(std::string_view text, bool reportMissing = true);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The bytes this structure holds (coded text, vocabulary, lines, page records).
  std::size_t MemoryBytes() const;
  // The bytes of the pages as read from their files.
  std::size_t PageBytes() const { return pageBytes_; }

 private:
  struct Stamp {
    std::uint64_t size = 0;
    std::int64_t time = 0;  // nanoseconds
    bool operator==(const Stamp&) const = default;
  };
  struct Page {
    std::string file;    // as the index writes it
    std::string origin;  // the native path read from; empty when missing
    Stamp stamp;
    std::uint64_t bytes = 0;  // the page's size
    bool missing = false;
  };
  struct Line {
    std::string title;
    std::int32_t page = -1;  // -1: the line names no file
    std::int32_t key = 0;    // lines with equal "title=file" (case ignored) share it
  };

  ManualText() = default;
  // Puts the page's new folded text in place of its old one.
  void Replace(std::size_t page, const std::string& folded);
  bool ReadPage(Page& page, std::string& folded, bool report);
  // Reads the page without the lookup's message into bytes, noting where from
  // and that file's stamp; false when it is found nowhere.
  static bool ReadQuietly(Page& page, std::string& bytes);

  std::vector<Line> lines_;
  std::vector<Page> pages_;
  CodedText coded_;
  int keyCount_ = 0;
  std::size_t pageBytes_ = 0;
};

}  // namespace folio
