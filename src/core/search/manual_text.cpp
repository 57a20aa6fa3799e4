#include "core/search/manual_text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/disk_files.h"
#include "core/files/paths.h"
#include "core/search/page_text.h"
#include "core/search/search_index.h"

namespace folio {
namespace {

// The size and modification time of a native path; false when it cannot be read.
template <class Stamp>
bool StampOf(const std::string& native, Stamp& stamp) {
  struct stat info {};
  if (native.empty() || ::stat(native.c_str(), &info) != 0) return false;
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

// Reads a whole regular file into bytes (its buffer reused) with one open and
// one fstat, which gives the stamp too; false when it cannot be read.
template <class Stamp>
bool ReadStampedFile(const std::string& native, std::string& bytes, Stamp& stamp) {
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (read) {
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
      if (used == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
      const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        read = got == 0;
        break;
      }
      used += static_cast<std::size_t>(got);
      // The whole size in a shorter read than asked for: the end.
      if (used == static_cast<std::size_t>(info.st_size) && used < bytes.size()) break;
    }
    bytes.resize(used);
  }
  ::close(fd);
  return read;
}

}  // namespace

std::vector<char> PagesHoldingText(std::string_view joined, const std::vector<std::size_t>& starts,
                                   std::string_view lowered) {
  std::vector<char> holds(starts.empty() ? 0 : starts.size() - 1, 0);
  if (lowered.empty() || lowered.find('\n') != std::string_view::npos || holds.empty()) return holds;
  const char* const base = joined.data();
  std::size_t from = starts.front();
  const std::size_t end = starts.back();
  while (from < end) {
    const void* found = ::memmem(base + from, end - from, lowered.data(), lowered.size());
    if (found == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - base);
    const auto page =
        static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1);
    holds[page] = 1;
    from = starts[page + 1];
  }
  return holds;
}

bool ManualText::ReadQuietly(Page& page, std::string& bytes) {
  const ArchiveReadLock lock;
  page.missing = true;
  page.stamp = {};
  page.bytes = 0;
  page.origin.clear();
  // Most pages are loose files spelt as the lookup spells them: opened at once
  // (as the lookup opens them first), the stamp from the same open; no walk of
  // the folders and no second look at the file.
  const TDatPack& state = ArchiveState();
  const std::string relative = MakeDataRelative(page.file, state.dataFolder);  // as the lookup
  const std::string resolved = ResolveDataPath(relative, state.dataFolder);
  if (FindEntry(relative) < 0 && !(resolved.size() >= 2 && resolved[1] == ':')) {
    std::string native = NativePath(resolved);
    if (native.find('\0') == std::string::npos && ReadStampedFile(native, bytes, page.stamp)) {
      page.origin = std::move(native);
      page.missing = false;
      page.bytes = bytes.size();
      return true;
    }
  }
  // Else the lookup's own way: the archive, or the walk without regard to case.
  const auto origin = PackedFileOrigin(page.file);
  page.origin = origin ? *origin : std::string{};
  // The stamp is taken before the read: a change after it is seen next time.
  if (!StampOf(page.origin, page.stamp)) page.stamp = {};
  page.missing = !TryLoadPackedFile(bytes, page.file);
  if (page.missing) {
    page.origin.clear();
    return false;
  }
  page.bytes = bytes.size();
  return true;
}

bool ManualText::ReadPage(Page& page, std::string& folded, bool report) {
  folded.clear();
  std::string bytes;
  bool found = false;
  if (report) {
    found = LoadPackedFile(bytes, page.file);
    if (const auto origin = PackedFileOrigin(page.file)) page.origin = *origin;
  } else {
    found = ReadQuietly(page, bytes);
  }
  if (report && !StampOf(page.origin, page.stamp)) page.stamp = {};
  page.missing = !found;
  if (!found) page.origin.clear();
  page.bytes = bytes.size();
  if (found) PageTextFolder().Append(bytes, folded);
  return found;
}

