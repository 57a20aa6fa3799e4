#include "flash/flash_player_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QWebEngineUrlScheme>
#include <unistd.h>

namespace folio {

void PrepareFlashPlayer() {
  QWebEngineUrlScheme scheme(kFlashScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The engine reports its graphics set-up and switches (twenty lines) on every
  // start: information for Qt's developers, kept out of the reader's terminal.
  // QT_LOGGING_RULES still brings it back.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  // Without a display there is no GPU to draw with; Chromium draws in software.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
  }
}

namespace {

// Whether the program runs from the build folder it was built in (the viewer,
// tools, tests and benchmarks before installing). Only then may the player of
// the source tree stand in: an installed program must never depend on a
// source tree that happens to be on the machine it was built on.
bool RunsFromBuildTree() {
  const QString build = QFileInfo(QStringLiteral(FOLIO_BUILD_DIR)).canonicalFilePath();
  const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
  return !build.isEmpty() && (program == build || program.startsWith(build + '/'));
}

}  // namespace

QString RufflePlayerFolder() {
  const QString fromEnvironment = qEnvironmentVariable("FOLIO_RUFFLE_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString installed =
      QDir::cleanPath(programFolder.filePath(QStringLiteral(FOLIO_INSTALLED_RUFFLE_DIR)));
  if (QFileInfo::exists(installed + "/ruffle.js")) return installed;
  const QString beside =
      programFolder.filePath(QStringLiteral("flash-player/node_modules/@ruffle-rs/ruffle"));
  if (QFileInfo::exists(beside + "/ruffle.js")) return beside;
  if (RunsFromBuildTree()) return QStringLiteral(FOLIO_SOURCE_RUFFLE_DIR);
  // The folder the package fills, named in the message that says it is missing.
  return installed;
}

}  // namespace folio
