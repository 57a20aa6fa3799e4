/*
 * Keeps small PNG pictures of manuals' start screens in a cache folder and makes missing or stale
 * ones by running the viewer with --screenshot, one folder at a time through a single QProcess.
 * Request answers at once through Ready when Cached finds an up-to-date picture; otherwise it
 * queues the folder. StartNext launches the next folder, and OnFinished, reached on exit or on a
 * failed start, shrinks the screenshot, emits Ready and starts the one after.
 */
#include "app/shelf_pictures.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace folio {
namespace {

// Width in pixels of a stored picture; scaledToWidth sets the height from the screenshot's
// proportions.
constexpr int kPictureWidth = 192;

// The newest of the files the start screen is made from.
QDateTime ManualChanged(const QString& folder) {
  // Stays invalid when no .dat or .txt file is found, and Cached then keeps whatever picture
  // exists.
  QDateTime newest;
  const QDir dir(folder);
  for (const QFileInfo& info :
       dir.entryInfoList({QStringLiteral("*.dat"), QStringLiteral("*.txt")}, QDir::Files)) {
    if (!newest.isValid() || info.lastModified() > newest) newest = info.lastModified();
  }
  return newest;
}

}  // namespace

ShelfPictures::ShelfPictures(QString viewer, QString cacheFolder, QObject* parent)
    : QObject(parent), viewer_(std::move(viewer)), cacheFolder_(std::move(cacheFolder)) {
  connect(&process_, &QProcess::finished, this, &ShelfPictures::OnFinished);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A failed start brings no finished signal, so it is passed on here; without this current_
    // would stay set and the queue would stop.
    if (error == QProcess::FailedToStart) OnFinished(-1, QProcess::CrashExit);
  });
}

ShelfPictures::~ShelfPictures() {
  // Emptied first, so an OnFinished run while the process is being killed starts nothing new.
  queue_.clear();
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(2000);
  }
}

QString ShelfPictures::PicturePath(const QString& folder) const {
  // The first 16 hex digits of the SHA-1 of the path's UTF-8 bytes, so the same folder string
  // always gives the same file name.
  const QByteArray hash =
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QDir(cacheFolder_).filePath(QString::fromLatin1(hash) + QStringLiteral(".png"));
}

QString ShelfPictures::Cached(const QString& folder) const {
  const QFileInfo picture(PicturePath(folder));
  if (!picture.exists()) return {};
  const QDateTime changed = ManualChanged(folder);
  return changed.isValid() && changed > picture.lastModified() ? QString() : picture.filePath();
}

void ShelfPictures::Request(const QString& folder) {
  if (const QString cached = Cached(folder); !cached.isEmpty()) {
    emit Ready(folder, cached);
    return;
  }
  if (folder == current_ || std::find(queue_.begin(), queue_.end(), folder) != queue_.end()) return;
  queue_.push_back(folder);
  StartNext();
}

void ShelfPictures::StartNext() {
  if (process_.state() != QProcess::NotRunning || queue_.empty()) return;
  current_ = queue_.front();
  queue_.pop_front();
  QDir().mkpath(cacheFolder_);
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start(viewer_, {QStringLiteral("--screenshot"),
                           PicturePath(current_) + QStringLiteral(".full.png"), current_});
}

// Success is judged only by whether the screenshot file can be read, not by the exit code or
// status.
void ShelfPictures::OnFinished(int /*exitCode*/, QProcess::ExitStatus /*status*/) {
  const QString folder = current_;
  current_.clear();
  const QString full = PicturePath(folder) + QStringLiteral(".full.png");
  // A start screen that says something is still a picture worth showing; only a
  // picture that was not written is none.
  QImage image(full);
  QFile::remove(full);
  if (!image.isNull()) {
    const QString picture = PicturePath(folder);
    if (image.scaledToWidth(kPictureWidth, Qt::SmoothTransformation).save(picture, "PNG"))
      emit Ready(folder, picture);
  }
  StartNext();
}

}  // namespace folio
