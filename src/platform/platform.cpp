/*
 * QtPlatform serves the platform calls with Qt dialogs, detached processes, the desktop and
 * gsettings. RecordingPlatform logs each call in its own list and answers from queues a test
 * fills, taking each answer off the front. An empty queue gives an empty string, or true for
 * Confirm. The open and save dialogs start in the folder DialogStartFolder picks, and Confirm's
 * captions follow the reader language held by messages_.
 */
#include "platform/platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "core/base/cp1251.h"
#include "core/files/disk_files.h"
#include "platform/qt_text.h"

namespace folio {

void QtPlatform::RunModal(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->exec();
    return;
  }
  // A plain window runs modal in a nested loop until it is hidden or destroyed.
  // A window that changes its frame flags is hidden and shown again at once: the
  // loop ends only when the window is still hidden once pending events are done.
  QPointer<QWidget> guard(&window);
  window.setWindowModality(Qt::ApplicationModal);
  // Closing must not delete the window here, because the caller still holds it by reference after
  // RunModal returns.
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  QEventLoop loop;
  struct CloseWatcher : QObject {
    QEventLoop* loop;
    QPointer<QWidget> window;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
        QTimer::singleShot(0, loop, [this]() {
          if (!window || !window->isVisible()) loop->quit();
        });
      }
      // Returning false lets the window handle the hide or close itself; the filter only watches.
      return false;
    }
  } watcher;
  watcher.loop = &loop;
  watcher.window = guard;
  window.installEventFilter(&watcher);
  // A window destroyed during the loop ends the loop too, and the guard then keeps
  // removeEventFilter off a deleted object.
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
  if (guard) guard->removeEventFilter(&watcher);
}

// beforeRestart runs before the new copy starts. mid(1) drops the program path from the arguments,
// and exit ends this copy through its event loop.
void QtPlatform::RestartProgram() {
  if (beforeRestart) beforeRestart();
  QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  QCoreApplication::exit(0);
}

void QtPlatform::EndProgram() { QCoreApplication::exit(0); }

// Keeps dialogs inside the home folder. Example: with home /home/u, current /home/u/docs is kept,
// but /tmp or /home/ux gives /home/u; the added '/' is what stops /home/ux counting as inside. An
// empty or root home sets no limit.
QString DialogStartFolder(const QString& current, const QString& home) {
  const QString inside = QDir::cleanPath(current);
  const QString top = QDir::cleanPath(home);
  if (top.isEmpty() || top == QLatin1String("/")) return inside;
  return inside == top || inside.startsWith(top + QLatin1Char('/')) ? inside : top;
}

namespace {

QString StartFolder() { return DialogStartFolder(QDir::currentPath(), QDir::homePath()); }

}  // namespace

// A cancelled dialog gives an empty name.
std::string QtPlatform::AskFileName(std::string_view filter) {
  const QString chosen =
      QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), StartFolder(), ToQString(filter));
  return FromQString(chosen);
}

std::string QtPlatform::AskFolderName(std::string_view title) {
  return FromQString(
      QFileDialog::getExistingDirectory(QApplication::activeWindow(), ToQString(title), StartFolder()));
}

// No is the default button, so Enter declines. The Russian captions are Windows-1251 bytes that
// ToQString converts.
bool QtPlatform::Confirm(std::string_view text) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  const bool english = messages_.Language() == ReaderLanguage::English;
  box.button(QMessageBox::Yes)->setText(english ? QStringLiteral("Yes") : ToQString("\xC4\xE0"));    // "Да"
  box.button(QMessageBox::No)->setText(english ? QStringLiteral("No") : ToQString("\xCD\xE5\xF2"));  // "Нет"
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The program runs detached and is not waited for.
void QtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess::startDetached(QString::fromStdString(program), list);
}

std::string QtPlatform::AskSaveFileName(std::string_view filter, std::string_view defaultExtension) {
  // "description|pattern|description|pattern" becomes Qt's "description (pattern);;...".
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in pairs, and a description left without a pattern is dropped. Example:
  // "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString pattern = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
    filters << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  QFileDialog dialog(QApplication::activeWindow(), QString(), StartFolder());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  QString suffix = ToQString(defaultExtension);
  // Qt takes the suffix without its dot, so ".jpg" becomes "jpg".
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // Cancelling, or accepting with no file selected, gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FromQString(dialog.selectedFiles().constFirst());
}

