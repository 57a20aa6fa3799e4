#include "core/search/search_scan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/html/html_entities.h"
#include "core/search/page_text.h"
#include "core/search/search_index.h"

namespace folio {
namespace {

constexpr auto npos = std::string_view::npos;

// Sort weight of every byte: its lower case, with ё placed right after е. A
// table, since a sort of thousands of hits compares bytes millions of times.
const std::array<unsigned short, 256>& SortWeights() {
  static const std::array<unsigned short, 256> weights = [] {
    std::array<unsigned short, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
      const auto lower = static_cast<unsigned char>(LowerCp1251(static_cast<char>(b)));
      table[b] = static_cast<unsigned short>(lower == 0xB8 ? 2u * 0xE5u + 1u : 2u * lower);  // ё
    }
    return table;
  }();
  return weights;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A hit's line "title=file", read in place rather than written out.
struct HitLine {
  std::string_view title;
  std::string_view file;

  std::size_t size() const { return title.size() + 1 + file.size(); }
  char operator[](std::size_t i) const {
    if (i < title.size()) return title[i];
    return i == title.size() ? '=' : file[i - title.size() - 1];
  }
};

// The end of the run of digits that starts at `from`.
std::size_t DigitsEnd(const HitLine& line, std::size_t from) {
  const std::size_t n = line.size();
  while (from < n && IsDigit(line[from])) ++from;
  return from;
}

// The first digit of [from, end) that is not a leading zero (end when all are).
std::size_t SignificantFrom(const HitLine& line, std::size_t from, std::size_t end) {
  while (from < end && line[from] == '0') ++from;
  return from;
}

// Byte by byte by sort weight, except that two runs of digits standing at the
// same place compare by their values, so chapter 11.3 comes before 11.18.
bool SortsBefore(const HitLine& a, const HitLine& b) {
  const std::array<unsigned short, 256>& weight = SortWeights();
  const std::size_t sizeA = a.size();
  const std::size_t sizeB = b.size();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < sizeA && j < sizeB) {
    const char ca = a[i];
    const char cb = b[j];
    if (IsDigit(ca) && IsDigit(cb)) {
      const std::size_t endA = DigitsEnd(a, i);
      const std::size_t endB = DigitsEnd(b, j);
      const std::size_t fromA = SignificantFrom(a, i, endA);
      const std::size_t fromB = SignificantFrom(b, j, endB);
      if (endA - fromA != endB - fromB) return endA - fromA < endB - fromB;
      for (std::size_t k = 0; k < endA - fromA; ++k) {
        if (a[fromA + k] != b[fromB + k]) return a[fromA + k] < b[fromB + k];
      }
      i = endA;
      j = endB;
      continue;
    }
    const unsigned wa = weight[static_cast<unsigned char>(ca)];
    const unsigned wb = weight[static_cast<unsigned char>(cb)];
    if (wa != wb) return wa < wb;
    ++i;
    ++j;
  }
  return i == sizeA && j < sizeB;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string SearchResultLine(const SearchHit& hit) { return hit.title + "=" + hit.file; }

void SortSearchHits(std::vector<SearchHitView>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const SearchHitView& a, const SearchHitView& b) {
    return SortsBefore(HitLine{a.title, a.file}, HitLine{b.title, b.file});
  });
}

void SortSearchHits(std::vector<SearchHit>& hits) {
  // The hits' numbers are sorted by the hits' lines, read in place, and the
  // hits are then moved into that order in place: thousands of hits cost two
  // arrays of numbers, not a string or a copy each.
  const std::size_t n = hits.size();
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&hits](std::size_t a, std::size_t b) {
    return SortsBefore(HitLine{hits[a].title, hits[a].file}, HitLine{hits[b].title, hits[b].file});
  });

  // Place i takes hit order[i]: each cycle of the permutation is walked once,
  // holding one hit aside.
  for (std::size_t i = 0; i < n; ++i) {
    if (order[i] == i) continue;
    SearchHit held = std::move(hits[i]);
    std::size_t to = i;
    while (order[to] != i) {
      const std::size_t from = order[to];
      hits[to] = std::move(hits[from]);
      order[to] = to;
      to = from;
    }
    hits[to] = std::move(held);
    order[to] = to;
  }
}

