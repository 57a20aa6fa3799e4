#pragma once
// An import started from the shelf: the importer ("folio-import SOURCE OUT
// --progress") runs as a child process inside a hidden work folder under the
// library (".import-XXXXXX", which the shelf does not list): OUT is "manual" in
// it, and its own temporary folders (TMPDIR) are made there too. When it
// succeeds the manual is renamed out of it to the manual's name, so a
// half-written manual never stands on the shelf. Its "progress DONE TOTAL" lines
// become Progress signals. The importer leads a process group of its own.
// Cancelling asks the group to stop (SIGTERM: the importer removes what it
// wrote), kills it when the importer does not end at once, and removes the work
// folder with whatever is left in it, which holds only what this import made;
// whatever of the group outlives a failed or cancelled importer is killed first.

#include <QObject>
#include <QProcess>
#include <QString>

namespace folio {

class ShelfImport : public QObject {
  Q_OBJECT
 public:
  // `importer`: the program to run (folio-import beside the viewer).
  explicit ShelfImport(QString importer, QObject* parent = nullptr);
  ~ShelfImport() override;

  // Starts importing `source` (a folder of pages or a help file) into `library`.
  // False, with Problem() set, when it cannot start (one runs already, the library
  // cannot be made, the importer is missing).
  bool Start(const QString& source, const QString& library);
  // Stops the running import and removes what it wrote; returns when the importer
  // has ended.
  void Cancel();
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  const QString& Problem() const { return problem_; }
  // The manual's folder once an import succeeded.
  const QString& Result() const { return result_; }
  // What the last import was started on.
  const QString& Source() const { return source_; }

  // Removes the work folders left in `library` by imports whose viewer died: a
  // ".import-*" folder that holds nothing but its empty "manual" and has not
  // changed for `idleSeconds` (an import that runs writes beside "manual" from
  // its start). Returns how many went.
  static int RemoveLeftWorkFolders(const QString& library, qint64 idleSeconds = 600);

  // The folder name an import of `source` gets under `library`: the source's name
  // without a help file's extension, " (2)", " (3)"... when it is taken.
  static QString ManualName(const QString& source, const QString& library);

 signals:
  // A line the importer printed (UTF-8 text), but for its progress lines.
  void Output(const QString& line);
  // The importer's progress: `done` of `total` steps.
  void Progress(qint64 done, qint64 total);
  // The import ended: succeeded (Result() is the manual) or not (Problem() says why).
  void Finished(bool succeeded);

 private:
  void OnFinished(int exitCode, QProcess::ExitStatus status);
  void RemoveWorkFolder();
  // Sends `signal` to the importer's process group.
  void SignalGroup(int signal);
  // Kills what is left of the importer's group and waits a moment for it to go.
  void EndHelpers();
  void TakeLine(const QString& line);

  QString importer_;
  QProcess process_;
  QString workFolder_;
  QString source_;
  QString library_;
  QString problem_;
  QString result_;
  QByteArray pending_;  // output not yet ended by a new line
  QString complaint_;   // the importer's last "folio-import: ..." line, without that prefix
  bool cancelled_ = false;
  qint64 group_ = 0;  // the running importer's process group (its pid)
};

}  // namespace folio
