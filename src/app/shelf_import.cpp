#include "app/shelf_import.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace folio {

namespace {
// The importer's OUT inside the work folder.
constexpr QLatin1String kManualInWork("manual");
}  // namespace

ShelfImport::ShelfImport(QString importer, QObject* parent)
    : QObject(parent), importer_(std::move(importer)) {
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // The importer leads a process group of its own, so a cancel reaches whatever
  // it started as well; and it is told to stop when the viewer dies first.
  process_.setChildProcessModifier([] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  });
  connect(&process_, &QProcess::readyRead, this, [this] {
    pending_ += process_.readAll();
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
      pending_.remove(0, end + 1);
      TakeLine(line);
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

void ShelfImport::TakeLine(const QString& line) {
  if (line.isEmpty()) return;
  // "progress DONE TOTAL"; anything else is for the user.
  const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.size() == 3 && words[0] == QLatin1String("progress")) {
    bool doneRead = false;
    bool totalRead = false;
    const qint64 done = words[1].toLongLong(&doneRead);
    const qint64 total = words[2].toLongLong(&totalRead);
    if (doneRead && totalRead && done >= 0 && total > 0 && done <= total) {
      emit Progress(done, total);
      return;
    }
  }
  // The importer's own complaint ("folio-import: ...") says why a failed import failed.
  if (line.startsWith(QLatin1String("folio-import: "))) complaint_ = line.mid(14);
  emit Output(line);
}

QString ShelfImport::ManualName(const QString& source, const QString& library) {
  const QFileInfo info(QDir::cleanPath(source));
  QString name = info.isDir() ? info.fileName() : info.completeBaseName();
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name = QStringLiteral("manual") + name;
  const QDir dir(library);
  QString candidate = name;
  for (int n = 2; dir.exists(candidate); ++n) candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
  return candidate;
}

int ShelfImport::RemoveLeftWorkFolders(const QString& library, qint64 idleSeconds) {
  const QDir dir(library);
  const QDateTime changedBefore = QDateTime::currentDateTimeUtc().addSecs(-idleSeconds);
  int removed = 0;
  for (const QFileInfo& work :
       dir.entryInfoList({QStringLiteral(".import-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (work.isSymLink() || work.lastModified() > changedBefore) continue;
    QDir folder(work.filePath());
    const QStringList held =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (held != QStringList{kManualInWork}) continue;
    // rmdir takes only empty folders: anything written meanwhile stays.
    if (folder.rmdir(kManualInWork) && dir.rmdir(work.fileName())) ++removed;
  }
  return removed;
}

bool ShelfImport::Start(const QString& source, const QString& library) {
  problem_.clear();
  result_.clear();
  pending_.clear();
  complaint_.clear();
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
  // OUT is made empty beforehand: the importer takes an empty folder as new.
  if (!QDir().mkpath(QDir(work.path()).filePath(kManualInWork))) {
    problem_ = QStringLiteral("cannot make a folder in %1").arg(work.path());
    return false;
  }
  work.setAutoRemove(false);
  workFolder_ = work.path();
  source_ = source;
  library_ = library;
  // The importer's own temporary folders (a help file unpacked) go into the work
  // folder as well, so nothing of a killed import stays anywhere else.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), workFolder_);
  process_.setProcessEnvironment(environment);
  process_.start(importer_, {QDir::cleanPath(source), QDir(workFolder_).filePath(kManualInWork),
                             QStringLiteral("--progress")});
  group_ = process_.processId();
  return true;
}

void ShelfImport::Cancel() {
  if (!Running()) return;
  cancelled_ = true;
  // The importer stops at its next step, which comes within moments; one that
  // does not (a stand-in, a hung disk) is killed.
  SignalGroup(SIGTERM);
  if (!process_.waitForFinished(1000)) {
    SignalGroup(SIGKILL);
    process_.waitForFinished(5000);
  }
}

void ShelfImport::SignalGroup(int signal) {
  const qint64 leader = process_.processId();
  if (leader <= 0) return;
  // Before the child has made its group, only the importer itself is there.
  if (::kill(static_cast<pid_t>(-leader), signal) != 0) ::kill(static_cast<pid_t>(leader), signal);
}

void ShelfImport::EndHelpers() {
  if (group_ <= 0) return;
  const pid_t group = static_cast<pid_t>(group_);
  group_ = 0;
  if (::kill(-group, SIGKILL) != 0) return;  // nothing of it is left
  // A killed helper may still finish the one call it is in (a mkdir into the work
  // folder); wait for the group to be gone, briefly, as orphans that nobody reaps
  // stay in it as zombies.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  while (::kill(-group, 0) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void ShelfImport::OnFinished(int exitCode, QProcess::ExitStatus status) {
  if (!pending_.trimmed().isEmpty()) emit Output(QString::fromUtf8(pending_).trimmed());
  pending_.clear();
  if (cancelled_ || status != QProcess::NormalExit || exitCode != 0) {
    if (problem_.isEmpty()) {
      const QString ended =
          QStringLiteral("%1 ended with status %2").arg(QFileInfo(importer_).fileName()).arg(exitCode);
      problem_ = cancelled_             ? QStringLiteral("cancelled")
                 : complaint_.isEmpty() ? ended
                                        : QStringLiteral("%1 (%2)").arg(complaint_, ended);
    }
    // Helpers a failed or cancelled importer left running would write into the
    // work folder after it is removed.
    EndHelpers();
    RemoveWorkFolder();
    emit Finished(false);
    return;
  }
  // The name is chosen now: another import may have taken one meanwhile.
  const QString target = QDir(library_).filePath(ManualName(source_, library_));
  const QString manual = QDir(workFolder_).filePath(kManualInWork);
  if (!QDir().rename(manual, target)) {
    problem_ = QStringLiteral("cannot rename %1 to %2").arg(manual, target);
    RemoveWorkFolder();
    emit Finished(false);
    return;
  }
  RemoveWorkFolder();
  result_ = target;
  emit Finished(true);
}

void ShelfImport::RemoveWorkFolder() {
  if (!workFolder_.isEmpty()) QDir(workFolder_).removeRecursively();
  workFolder_.clear();
}

}  // namespace folio
