#include "flash/flash_player_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
  // Without a display there is no GPU to draw with; Chromium draws in software.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
  }
}

QString RufflePlayerFolder() {
  const QString fromEnvironment = qEnvironmentVariable("FOLIO_RUFFLE_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  const QString beside =
      QCoreApplication::applicationDirPath() + "/flash-player/node_modules/@ruffle-rs/ruffle";
  if (QFileInfo::exists(beside + "/ruffle.js")) return beside;
  return QStringLiteral(FOLIO_SOURCE_RUFFLE_DIR);
}

}  // namespace folio
