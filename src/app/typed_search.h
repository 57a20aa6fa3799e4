#pragma once
// TypedSearch: the search over every page as the reader types. It keeps the
// manual's text in memory (ManualText) and owns the one thread that builds and
// searches it, so the window never waits on either: the text is built once,
// in the background at a lower priority than the window's thread, and each
// request searches memory. A newer request replaces one not yet started, and
// the answer of an older request is never delivered.
//
// Changed pages: after each answer the thread looks at the pages' sizes and
// times again, a slice of pages at a time so that a new request waits for one
// slice at most, and reads the changed pages again; when it read any, the
// latest request is answered again. So the search itself never waits for the
// ten thousand looks of a big manual.
// The text is dropped with this object (when the manual closes).

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/search/manual_text.h"

namespace folio {

class TypedSearch : public QObject {
  Q_OBJECT
 public:
  using Answer = std::function<void(std::vector<SearchHit> hits)>;

  explicit TypedSearch(QObject* parent = nullptr);
  ~TypedSearch() override;

  // Starts building the text from the index lines (once; later calls do nothing).
  void Prepare(std::vector<std::string> indexLines);
  bool Prepared() const { return thread_.joinable(); }
  // Whether the text is built.
  bool Ready() const { return ready_.load(); }

  // Asks for the hits of the text (as typed), sorted as the list shows them; answer runs on this object's
  // thread, unless a later Request or Cancel came first. A request made before
  // the text is built is answered once it is.
  void Request(std::string text, Answer answer);
  void Cancel();

  // The text in memory's size and the pages' bytes (0 before it is built).
  std::size_t MemoryBytes() const { return memoryBytes_.load(); }
  std::size_t PageBytes() const { return pageBytes_.load(); }

 private:
  void Work(std::stop_token stop, std::vector<std::string> lines);
  void SearchAndAnswer(ManualText& text, const std::string& find, std::uint64_t generation);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<std::string> pending_;  // the text of the request not yet started
  std::uint64_t pendingGeneration_ = 0;
  std::atomic<std::uint64_t> generation_{0};  // the latest request's number
  Answer answer_;                             // the latest request's answer (this thread only)
  std::atomic<bool> ready_{false};
  std::atomic<std::size_t> memoryBytes_{0};
  std::atomic<std::size_t> pageBytes_{0};
  std::jthread thread_;  // last: stopped and joined first
};

}  // namespace folio
