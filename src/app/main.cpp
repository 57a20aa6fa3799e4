// folio: the viewer.
//
//   folio [FOLDER]                                   open the manual in FOLDER
//   folio --screenshot PNG [--run ACTION]... [FOLDER] render the start screen and exit
//
// Without FOLDER the viewer opens its own folder when that holds a manual (a viewer
// shipped inside its manual); otherwise it opens the shelf of manuals installed
// with it. A help file (.chm) is imported into the library once and opened; the
// next time it opens at once. One viewer runs
// per manual: a second start on the same manual brings the running viewer to the
// front and exits; a start on another manual opens a viewer of its own.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/manual_start.h"
#include "app/shelf_memory.h"
#include "app/shelf_window.h"
#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/base/program_info.h"
#include "core/files/archive.h"
#include "core/files/disk_files.h"
#include "core/files/paths.h"
#include "flash/chromium_sanitizer_options.h"
#include "flash/flash_player_setup.h"
#include "objects/page_view.h"
#include "platform/instance_channel.h"
#include "platform/interface_language.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/view_pic.h"
#include "web/web_renderer.h"

namespace {

struct Options {
  QString folder;
  QString screenshot;
  std::vector<std::string> actions;  // UTF-8
};

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio [FOLDER]\n"
    "  or:  folio --screenshot PNG [--run ACTION]... [FOLDER]\n"
    "Shows the electronic repair manual in FOLDER: its pages, contents, search and\n"
    "the windows its interface files describe. Without FOLDER the viewer opens its\n"
    "own folder when that holds a manual, else the shelf: the manuals of the\n"
    "library (~/.local/share/folio/manuals), of the system\n"
    "(/usr/share/folio/manuals), the sample and those opened before, with buttons\n"
    "to open a folder and to import HTML pages or a .chm help file. Given a .chm\n"
    "file, the viewer imports it into the library once and opens it.\n"
    "One viewer runs per manual: starting it again on the same manual brings the\n"
    "running viewer to the front.\n"
    "\n"
    "Options:\n"
    "      --screenshot PNG  render the start screen (offscreen) to PNG and exit;\n"
    "                        the messages it shows go to standard error\n"
    "      --run ACTION      with --screenshot: run an action first (may be repeated)\n"
    "  -h, --help            print this help and exit\n"
    "      --version         print the version and exit\n"
    "\n"
    "Exit status: 0 when the viewer closes normally, 1 when the manual cannot start\n"
    "or the picture cannot be written, 2 bad arguments.\n";

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      // Absolute now: the viewer changes into the manual's folder before it saves.
      options.screenshot = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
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

// Whether the program folder looks like a manual's: it holds the packed interface
// or a loose start screen. (A damaged archive is a damaged manual, which the
// lookup reports as it reads.)
bool HoldsManual() {
  return folio::FindDiskFile(folio::ProgramPath("interface.dat")).has_value() ||
         folio::FindDiskFile(folio::ProgramPath("struct_main.txt")).has_value();
}

// Says once, on the terminal and in one box, that the folder holds no manual and
// how to name one.
void ReportNoManual(const QString& folder, folio::Platform& platform) {
  const std::string shown = folder.toStdString();
  std::cerr << "folio: no manual found in " << shown
            << " (neither interface.dat nor struct_main.txt is there).\n"
            << "Start the viewer with the manual's folder: folio FOLDER\n";
  platform.Messages().ShowMessage(
      folio::MessageKind::Error,
      folio::Utf8ToCp1251("В папке " + shown +
                          " нет руководства: там нет ни interface.dat, ни struct_main.txt.\r\n"
                          "Укажите папку руководства при запуске: folio ПАПКА"));
}

// Asks the viewer that already shows the manual in `folder` to come to the front.
int ShowRunningViewer(const QString& serverName, const QString& folder) {
  const bool answered = folio::SendCompanionRequest(serverName, folio::kViewerToFront, {}, true, 5000) ==
                        folio::SendResult::Replied;
  std::cerr << "folio: the manual in " << QDir::toNativeSeparators(folder).toStdString()
            << (answered ? " is already open; its viewer is brought to the front.\n"
                         : " is already open, but its viewer does not answer.\n");
  return 0;
}

// Says in one box (and on the terminal, where boxes are not recorded for it) why
// the manual cannot start.
void ReportCannotStart(const std::string& problem, folio::Platform& platform, bool recorded) {
  if (!recorded) std::cerr << "folio: " << folio::Cp1251ToTerminalUtf8(problem) << "\n";
  platform.Messages().ShowMessage(folio::MessageKind::Error, problem);
}

// Writes every recorded message to standard error, a line for each box the
// viewer would have shown (a group of messages in one).
void EchoMessages(folio::RecordingPlatform& platform) {
  for (const auto& message : platform.Recorded().Boxes()) {
    std::cerr << "folio: message: " << folio::Cp1251ToTerminalUtf8(message.text) << "\n";
  }
}

// Renders the start screen to a PNG, with every message written to standard error;
// 1 when the picture cannot be written or the start screen was not built.
int Screenshot(const Options& options, folio::TfrmMain& window, folio::RecordingPlatform& platform) {
  window.show();
  for (const std::string& action : options.actions)
    window.MainEngine().RunAction(folio::Utf8ToCp1251(action));
  // A page of 64 KB or more is still being parsed in the background.
  folio::FinishPendingPageLoads(window);
  // Pages on the web engine are painted by its own processes a moment after they load.
  folio::LetWebPagesPaint(window);
  QCoreApplication::processEvents();
  const bool saved = window.grab().save(options.screenshot, "PNG");
  EchoMessages(platform);
  if (!saved) std::cerr << "folio: cannot write " << options.screenshot.toStdString() << "\n";
  // A picture of a window whose screen was not built shows nothing of the manual.
  const bool built = !window.MainEngine().BuildFailed();
  if (!built) std::cerr << "folio: the start screen was not built\n";
  return saved && built ? 0 : 1;
}

// The manual opened when no folder is given: the program's own folder, as for a
// viewer shipped inside its manual; for an installed viewer (no interface.dat
// beside it) the sample manual installed with it, found relative to the program
// so that an unpacked or relocated installation works too.
QString DefaultManualFolder() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  if (programFolder.exists(QStringLiteral("interface.dat"))) return programFolder.path();
  const QDir installed(programFolder.filePath(QStringLiteral(FOLIO_INSTALLED_MANUAL)));
  if (installed.exists(QStringLiteral("interface.dat"))) return installed.absolutePath();
  return programFolder.path();
}

