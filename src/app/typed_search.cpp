#include "app/typed_search.h"

#include <QMetaObject>
#include <QPointer>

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
  std::unique_ptr<ManualText> text = ManualText::Build(lines, stop);
  if (!text) return;
  memoryBytes_ = text->MemoryBytes();
  pageBytes_ = text->PageBytes();
  ready_ = true;
  for (;;) {
    std::string find;
    std::uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
      find = std::move(*pending_);
      pending_.reset();
      generation = pendingGeneration_;
    }
    // Pages are read again quietly: a missing page gives no message per key.
    text->Refresh();
    if (generation != generation_.load()) continue;  // a newer request came meanwhile
    std::vector<SearchHit> hits = text->Find(find, false);
    SortSearchHits(hits);  // here, not on the window's thread
    memoryBytes_ = text->MemoryBytes();
    QMetaObject::invokeMethod(
        this,
        [this, generation, hits = std::move(hits)]() mutable {
          if (generation != generation_.load() || !answer_) return;
          answer_(std::move(hits));
        },
        Qt::QueuedConnection);
  }
}

}  // namespace folio