PageMatcher::PageMatcher(std::string_view text) : needle_(LowerCp1251(text)) {
  for (int b = 0; b < 256; ++b) lower_[b] = LowerCp1251(static_cast<char>(b));
  if (!needle_.empty()) {
    for (int b = 0; b < 256; ++b) {
      if (b == '&' || LowerCp1251(static_cast<char>(b)) == needle_[0]) {
        starters_.push_back(static_cast<unsigned char>(b));
        isStarter_[b] = true;
      }
    }
  }
  if (needle_.size() >= 2 && needle_[0] != ' ') {
    for (int b = 0; b < 256; ++b) {
      if (b == '&' || b == '\r' || b == '\n' || LowerCp1251(static_cast<char>(b)) == needle_[1]) {
        seconds_.push_back(static_cast<unsigned char>(b));
      }
    }
  }
  parser_.OnText = [this](TLegHtmlParser& parser, std::string_view run) { OnText(parser, run); };
}

void PageMatcher::OnText(TLegHtmlParser& parser, std::string_view run) {
  if (RunHolds(run)) {
    found_ = true;
    parser.StopParse();
  }
}

// Whether the run, folded (lower-cased, line breaks dropped, runs of blanks
// made one), holds the text; read where it lies, without writing the folded
// run. A match is tried from every byte that folds to the text's first byte:
// the bytes the folding keeps from there are those a match in the folded run
// compares. A blank the folding drops stands right after one it keeps, with
// the same bytes kept after both, so trying from it adds no match.
bool PageMatcher::RunHolds(std::string_view run) const {
  const std::size_t n = run.size();
  if (needle_.empty()) return true;
  const char first = needle_[0];
  for (std::size_t start = 0; start < n; ++start) {
    if (lower_[static_cast<unsigned char>(run[start])] != first) continue;
    std::size_t matched = 0;
    bool afterBlank = false;
    for (std::size_t i = start; i < n; ++i) {
      const char c = run[i];
      if (IsLineEnd(c)) continue;
      const char lower = lower_[static_cast<unsigned char>(c)];
      if (lower == ' ' && afterBlank) continue;
      if (lower != needle_[matched]) break;
      afterBlank = lower == ' ';
      if (++matched == needle_.size()) return true;
    }
  }
  return false;
}

bool PageMatcher::ContainsExact(std::string_view page) {
  found_ = false;
  if (page.empty()) return false;
  TokenizePage(parser_, page, joined_);
  return found_;
}

// The tokenizer reads only as much of the page as it must: up to the "<" that
// ends the stretch holding the first candidate. Every token that ends inside
// such a prefix is the token the whole page gives, and the prefix ends where a
// text run ends, so a hit found there is a hit of the page. Without one, a hit
// can only lie in a run after the cut, which needs a candidate after it; the
// prefix then grows (at least doubling, so a page costs a few passes at most).
bool PageMatcher::Contains(std::string_view page) {
  if (needle_.empty()) return ContainsExact(page);
  ForgetPage();
  std::size_t cut = 0;
  for (;;) {
    const std::size_t candidate = FirstCandidate(page, cut);
    if (candidate == npos) return false;
    cut = page.find('<', std::max(candidate, 2 * cut));
    if (cut == npos) return ContainsExact(page);
    if (ContainsExact(page.substr(0, cut))) return true;
  }
}

