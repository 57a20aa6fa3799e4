/*
 * Plays the animated GIFs of a page. Start checks the bytes, makes one QMovie per picture name
 * over an in-memory buffer, and forwards each new frame through the handler given at construction.
 * The map from name to movie owns every movie. StopAll, also run by the destructor, stops and
 * deletes them all, so no handler runs after the page is left.
 */
#include "objects/page_movies.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>

namespace folio {
namespace {

bool IsAnimatedGif(const QByteArray& bytes) {
  // The GIF signature is checked first, so other bytes are never handed to the image reader.
  if (!bytes.startsWith("GIF8")) return false;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  // Only a GIF that supports animation and has more than one frame gets a movie.
  return reader.supportsAnimation() && reader.imageCount() > 1;
}

}  // namespace

PageMovies::PageMovies(FrameHandler onFrame) : onFrame_(std::move(onFrame)) {}

PageMovies::~PageMovies() { StopAll(); }

bool PageMovies::Start(const QUrl& name, const QByteArray& bytes) {
  // A picture already playing answers true without restarting, and the new bytes are not used.
  if (movies_.contains(name)) return true;
  if (!IsAnimatedGif(bytes)) return false;
  auto movie = std::make_unique<QMovie>();
  // The buffer is parented to the movie, so it is deleted together with the movie.
  auto* buffer = new QBuffer(movie.get());  // the movie reads its frames from it
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  movie->setDevice(buffer);
  movie->setFormat("gif");
  movie->setCacheMode(QMovie::CacheAll);
  QMovie* const raw = movie.get();
  QObject::connect(raw, &QMovie::frameChanged, raw,
                   [this, name, raw](int) { onFrame_(name, raw->currentPixmap()); });
  movies_.emplace(name, std::move(movie));
  raw->start();
  return true;
}

void PageMovies::StopAll() {
  // Each movie is stopped before it is deleted with the map.
  for (auto& [name, movie] : movies_) movie->stop();
  movies_.clear();
}

int PageMovies::Running() const {
  int running = 0;
  // Only movies in the Running state are counted; paused or finished ones are not.
  for (const auto& [name, movie] : movies_) running += movie->state() == QMovie::Running ? 1 : 0;
  return running;
}

}  // namespace folio
