#pragma once
// PageMovies: the animated GIFs of the page a display shows. Each animated
// picture gets a QMovie over its bytes; every new frame goes to the page through
// `onFrame` (the display puts it in its document as that picture and repaints).
// The movies are stopped and deleted when the page changes (StopAll), so no
// timer runs for a page no longer shown. A picture of one frame gets no movie.

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

class QMovie;
class QPixmap;

namespace folio {

class PageMovies {
 public:
  using FrameHandler = std::function<void(const QUrl& name, const QPixmap& frame)>;
  explicit PageMovies(FrameHandler onFrame);
  ~PageMovies();
  PageMovies(const PageMovies&) = delete;
  PageMovies& operator=(const PageMovies&) = delete;

  // Starts the movie of picture `name` when `bytes` are an animated GIF and it has
  // none yet; true when it plays.
  bool Start(const QUrl& name, const QByteArray& bytes);
  void StopAll();
  int Running() const;

 private:
  FrameHandler onFrame_;
  std::map<QUrl, std::unique_ptr<QMovie>> movies_;
};

}  // namespace folio