// Whether the text can begin at byte `at` of the page: the bytes from there, up
// to the next "<" (no text run crosses one), are decoded, lower-cased and
// folded as a text run would be, and compared with the text. Starting inside a
// character reference, or after a blank, can only give extra candidates.
bool PageMatcher::MatchesAt(std::string_view page, std::size_t at) const {
  const std::size_t n = page.size();
  std::size_t matched = 0;
  bool afterBlank = false;
  std::size_t i = at;
  while (i < n) {
    unsigned char byte = static_cast<unsigned char>(page[i]);
    if (byte == '<') return false;
    if (IsLineEnd(static_cast<char>(byte))) {
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    if (byte == '&') {
      // A reference ends at the first ";" after it, before any "<" (no text
      // run crosses one), and holds no other "&"; one that does not resolve
      // stays as written.
      const std::size_t semi = nextSemicolon_.Find(page, i + 1);
      if (semi != npos && semi < nextTag_.Find(page, i + 1) && nextAmpersand_.Find(page, i + 1) > semi) {
        if (const auto decoded = ResolveCharacterReference(page.substr(i + 1, semi - i - 1))) {
          byte = *decoded;
          next = semi + 1;
        }
      }
    }
    i = next;
    const char lower = lower_[byte];
    if (IsLineEnd(lower)) continue;
    if (lower == ' ' && afterBlank) continue;
    afterBlank = lower == ' ';
    if (lower != needle_[matched]) return false;
    if (++matched == needle_.size()) return true;
  }
  return false;
}

void PageMatcher::ForgetPage() const {
  nextSemicolon_.Reset();
  nextTag_.Reset();
  nextAmpersand_.Reset();
}

bool PageMatcher::MayContain(std::string_view page) const {
  ForgetPage();
  return needle_.empty() || FirstCandidate(page, 0) != npos;
}

std::size_t NextByteFinder::Find(std::string_view page, std::size_t from) {
  const std::size_t n = page.size();
  if (from >= n) return npos;
  const auto search = [&](std::size_t begin, std::size_t end) {
    const void* hit = std::memchr(page.data() + begin, byte_, end - begin);
    return hit == nullptr ? npos : static_cast<std::size_t>(static_cast<const char*>(hit) - page.data());
  };
  if (from_ <= at_ && from <= at_) {
    if (from < from_) {  // only the stretch before the known one is new
      const std::size_t found = search(from, from_);
      if (found != npos) at_ = found;
      from_ = from;
    }
  } else {
    const std::size_t found = search(from, n);
    from_ = from;
    at_ = found == npos ? n : found;
  }
  return at_ == n ? npos : at_;
}

std::size_t PageMatcher::FirstCandidate(std::string_view page, std::size_t from) const {
  const auto* data = reinterpret_cast<const unsigned char*>(page.data());
  const std::size_t n = page.size();
  std::size_t i = from;
#if defined(__SSE2__)
  if (starters_.size() <= 4) {
    __m128i wanted[4];
    for (std::size_t k = 0; k < 4; ++k) {
      wanted[k] = _mm_set1_epi8(static_cast<char>(starters_[std::min(k, starters_.size() - 1)]));
    }
    // A starter other than "&" whose next byte cannot continue the text is no
    // candidate: checking the pair in the block spares most calls of MatchesAt.
    const bool pairs = !seconds_.empty() && seconds_.size() <= 6;
    __m128i following[6];
    for (std::size_t k = 0; k < 6; ++k) {
      following[k] =
          _mm_set1_epi8(static_cast<char>(pairs ? seconds_[std::min(k, seconds_.size() - 1)] : '&'));
    }
    const __m128i ampersand = _mm_set1_epi8('&');
    for (; i + 17 <= n; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      __m128i any =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, wanted[0]), _mm_cmpeq_epi8(block, wanted[1])),
                       _mm_or_si128(_mm_cmpeq_epi8(block, wanted[2]), _mm_cmpeq_epi8(block, wanted[3])));
      if (pairs) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
        const __m128i second = _mm_or_si128(
            _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(next, following[0]), _mm_cmpeq_epi8(next, following[1])),
                _mm_or_si128(_mm_cmpeq_epi8(next, following[2]), _mm_cmpeq_epi8(next, following[3]))),
            _mm_or_si128(_mm_cmpeq_epi8(next, following[4]), _mm_cmpeq_epi8(next, following[5])));
        any = _mm_and_si128(any, _mm_or_si128(second, _mm_cmpeq_epi8(block, ampersand)));
      }
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(any));
      while (mask != 0) {
        const auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
        if (MatchesAt(page, i + bit)) return i + bit;
        mask &= mask - 1;
      }
    }
  }
