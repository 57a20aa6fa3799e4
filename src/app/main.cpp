// folio: the viewer.
//
//   folio [FOLDER]                                   open the manual in FOLDER
//   folio --screenshot PNG [--run ACTION]... [FOLDER] render the start screen and exit
//
// FOLDER defaults to the program's own folder. One viewer runs per user: a second
// start exits at once.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/viewer_setup.h"
#include "core/archive.h"
#include "core/cp1251.h"
#include "core/paths.h"
#include "platform/instance_channel.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/view_pic.h"

namespace {

struct Options {
  QString folder;
  QString screenshot;
  std::vector<std::string> actions;  // UTF-8
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      options.screenshot = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--run" && i + 1 < argc) {
      options.actions.emplace_back(argv[++i]);
    } else if (arg.rfind("--", 0) == 0 || !options.folder.isEmpty()) {
      return false;
    } else {
      options.folder = QString::fromLocal8Bit(argv[i]);
    }
  }
  return true;
}

// Renders the start screen to a PNG, with every message written to standard error.
int Screenshot(const Options& options, folio::TfrmMain& window, folio::RecordingPlatform& platform) {
  window.show();
  for (const std::string& action : options.actions) window.MainEngine().RunAction(folio::Utf8ToCp1251(action));
  QCoreApplication::processEvents();
  const bool saved = window.grab().save(options.screenshot, "PNG");
  for (const auto& message : platform.Recorded().Messages()) {
    std::cerr << "folio: message: " << folio::Cp1251ToUtf8(message.text) << "\n";
  }
  if (!saved) std::cerr << "folio: cannot write " << options.screenshot.toStdString() << "\n";
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: folio [--screenshot PNG [--run ACTION]...] [FOLDER]\n";
    return 2;
  }
  const bool screenshot = !options.screenshot.isEmpty();
  if (screenshot) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("folio"));

  // The single-instance claim (not for rendering a screenshot).
  folio::InstanceServer instance(folio::InstanceServerName());
  if (!screenshot && !instance.Claim()) return 0;

  const QString folder = options.folder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                  : QFileInfo(options.folder).absoluteFilePath();
  folio::SetProgramFolder(folio::FromQString(QDir::cleanPath(folder)));
  // The manual's folder is the current folder, as for a program started from its
  // own folder: page names resolved against the current folder are the manual's.
  QDir::setCurrent(folder);

  std::unique_ptr<folio::Platform> platform;
  folio::RecordingPlatform* recording = nullptr;
  if (screenshot) {
    auto owned = std::make_unique<folio::RecordingPlatform>();
    recording = owned.get();
    platform = std::move(owned);
  } else {
    platform = std::make_unique<folio::QtPlatform>();
  }
  platform->beforeRestart = [&instance]() { instance.Release(); };
  folio::SetArchiveMessageSink(&platform->Messages());

  const folio::ViewerTables tables = folio::MakeViewerTables();
  folio::EngineEnvironment environment{*platform, tables.kinds, tables.commands};
  folio::InstallPictureWindow(environment);
  int status = 0;
  {
    folio::TfrmMain window(environment);
    instance.onRequest = [&window](const folio::CompanionRequest& request) {
      return window.HandleCompanionRequest(request);
    };
    if (screenshot) {
      status = Screenshot(options, window, *recording);
    } else {
      window.show();
      status = QApplication::exec();
    }
    instance.onRequest = nullptr;
  }
  folio::SetArchiveMessageSink(nullptr);
  folio::CloseArchive();
  return status;
}