// The shelf's folder: installed beside the program, else the one the build packed.
QString ShelfFolder() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QDir installed(programFolder.filePath(QStringLiteral(FOLIO_INSTALLED_SHELF)));
  if (installed.exists(QStringLiteral("interface.dat"))) return installed.absolutePath();
  const QDir built(QStringLiteral(FOLIO_BUILD_SHELF));
  if (built.exists(QStringLiteral("interface.dat"))) return built.absolutePath();
  return {};
}

bool IsHelpFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.suffix().compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0;
}

folio::ShelfSetup MakeShelfSetup(bool screenshot) {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  folio::ShelfSetup setup;
  setup.places = folio::DefaultShelfPlaces();
  const QDir sample(programFolder.filePath(QStringLiteral(FOLIO_INSTALLED_MANUAL)));
  const QDir builtSample(QStringLiteral(FOLIO_BUILD_SAMPLE));
  if (sample.exists(QStringLiteral("interface.dat"))) {
    setup.places.sample = sample.absolutePath();
  } else if (ShelfFolder() == QDir(QStringLiteral(FOLIO_BUILD_SHELF)).absolutePath() &&
             builtSample.exists(QStringLiteral("interface.dat"))) {
    // The viewer in the build tree lists the sample of its source tree.
    setup.places.sample = builtSample.absolutePath();
  }
  setup.viewer = QCoreApplication::applicationFilePath().toStdString();
  setup.importer = programFolder.filePath(QStringLiteral("folio-import")).toStdString();
  // The viewer in the build tree imports with the importer built beside it there
  // (installed, both programs share one folder).
  if (!QFileInfo::exists(QString::fromStdString(setup.importer)) &&
      ShelfFolder() == QDir(QStringLiteral(FOLIO_BUILD_SHELF)).absolutePath())
    setup.importer = FOLIO_BUILD_IMPORTER;
  setup.pictureCache = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                           .filePath(QStringLiteral("folio/shelf"));
  // A screenshot shows the shelf as it is: the pictures cached, none made.
  setup.makePictures = !screenshot;
  return setup;
}