#endif
  for (; i < n; ++i) {
    if (isStarter_[data[i]] && MatchesAt(page, i)) return i;
  }
  return npos;
}

namespace {

// One index line on its way through the scan.
struct Slot {
  bool hit = false;
  bool missing = false;  // the quiet read found no file: the calling thread looks again
  // 0: not tested yet; 1: tested (or found missing).
  std::atomic<int> state{0};
};

// Lines are claimed in visiting order by the calling thread and the workers
// alike; each claimer reads its page quietly and tests it. The calling thread
// alone takes the results in visiting order, reads again (with the lookup's
// message) a page that was not found, and reports progress, so that hits,
// their order, the messages and the stopping point are those of a scan that
// visits one line after another.
class Scan {
 public:
  Scan(std::span<const std::string_view> lines, std::string_view text, const ScanOptions& options)
      : lines_(lines), text_(text), options_(options), slots_(std::make_unique<Slot[]>(lines.size())) {}

  std::vector<SearchHitView> Run(const ScanProgress& progress) {
    const int total = Total();
    // Room for a hit a line at once: memory the hits do not reach is never
    // touched, and thousands of hits are not copied at each growth.
    hits_.reserve(lines_.size());
    int workers = options_.workers;
    if (workers < 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1;
    workers = std::min(workers, total / 16);
    std::vector<std::jthread> threads;
    for (int w = 0; w < workers; ++w) threads.emplace_back([this] { WorkerLoop(); });

    PageMatcher matcher(text_);
    std::string page;
    while (merged_ < total) {
      Slot& slot = slots_[static_cast<std::size_t>(merged_)];
      if (slot.state.load(std::memory_order_acquire) == 0) {
        // Nothing to take yet: test the next line here, or wait for a worker.
        if (!ClaimAndTest(matcher, page)) slot.state.wait(0, std::memory_order_acquire);
        if (failed_.load()) break;
        continue;
      }
      if (slot.missing) RetryMissing(matcher, merged_);
      if (slot.hit) Add(lines_[LineOf(merged_)]);
      ++merged_;
      if (progress && !progress(merged_, total)) break;
    }
    stop_.store(true);
    threads.clear();  // joins
    if (failure_) std::rethrow_exception(failure_);
    return std::move(hits_);
  }

 private:
  int Total() const { return static_cast<int>(lines_.size()); }
  std::size_t LineOf(int k) const { return lines_.size() - 1 - static_cast<std::size_t>(k); }

  // Reads and tests the next unclaimed line; false when every line is claimed.
  bool ClaimAndTest(PageMatcher& matcher, std::string& page) {
    const int k = claimed_.fetch_add(1);
    if (k >= Total()) return false;
    Slot& slot = slots_[static_cast<std::size_t>(k)];
    try {
      const std::string_view file = IndexLineFile(lines_[LineOf(k)]);
      if (!file.empty()) {
        bool found = false;
        {
          const ArchiveReadLock lock;
          found = ReadPackedFileInto(page, file);
        }
        if (found) {
          slot.hit = Test(matcher, page);
        } else {
          slot.missing = true;
        }
      }
    } catch (...) {
      Fail();
    }
    slot.state.store(1, std::memory_order_release);
    slot.state.notify_all();
    return true;
  }

  bool Test(PageMatcher& matcher, const std::string& page) const {
    return options_.preFilter ? matcher.Contains(page) : matcher.ContainsExact(page);
  }

  // A page the quiet read did not find is looked up again here, on the calling
  // thread, so the lookup shows its message in visiting order.
  void RetryMissing(PageMatcher& matcher, int k) {
    std::string page;
    const SearchIndexLine line = ParseIndexLine(lines_[LineOf(k)]);
    Slot& slot = slots_[static_cast<std::size_t>(k)];
    if (LoadPackedFile(page, line.file)) slot.hit = Test(matcher, page);
  }

  void WorkerLoop() {
    PageMatcher matcher(text_);
    std::string page;
    while (!stop_.load(std::memory_order_relaxed) && ClaimAndTest(matcher, page)) {
    }
  }

  void Fail() {
    std::lock_guard lock(failureMutex_);
    if (!failure_) failure_ = std::current_exception();
    stop_.store(true);
    failed_.store(true);
  }

  // Lists a hit unless one with the same line, without regard to case, is
  // listed already. Hits are kept by the hash of that line; only hits with an
  // equal hash are compared byte for byte.
  void Add(std::string_view line) {
    const SearchHitView hit{IndexLineTitle(line), IndexLineFile(line)};
    LowerLine(hit, lowered_);
    const std::size_t hash = std::hash<std::string_view>{}(lowered_);
    const auto [first, last] = listed_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      LowerLine(hits_[it->second], listedLowered_);
      if (listedLowered_ == lowered_) return;
    }
    listed_.emplace(hash, hits_.size());
    hits_.push_back(hit);
  }

