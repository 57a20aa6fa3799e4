#include "app/typed_search.h"

#include <QMetaObject>
#include <QPointer>
#include <sys/resource.h>
#include <unistd.h>

namespace folio {

TypedSearch::TypedSearch(QObject* parent) : QObject(parent) {}

TypedSearch::~TypedSearch() {
  if (thread_.joinable()) {
    thread_.request_stop();
    wake_.notify_all();
    thread_.join();
  }
}

void TypedSearch::Prepare(std::vector<std::string> indexLines) {
  if (thread_.joinable()) return;
  thread_ = std::jthread(
      [this, lines = std::move(indexLines)](std::stop_token stop) mutable { Work(stop, std::move(lines)); });
}

void TypedSearch::Request(std::string text, Answer answer) {
  const std::uint64_t generation = ++generation_;
  answer_ = std::move(answer);
  {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(text);
    pendingGeneration_ = generation;
  }
  wake_.notify_all();
}

void TypedSearch::Cancel() {
  ++generation_;
  answer_ = {};
  const std::lock_guard lock(mutex_);
  pending_.reset();
}

void TypedSearch::Work(std::stop_token stop, std::vector<std::string> lines) {
  // Below the window's thread: on a machine with few processors the build
  // (this thread and the readers it starts, which inherit the priority) must
  // not hold up the window while the reader types.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
  std::unique_ptr<ManualText> text = ManualText::Build(lines, stop);
  if (!text) return;
  memoryBytes_ = text->MemoryBytes();
  pageBytes_ = text->PageBytes();
  ready_ = true;

  constexpr std::size_t kSlice = 256;  // pages looked at between two looks for a request
  const auto pages = static_cast<std::size_t>(text->PageCount());
  std::size_t checkAt = pages;  // the next page to look at; pages: no look under way
  int reread = 0;               // pages read again during the look under way
  std::string last;             // the latest request answered
  std::uint64_t lastGeneration = 0;
  for (;;) {
    std::optional<std::string> find;
    std::uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [&] { return pending_.has_value() || checkAt < pages; })) return;
      if (pending_) {
        find = std::move(pending_);
        pending_.reset();
        generation = pendingGeneration_;
      }
    }
    if (find) {
      if (generation != generation_.load()) continue;  // a newer request came meanwhile
      SearchAndAnswer(*text, *find, generation);
      last = std::move(*find);
      lastGeneration = generation;
      checkAt = 0;  // look at the pages again while the reader pauses
      reread = 0;
      continue;
    }
    // Pages are read again quietly: a missing page gives no message per key.
    reread += text->RefreshPages(checkAt, kSlice);
    checkAt = std::min(pages, checkAt + kSlice);
    if (checkAt == pages && reread > 0 && lastGeneration == generation_.load()) {
      SearchAndAnswer(*text, last, lastGeneration);
      reread = 0;
    }
  }
}

void TypedSearch::SearchAndAnswer(ManualText& text, const std::string& find, std::uint64_t generation) {
  std::vector<SearchHit> hits = text.Find(find, false);
  SortSearchHits(hits);  // here, not on the window's thread
  memoryBytes_ = text.MemoryBytes();
  QMetaObject::invokeMethod(
      this,
      [this, generation, hits = std::move(hits)]() mutable {
        if (generation != generation_.load() || !answer_) return;
        answer_(std::move(hits));
      },
      Qt::QueuedConnection);
}

}  // namespace folio
