#include "app/shelf_import.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace folio {

ShelfImport::ShelfImport(QString importer, QObject* parent)
    : QObject(parent), importer_(std::move(importer)) {
  process_.setProcessChannelMode(QProcess::MergedChannels);
  connect(&process_, &QProcess::readyRead, this, [this] {
    pending_ += process_.readAll();
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
      pending_.remove(0, end + 1);
      if (!line.isEmpty()) emit Output(line);
    }
  });
  connect(&process_, &QProcess::finished, this, &ShelfImport::OnFinished);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    problem_ = QStringLiteral("cannot start %1: %2").arg(importer_, process_.errorString());
    RemoveWorkFolder();
    emit Finished(false);
  });
}

ShelfImport::~ShelfImport() { Cancel(); }

QString ShelfImport::ManualName(const QString& source, const QString& library) {
  const QFileInfo info(QDir::cleanPath(source));
  QString name = info.isDir() ? info.fileName() : info.completeBaseName();
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name = QStringLiteral("manual") + name;
  const QDir dir(library);
  QString candidate = name;
  for (int n = 2; dir.exists(candidate); ++n) candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
  return candidate;
}

bool ShelfImport::Start(const QString& source, const QString& library) {
  problem_.clear();
  result_.clear();
  pending_.clear();
  cancelled_ = false;
  if (Running()) {
    problem_ = QStringLiteral("an import is running");
    return false;
  }
  if (!QDir().mkpath(library)) {
    problem_ = QStringLiteral("cannot make the folder %1").arg(library);
    return false;
  }
  QTemporaryDir work(QDir(library).filePath(QStringLiteral(".import-XXXXXX")));
  if (!work.isValid()) {
    problem_ = QStringLiteral("cannot make a folder in %1").arg(library);
    return false;
  }
  work.setAutoRemove(false);
  workFolder_ = work.path();
  source_ = source;
  library_ = library;
  process_.start(importer_, {QDir::cleanPath(source), workFolder_});
  return true;
}

void ShelfImport::Cancel() {
  if (!Running()) return;
  cancelled_ = true;
  process_.kill();
  process_.waitForFinished(5000);
}

void ShelfImport::OnFinished(int exitCode, QProcess::ExitStatus status) {
  if (!pending_.trimmed().isEmpty()) emit Output(QString::fromUtf8(pending_).trimmed());
  pending_.clear();
  if (cancelled_ || status != QProcess::NormalExit || exitCode != 0) {
    if (problem_.isEmpty()) {
      problem_ =
          cancelled_
              ? QStringLiteral("cancelled")
              : QStringLiteral("%1 ended with status %2").arg(QFileInfo(importer_).fileName()).arg(exitCode);
    }
    RemoveWorkFolder();
    emit Finished(false);
    return;
  }
  // The name is chosen now: another import may have taken one meanwhile.
  const QString target = QDir(library_).filePath(ManualName(source_, library_));
  if (!QDir().rename(workFolder_, target)) {
    problem_ = QStringLiteral("cannot rename %1 to %2").arg(workFolder_, target);
    RemoveWorkFolder();
    emit Finished(false);
    return;
  }
  workFolder_.clear();
  result_ = target;
  emit Finished(true);
}

void ShelfImport::RemoveWorkFolder() {
  if (!workFolder_.isEmpty()) QDir(workFolder_).removeRecursively();
  workFolder_.clear();
}

}  // namespace folio
