#pragma once
// Pictures of the manuals' start screens for the shelf, made in the background by
// the viewer itself ("folio --screenshot PNG FOLDER", one at a time) and kept in a
// cache folder (~/.cache/folio/shelf) as small PNG files named after the manual's
// folder. A picture is made again when the manual's files are newer than it. The
// shelf paints first and adds each picture as it comes.

#include <QObject>
#include <QProcess>
#include <QString>
#include <deque>

namespace folio {

class ShelfPictures : public QObject {
  Q_OBJECT
 public:
  ShelfPictures(QString viewer, QString cacheFolder, QObject* parent = nullptr);
  ~ShelfPictures() override;

  // The cached picture of `folder` when it is up to date; "" otherwise.
  QString Cached(const QString& folder) const;
  // Asks for a picture; Ready follows at once for a cached one, later for a made one.
  void Request(const QString& folder);
  // Where the picture of `folder` is kept.
  QString PicturePath(const QString& folder) const;

 signals:
  void Ready(const QString& folder, const QString& picture);

 private:
  void StartNext();
  void OnFinished(int exitCode, QProcess::ExitStatus status);

  QString viewer_;
  QString cacheFolder_;
  QProcess process_;
  QString current_;
  std::deque<QString> queue_;
};

}  // namespace folio