bool QtPlatform::SetWallpaper(std::string_view file, bool tile) {
  // Desktops that keep their wallpaper in GSettings (GNOME, Cinnamon, Budgie...);
  // others offer no setting a program can reach.
  const QString schema = QStringLiteral("org.gnome.desktop.background");
  // A call counts as done only when gsettings exits normally with code 0 within five seconds. On
  // success it hands over the trimmed standard output.
  const auto gsettings = [](const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.start(QStringLiteral("gsettings"), arguments);
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit) return false;
    if (output != nullptr) *output = process.readAllStandardOutput().trimmed();
    return process.exitCode() == 0;
  };
  QByteArray writable;
  // A missing, locked or unreadable key stops the call before any setting changes.
  if (!gsettings({QStringLiteral("writable"), schema, QStringLiteral("picture-uri")}, &writable) ||
      writable != "true") {
    return false;
  }
  // A file found on disk is used by its native path. Otherwise its Windows-1251 name is converted
  // to UTF-8 and used as it stands.
  const QString uri =
      QUrl::fromLocalFile(QString::fromStdString(FindDiskFile(file).value_or(Cp1251ToUtf8(file)))).toString();
  if (!gsettings({QStringLiteral("set"), schema, QStringLiteral("picture-uri"), uri})) return false;
  // The last two results are ignored: only picture-uri decides success.
  gsettings({QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), uri});  // newer desktops only
  gsettings({QStringLiteral("set"), schema, QStringLiteral("picture-options"),
             tile ? QStringLiteral("wallpaper") : QStringLiteral("centered")});
  return true;
}

// An executable found on disk starts in its own folder, with the parameters split as a command
// line. Any other file goes to the desktop's default application, and the verb plays no part.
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
  // A one-letter scheme is refused, so a drive name such as "C:" is not opened as an address.
  if (url.isValid() && url.scheme().size() > 1) QDesktopServices::openUrl(url);
}

void QtPlatform::ShowHelp(std::string_view helpFile, std::string_view /*topic*/) {
  // Help files are documents: the desktop opens them; formats with topics are
  // opened at their start.
  ShellOpen(helpFile, {}, "open");
}

// popup returns at once, without waiting for a choice.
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

std::string RecordingPlatform::AskFolderName(std::string_view title) {
  askedFolders_.emplace_back(title);
  if (folderAnswers.empty()) return {};
  std::string answer = folderAnswers.front();
  folderAnswers.erase(folderAnswers.begin());
  return answer;
}

bool RecordingPlatform::Confirm(std::string_view text) {
  questions_.emplace_back(text);
  if (confirmAnswers.empty()) return true;
  const bool answer = confirmAnswers.front();
  confirmAnswers.erase(confirmAnswers.begin());
  return answer;
}

void RecordingPlatform::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = program;
  for (const std::string& argument : arguments) line += "|" + argument;
  startedPrograms_.push_back(line);
}

std::string RecordingPlatform::AskSaveFileName(std::string_view filter, std::string_view defaultExtension) {
  saveRequests_.push_back(std::string(filter) + "|" + std::string(defaultExtension));
  if (saveAnswers.empty()) return {};
  std::string answer = saveAnswers.front();
  saveAnswers.erase(saveAnswers.begin());
  return answer;
}

// The answer is wallpaperApplies, so a test chooses whether the wallpaper took.
bool RecordingPlatform::SetWallpaper(std::string_view file, bool tile) {
  wallpapers_.push_back(std::string(file) + "|" + (tile ? "1" : "0"));
  return wallpaperApplies;
}

void RecordingPlatform::ShellOpen(std::string_view file, std::string_view parameters, std::string_view verb) {
  shellCalls_.push_back(std::string(verb) + "|" + std::string(file) + "|" + std::string(parameters));
}

void RecordingPlatform::ShowHelp(std::string_view helpFile, std::string_view topic) {
  shellCalls_.push_back("help|" + std::string(helpFile) + "|" + std::string(topic));
}

// No loop runs: onModal may act on the window, which is then closed.
void RecordingPlatform::RunModal(QWidget& window) {
  modalWindows_.push_back(window.windowTitle().toStdString());
  if (onModal) onModal(window);
  window.close();
}

// Only counts the restart; no process starts and nothing exits.
void RecordingPlatform::RestartProgram() {
  if (beforeRestart) beforeRestart();
  ++restarts_;
}

}  // namespace folio
