#include "platform/platform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>
#include <optional>

#include "core/disk_files.h"
#include "platform/qt_text.h"

namespace folio {

void QtPlatform::RunModal(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->exec();
    return;
  }
  // A plain window runs modal in a nested loop until it is hidden or destroyed.
  QPointer<QWidget> guard(&window);
  window.setWindowModality(Qt::ApplicationModal);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  QEventLoop loop;
  struct CloseWatcher : QObject {
    QEventLoop* loop;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop->quit();
      return false;
    }
  } watcher;
  watcher.loop = &loop;
  window.installEventFilter(&watcher);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
  if (guard) guard->removeEventFilter(&watcher);
}

void QtPlatform::RestartProgram() {
  if (beforeRestart) beforeRestart();
  QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  QCoreApplication::exit(0);
}

void QtPlatform::EndProgram() { QCoreApplication::exit(0); }

std::string QtPlatform::AskFileName(std::string_view filter) {
  const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                      ToQString(filter));
  return FromQString(chosen);
}

void QtPlatform::ShellOpen(std::string_view file, std::string_view parameters, std::string_view /*verb*/) {
  if (const std::optional<std::string> native = FindDiskFile(file)) {
    const QString path = QString::fromStdString(*native);
    const QFileInfo info(path);
    if (info.isExecutable()) {
      QProcess::startDetached(path, QProcess::splitCommand(ToQString(parameters)), info.absolutePath());
    } else {
      QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    return;
  }
  // Not a file here: only addresses with a scheme (http:, ftp:, mailto: ...) go on;
  // anything else the shell could not open is ignored.
  const QUrl url(ToQString(file), QUrl::StrictMode);
  if (url.isValid() && url.scheme().size() > 1) QDesktopServices::openUrl(url);
}

void QtPlatform::ShowHelp(std::string_view helpFile, std::string_view /*topic*/) {
  // Help files are documents: the desktop opens them; formats with topics are
  // opened at their start.
  ShellOpen(helpFile, {}, "open");
}

void QtPlatform::PopupMenu(QMenu& menu, const QPoint& at) { menu.popup(at); }

void RecordingPlatform::PopupMenu(QMenu& menu, const QPoint& at) {
  popups_.push_back({menu.objectName().toStdString(), at});
}

std::string RecordingPlatform::AskFileName(std::string_view filter) {
  askedFilters_.emplace_back(filter);
  if (fileAnswers.empty()) return {};
  std::string answer = fileAnswers.front();
  fileAnswers.erase(fileAnswers.begin());
  return answer;
}

void RecordingPlatform::ShellOpen(std::string_view file, std::string_view parameters, std::string_view verb) {
  shellCalls_.push_back(std::string(verb) + "|" + std::string(file) + "|" + std::string(parameters));
}

void RecordingPlatform::ShowHelp(std::string_view helpFile, std::string_view topic) {
  shellCalls_.push_back("help|" + std::string(helpFile) + "|" + std::string(topic));
}

void RecordingPlatform::RunModal(QWidget& window) {
  modalWindows_.push_back(window.windowTitle().toStdString());
  if (onModal) onModal(window);
  window.close();
}

void RecordingPlatform::RestartProgram() {
  if (beforeRestart) beforeRestart();
  ++restarts_;
}

}  // namespace folio
