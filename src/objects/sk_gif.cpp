/*
 * Shows an animated GIF in a label through a QMovie that reads from a buffer holding the file's
 * bytes. LoadAnimation first decodes one frame from a separate buffer and gives up if that fails.
 * Only then does it build the new movie, set it on the label and delete the old one.
 */
#include "objects/sk_gif.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonObject>
#include <QMovie>

#include "core/files/archive.h"
#include "objects/control_setup.h"
#include "platform/qt_text.h"

namespace folio {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent), TSkObject(this, ObjectKind::Gif) {
  TakeInitialBounds(*this);
}

bool TSkGif::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey, key, value)) return true;
  if (key == "load") {
    LoadAnimation(value);
    return true;
  }
  return TSkObject::ApplyKey(context, key, value);
}

void TSkGif::LoadAnimation(const std::string& file) {
  // The name is stored before the bytes are checked, so asking again for a name whose bytes failed
  // to decode does nothing.
  if (file.empty() || file == fileName_) return;
  fileName_ = file;
  const TPack pack(file);
  const QByteArray bytes(pack.Bytes().data(), static_cast<qsizetype>(pack.Size()));
  {
    // Bytes whose first frame does not decode leave the animation shown.
    QBuffer probe;
    probe.setData(bytes);
    probe.open(QIODevice::ReadOnly);
    QImageReader reader(&probe, QByteArrayLiteral("GIF"));
    if (reader.read().isNull()) return;
  }
  // The movie reads its frames from a buffer that it owns, holding the file's bytes.
  auto* buffer = new QBuffer();
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  auto* movie = new QMovie(buffer, QByteArrayLiteral("GIF"), this);
  // Parented to the movie, the buffer is deleted together with it; the movie itself belongs to the
  // label.
  buffer->setParent(movie);
  // CacheAll keeps every decoded frame, so later loops do not decode the bytes again.
  movie->setCacheMode(QMovie::CacheAll);
  QMovie* old = movie_;
  movie_ = movie;
  // The label is given the new movie before the old one is deleted, so it never holds a deleted
  // movie.
  setMovie(movie);
  movie->start();
  delete old;
}

void TSkGif::Describe(QJsonObject& out) const {
  out["file"] = ToQString(fileName_);
  // The QPointer is null until a load succeeds, and all three numbers are then reported as 0.
  if (movie_) {
    const QSize frame = movie_->frameRect().size();
    out["picture_width"] = frame.width();
    out["picture_height"] = frame.height();
    out["frames"] = movie_->frameCount();
  } else {
    out["picture_width"] = 0;
    out["picture_height"] = 0;
    out["frames"] = 0;
  }
}

}  // namespace folio
