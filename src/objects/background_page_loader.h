#pragma once
// BackgroundPageLoader: parses a big page into a QTextDocument of its own in a
// worker thread while the display keeps the page shown on screen, with a busy
// cursor, and tells the display (polling every 10 ms) when the document is ready.
//
// The caller reads and decodes the bytes on the interface thread (the archive is
// not for other threads) and hands the HTML over. The worker's document has no
// display to read resources through: Qt asks for resources while parsing only
// for style sheets and background pictures, and a page that asked is flagged so
// that the display parses it again on the interface thread. Once the document's
// parent is the display, its pictures are read through the display as for any
// page.

#include <QFont>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class QTextDocument;

namespace folio {

class BackgroundPageLoader {
 public:
  // Pages of at least this many bytes are worth a worker: a parse of that size
  // takes a few tens of milliseconds, below what a reader notices.
  static constexpr std::size_t kMinimumBytes = 64 * 1024;

  // What a load is for, handed back with the parsed document.
  struct Request {
    std::string file;       // full name
    std::string anchor;     // of a page load
    int historyIndex = -1;  // of a history step, else -1
    int position = 0;       // of a history step
    QString html;
  };
  struct Result {
    Request request;
    std::unique_ptr<QTextDocument> document;  // on the interface thread, without parent
    bool askedForResource = false;            // parse it again where resources can be read
  };

  // `ready` runs on the interface thread once the parse has finished; it is
  // expected to Take the result.
  explicit BackgroundPageLoader(std::function<void()> ready);
  // Waits for a worker still parsing (it must not outlive its owner).
  ~BackgroundPageLoader();
  BackgroundPageLoader(const BackgroundPageLoader&) = delete;
  BackgroundPageLoader& operator=(const BackgroundPageLoader&) = delete;

  // Starts parsing `request.html` with `font` as the document's default font.
  // One load at a time: the caller takes a pending one first.
  void Start(Request request, const QFont& font);
  bool Pending() const { return pending_ != nullptr; }
  // The full name of the page being parsed; only while Pending.
  const std::string& PendingFile() const;
  // Waits for the pending parse and hands its document over; nothing is pending
  // afterwards.
  Result Take();
  // Pages parsed so far.
  int ParseCount() const { return parses_; }

 private:
  struct Load;
  void Poll();

  std::function<void()> ready_;
  std::unique_ptr<Load> pending_;
  QTimer poll_;
  int parses_ = 0;
};

}  // namespace folio