  static void LowerLine(const SearchHitView& hit, std::string& out) {
    out.clear();
    out += hit.title;
    out += '=';
    out += hit.file;
    for (char& c : out) c = LowerCp1251(c);
  }

  std::span<const std::string_view> lines_;
  std::string text_;
  ScanOptions options_;
  std::unique_ptr<Slot[]> slots_;
  std::atomic<int> claimed_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  int merged_ = 0;
  std::vector<SearchHitView> hits_;
  std::unordered_multimap<std::size_t, std::size_t> listed_;  // hash of the lowered line: place in hits_
  std::string lowered_;
  std::string listedLowered_;
  std::mutex failureMutex_;
  std::exception_ptr failure_;
};

}  // namespace

std::vector<SearchHit> FindChapterHits(const ContentsModel& contents, std::string_view text) {
  std::vector<SearchHit> hits;
  if (text.empty()) return hits;
  const std::string lowered = LowerCp1251(text);
  for (const ContentsEntry& entry : contents.entries) {
    if (entry.node < 0 || static_cast<std::size_t>(entry.node) >= contents.nodes.size()) continue;
    const std::string& caption = contents.nodes[static_cast<std::size_t>(entry.node)].caption;
    if (LowerCp1251(caption).find(lowered) != std::string::npos) hits.push_back({caption, entry.file});
  }
  return hits;
}

std::vector<SearchHitView> ScanPageLines(std::span<const std::string_view> indexLines, std::string_view text,
                                         const ScanProgress& progress, const ScanOptions& options) {
  if (text.empty() || indexLines.empty()) return {};
  Scan scan(indexLines, text, options);
  return scan.Run(progress);
}

std::vector<SearchHit> ScanPages(std::span<const std::string_view> indexLines, std::string_view text,
                                 const ScanProgress& progress, const ScanOptions& options) {
  const std::vector<SearchHitView> views = ScanPageLines(indexLines, text, progress, options);
  std::vector<SearchHit> hits;
  hits.reserve(views.size());
  for (const SearchHitView& view : views) hits.push_back({std::string(view.title), std::string(view.file)});
  return hits;
}

std::vector<SearchHit> ScanPages(const std::vector<std::string>& indexLines, std::string_view text,
                                 const ScanProgress& progress, const ScanOptions& options) {
  const std::vector<std::string_view> lines(indexLines.begin(), indexLines.end());
  return ScanPages(lines, text, progress, options);
}

}  // namespace folio