std::unique_ptr<ManualText> ManualText::Build(const std::vector<std::string>& indexLines,
                                              std::stop_token stop, const ManualTextOptions& options) {
  std::unique_ptr<ManualText> manual(new ManualText);
  std::unordered_map<std::string, std::int32_t> pageByFile;
  std::unordered_map<std::string, std::int32_t> keyByLine;
  manual->lines_.reserve(indexLines.size());
  for (const std::string& raw : indexLines) {
    SearchIndexLine parsed = ParseIndexLine(raw);
    Line line;
    if (!parsed.file.empty()) {
      const auto [it, added] =
          pageByFile.try_emplace(parsed.file, static_cast<std::int32_t>(manual->pages_.size()));
      if (added) manual->pages_.push_back({parsed.file, {}, {}, 0, true});
      line.page = it->second;
    }
    const std::string key = LowerCp1251(SearchResultLine({parsed.title, parsed.file}));
    line.key = keyByLine.try_emplace(key, static_cast<std::int32_t>(keyByLine.size())).first->second;
    line.title = std::move(parsed.title);
    manual->lines_.push_back(std::move(line));
  }
  manual->keyCount_ = static_cast<int>(keyByLine.size());

  // Pages are claimed in turn by the calling thread and the workers; each
  // reads its page quietly, folds it into a buffer of its own and splits it
  // into tokens numbered by that thread; the numbers are joined at the end.
  const std::size_t count = manual->pages_.size();
  int workers = options.workers;
  if (workers < 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1;
  workers = std::min<int>(workers, static_cast<int>(count / 16));
  std::vector<PageTokenizer> parts(static_cast<std::size_t>(workers) + 1);
  std::atomic<std::size_t> next{0};
  auto work = [&](PageTokenizer& tokenizer) {
    PageTextFolder folder;
    std::string bytes;
    std::string folded;
    for (std::size_t k; !stop.stop_requested() && (k = next.fetch_add(1)) < count;) {
      if (!ReadQuietly(manual->pages_[k], bytes)) continue;
      folded.clear();
      folder.Append(bytes, folded);
      tokenizer.Add(k, folded);
    }
  };
  {
    std::vector<std::jthread> threads;
    for (int w = 1; w <= workers; ++w)
      threads.emplace_back(work, std::ref(parts[static_cast<std::size_t>(w)]));
    work(parts.front());
  }
  if (stop.stop_requested()) return nullptr;

  for (const Page& page : manual->pages_) manual->pageBytes_ += page.bytes;
  manual->coded_ = CodedText::Join(count, parts);
  return manual;
}

void ManualText::Replace(std::size_t page, const std::string& folded) { coded_.Replace(page, folded); }

int ManualText::RefreshPages(std::size_t from, std::size_t count) {
  int read = 0;
  std::string folded;
  const std::size_t end = from + std::min(count, pages_.size() - std::min(from, pages_.size()));
  for (std::size_t k = from; k < end; ++k) {
    Page& page = pages_[k];
    Stamp now;
    if (page.missing) {
      const ArchiveReadLock lock;
      if (!PackedFileOrigin(page.file)) continue;
    } else if (StampOf(page.origin, now) && now == page.stamp) {
      continue;
    }
    const std::uint64_t oldBytes = page.bytes;
    ReadPage(page, folded, false);
    pageBytes_ = pageBytes_ - oldBytes + page.bytes;
    Replace(k, folded);
    ++read;
  }
  return read;
}

std::vector<SearchHit> ManualText::Find(std::string_view text, bool reportMissing) {
  std::vector<SearchHit> hits;
  if (text.empty() || lines_.empty()) return hits;
  const std::string needle = LowerCp1251(text);
  const bool searchable = needle.find('\n') == std::string::npos;

  std::vector<char> holds = coded_.PagesHolding(needle);

  std::vector<char> seen(static_cast<std::size_t>(keyCount_), 0);
  std::string folded;
  for (std::size_t k = lines_.size(); k-- > 0;) {
    const Line& line = lines_[k];
    if (line.page < 0) continue;
    const auto index = static_cast<std::size_t>(line.page);
    Page& page = pages_[index];
    if (page.missing && reportMissing) {
      // Looked up again with the lookup's message, as the scan does.
      if (ReadPage(page, folded, true)) {
        pageBytes_ += page.bytes;
        Replace(index, folded);
        holds[index] = searchable && folded.find(needle) != std::string::npos;
      }
    }
    if (!holds[index] || seen[static_cast<std::size_t>(line.key)]) continue;
    seen[static_cast<std::size_t>(line.key)] = 1;
    hits.push_back({line.title, page.file});
  }
  return hits;
}

std::size_t ManualText::MemoryBytes() const {
  std::size_t bytes = sizeof(*this) + coded_.MemoryBytes() + lines_.capacity() * sizeof(Line) +
                      pages_.capacity() * sizeof(Page);
  for (const Line& line : lines_) bytes += line.title.capacity() > 15 ? line.title.capacity() + 1 : 0;
  for (const Page& page : pages_) {
    for (const std::string* s : {&page.file, &page.origin})
      bytes += s->capacity() > 15 ? s->capacity() + 1 : 0;
  }
  return bytes;
}

}  // namespace folio