// The shelf: its own small manual, shown in a window of its own. One shelf runs at
// a time (a second start raises it), except for a start that imports a help file.
int RunShelf(const Options& options, const QString& shelfFolder, const QString& helpFile,
             folio::Platform& platform, folio::RecordingPlatform* recording) {
  const bool screenshot = recording != nullptr;
  folio::InstanceServer instance(folio::InstanceServerName(shelfFolder));
  if (!screenshot && helpFile.isEmpty() && instance.Claim() == folio::ClaimResult::OtherViewer)
    return ShowRunningViewer(folio::InstanceServerName(shelfFolder), shelfFolder);
  // A screenshot shows the shelf as the user's settings list it (the recent manuals).
  folio::QtSettingsStore userSettings;
  if (recording != nullptr) recording->UseSettings(&userSettings);
  folio::SetProgramFolder(folio::FromQString(QDir::cleanPath(shelfFolder)));
  QDir::setCurrent(shelfFolder);
  folio::SetArchiveMessageSink(&platform.Messages());
  folio::OpenArchive(folio::ProgramPath("interface.dat"));
  const folio::ViewerTables tables = folio::MakeViewerTables();
  folio::EngineEnvironment environment{platform, tables.kinds, tables.commands};
  int status = 0;
  {
    folio::TfrmShelf window(environment, MakeShelfSetup(screenshot));
    window.show();
    if (screenshot) {
      for (const std::string& action : options.actions)
        window.Engine().RunAction(folio::Utf8ToCp1251(action));
      QCoreApplication::processEvents();
      const bool saved = window.grab().save(options.screenshot, "PNG");
      EchoMessages(*recording);
      if (!saved) std::cerr << "folio: cannot write " << options.screenshot.toStdString() << "\n";
      const bool built = !window.Engine().BuildFailed();
      if (!built) std::cerr << "folio: the shelf was not built\n";
      status = saved && built ? 0 : 1;
    } else {
      if (!helpFile.isEmpty()) window.ImportAndOpen(helpFile);
      instance.SetRequestHandler([&window](const folio::CompanionRequest& request) {
        if (request.code != folio::kViewerToFront) return false;
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
        return true;
      });
      status = QApplication::exec();
      instance.SetRequestHandler(nullptr);
    }
  }
  if (recording != nullptr) recording->UseSettings(nullptr);
  folio::SetArchiveMessageSink(nullptr);
  folio::CloseArchive();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt is touched: no display is needed to ask.
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio", kHelp)) return *answered;
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: folio [--screenshot PNG [--run ACTION]...] [FOLDER]\n";
    return 2;
  }
  const bool screenshot = !options.screenshot.isEmpty();
  if (screenshot) qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();
  folio::PrepareWebPages();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("folio"));
  // The interface speaks the manuals' language, whatever the machine's locale.
  if (!folio::InstallInterfaceTranslations(app))
    std::cerr << "folio: Qt's Russian translations (qt6-translations-l10n) are not installed\n";

  std::unique_ptr<folio::Platform> platform;
  folio::RecordingPlatform* recording = nullptr;
  if (screenshot) {
    auto owned = std::make_unique<folio::RecordingPlatform>();
    recording = owned.get();
    platform = std::move(owned);
  } else {
    platform = std::make_unique<folio::QtPlatform>();
  }

  // Without a folder: the viewer's own manual, else the shelf. A help file: the
  // manual it was imported into, else the shelf importing it.
  QString folder;
  QString helpFile;
  if (options.folder.isEmpty()) {
    folder = DefaultManualFolder();
  } else if (IsHelpFile(options.folder)) {
    helpFile = QFileInfo(options.folder).absoluteFilePath();
    folder = folio::ImportedManualOf(platform->Settings(), helpFile);
  } else {
    folder = QFileInfo(options.folder).absoluteFilePath();
  }
  const bool ownManual = options.folder.isEmpty() &&
                         QDir(QCoreApplication::applicationDirPath()).exists(QStringLiteral("interface.dat"));
  if ((options.folder.isEmpty() && !ownManual) || (!helpFile.isEmpty() && folder.isEmpty())) {
    if (const QString shelf = ShelfFolder(); !shelf.isEmpty())
      return RunShelf(options, shelf, helpFile, *platform, recording);
    if (!helpFile.isEmpty()) {
      std::cerr << "folio: the shelf is not installed, so " << helpFile.toStdString()
                << " cannot be imported\n";
      return 1;
    }
  }
  // One viewer per manual (no claim for rendering a screenshot): a start on a manual
  // that a viewer already shows brings that viewer to the front and ends.
  folio::InstanceServer instance(folio::InstanceServerName(folder));
  if (!screenshot) {
    switch (instance.Claim()) {
      case folio::ClaimResult::Serving:
        break;
      case folio::ClaimResult::OtherViewer:
        return ShowRunningViewer(folio::InstanceServerName(folder), folder);
      case folio::ClaimResult::NoSocket:
        std::cerr << "folio: " << instance.Problem().toStdString()
                  << "; this viewer runs without the one-viewer-per-manual check\n";
        break;
    }
  }
  folio::SetProgramFolder(folio::FromQString(QDir::cleanPath(folder)));
  // The manual's folder is the current folder, as for a program started from its
  // own folder: page names resolved against the current folder are the manual's.
  QDir::setCurrent(folder);
  platform->beforeRestart = [&instance]() { instance.Release(); };
  folio::SetArchiveMessageSink(&platform->Messages());
  // Copies of description files left by a viewer that was killed.
  if (!screenshot) folio::RemoveStaleTempFiles(folio::TempFolder(), "QPK");

  // A manual that cannot start is said once, and the viewer ends: no window opens
  // without a screen to show.
  bool canStart = HoldsManual();
  if (!canStart) {
    ReportNoManual(QDir::toNativeSeparators(QDir::cleanPath(folder)), *platform);
  } else if (const std::optional<std::string> problem = folio::ManualStartProblem()) {
    ReportCannotStart(*problem, *platform, recording != nullptr);
    canStart = false;
  }
  if (!canStart) {
    if (recording != nullptr) EchoMessages(*recording);
    folio::SetArchiveMessageSink(nullptr);
    return 1;
  }

  // The shelf lists it among the manuals opened before.
  if (!screenshot) folio::RememberOpened(platform->Settings(), folder);

  const folio::ViewerTables tables = folio::MakeViewerTables();
  folio::EngineEnvironment environment{*platform, tables.kinds, tables.commands};
  // The viewer speaks the manual's language: its own texts, and Qt's dialogs.
  environment.readerLanguage = folio::ManualReaderLanguage();
  if (environment.readerLanguage == folio::ReaderLanguage::English) folio::RemoveInterfaceTranslations(app);
  platform->SetReaderLanguage(environment.readerLanguage);
  folio::InstallPictureWindow(environment);
  folio::InstallWebRenderer(environment);
  int status = 0;
  {
    folio::TfrmMain window(environment);
    if (screenshot) {
      status = Screenshot(options, window, *recording);
    } else {
      window.show();
      // Pages on the web engine: its processes start once the first screen shows.
      QTimer::singleShot(0, &window, [&window] {
        if (folio::HoldsWebPageView(window)) folio::WarmUpWebEngine();
      });
      // Requests that came while the window was being built have waited: they are
      // answered now that it exists.
      instance.SetRequestHandler([&window](const folio::CompanionRequest& request) {
        return window.HandleCompanionRequest(request);
      });
      status = QApplication::exec();
      instance.SetRequestHandler(nullptr);
    }
  }
  folio::SetArchiveMessageSink(nullptr);
  folio::CloseArchive();
  return status;
}
