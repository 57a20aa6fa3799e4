// folio-inspect: builds a description file offscreen, runs actions on it and
// prints what came of it as JSON: messages, hand-overs to the host, the window,
// the hot keys and every object with its state.
//
//   folio-inspect [--data DIR] [--size WxH] [--run ACTION]... [--wait MS] [--screenshot PNG] [--settings DIR]
//   SCREEN
//
// --wait runs the event loop that long after the actions, so players can load and
// play and timers fire before the state is taken.
//
// An action that opens the print preview ("html_preview") adds "preview" to the
// report: pages, page (from 1), zoom, two_pages, orientation and the found
// buttons with their enabled state.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/program_info.h"
#include "core/describe/shortcut.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/engine_environment.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_pop_menu.h"
#include "engine/sk_stract.h"
#include "flash/chromium_sanitizer_options.h"
#include "flash/flash_player_setup.h"
#include "flash/sk_flash.h"
#include "objects/standard_kinds.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/picture_printing.h"
#include "print/preview_form.h"
#include "print/print_entry.h"
#include "print/view_pic.h"

namespace {

struct Options {
  std::string data = ".";
  int width = 783;
  int height = 540;
  std::vector<std::string> actions;  // UTF-8
  std::string screen;                // UTF-8
  std::string screenshot;            // PNG to save the window to, if any
  std::string settings;              // folder of the settings store ("": the user's)
  int waitMs = 0;                    // event loop time after the actions
};

int Usage() {
  std::cerr
      << "usage: folio-inspect [--data DIR] [--size WxH] [--run ACTION]... [--wait MS] [--screenshot PNG] "
         "[--settings DIR] SCREEN\n";
  return 2;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    width = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return width > 0 && height > 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      options.data = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (!ParseSize(argv[++i], options.width, options.height)) return false;
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--settings" && hasValue) {
      options.settings = argv[++i];
    } else if (arg == "--wait" && hasValue) {
      try {
        options.waitMs = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return false;
      }
      if (options.waitMs < 0) return false;
    } else if (arg == "--run" && hasValue) {
      options.actions.emplace_back(argv[++i]);
    } else if (arg.rfind("--", 0) == 0 || !options.screen.empty()) {
      return false;
    } else {
      options.screen = arg;
    }
  }
  return !options.screen.empty();
}

QString Kind(folio::MessageKind kind) {
  switch (kind) {
    case folio::MessageKind::Error:
      return QStringLiteral("error");
    case folio::MessageKind::Info:
      return QStringLiteral("info");
    case folio::MessageKind::Note:
      return QStringLiteral("note");
    case folio::MessageKind::Plain:
      break;
  }
  return QStringLiteral("plain");
}

QString AlignName(folio::ControlAlign align) {
  switch (align) {
    case folio::ControlAlign::Top:
      return QStringLiteral("top");
    case folio::ControlAlign::Bottom:
      return QStringLiteral("bottom");
    case folio::ControlAlign::Left:
      return QStringLiteral("left");
    case folio::ControlAlign::Right:
      return QStringLiteral("right");
    case folio::ControlAlign::Client:
      return QStringLiteral("client");
    case folio::ControlAlign::Custom:
      return QStringLiteral("custom");
    case folio::ControlAlign::None:
      break;
  }
  return QStringLiteral("none");
}

QJsonObject DescribeObject(const folio::TSkObject& object) {
  const QWidget* widget = object.Widget();
  QJsonObject out;
  out["name"] = folio::ToQString(object.Name());
  out["type"] = QString::fromUtf8(folio::InfoOf(object.Kind()).typeName.data(),
                                  static_cast<qsizetype>(folio::InfoOf(object.Kind()).typeName.size()));
  out["parent"] = folio::ToQString(object.MasterName());
  out["x"] = widget->x();
  out["y"] = widget->y();
  out["width"] = widget->width();
  out["height"] = widget->height();
  out["visible"] = !widget->isHidden();
  out["enabled"] = !widget->testAttribute(Qt::WA_Disabled);
  QJsonArray anchors;
  const folio::Anchors& a = object.GetAnchors();
  if (a.left) anchors.append("left");
  if (a.top) anchors.append("top");
  if (a.right) anchors.append("right");
  if (a.bottom) anchors.append("bottom");
  out["anchors"] = anchors;
  out["align"] = AlignName(object.Align());
  object.Describe(out);
  return out;
}

QJsonObject DescribeWindow(const folio::TSkForm& host) {
  QJsonObject window;
  window["caption"] = host.windowTitle();
  window["width"] = host.width();
  window["height"] = host.height();
  window["visible"] = host.isVisible();
  window["state"] = host.isMinimized() ? "minimized" : host.isMaximized() ? "maximized" : "normal";
  return window;
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-inspect [OPTION]... SCREEN\n"
    "Builds the description file SCREEN of a manual offscreen, runs actions on it and\n"
    "prints what came of it as JSON: messages, hand-overs to the window, the window,\n"
    "its hot keys and every object with its state.\n"
    "\n"
    "Options:\n"
    "      --data DIR        the manual's folder (default: the current folder)\n"
    "      --size WxH        the window's client area (default 783x540)\n"
    "      --run ACTION      run an action after building (may be repeated)\n"
    "      --wait MS         run the event loop MS milliseconds after the actions\n"
    "      --screenshot PNG  also save the window as a PNG picture\n"
    "      --settings DIR    keep the screen's settings in DIR, not the user's\n"
    "  -h, --help            print this help and exit\n"
    "      --version         print the version and exit\n"
    "\n"
    "Exit status: 0 the screen was built, 2 bad arguments.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-inspect", kHelp)) return *answered;
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  // Offscreen unless the caller chose a platform (a real window under Xvfb, say).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();
  QApplication app(argc, argv);

  folio::RecordingPlatform platform;
  folio::SetArchiveMessageSink(&platform.Messages());
  std::error_code ec;
  // Favourites and positions go to a real store, so runs see what earlier runs kept.
  folio::QtSettingsStore settings(
      options.settings.empty() ? std::string{}
                               : std::filesystem::absolute(options.settings, ec).lexically_normal().string());
  platform.UseSettings(&settings);
  const std::filesystem::path data = std::filesystem::absolute(options.data, ec).lexically_normal();
  const std::string folder = folio::Utf8ToCp1251(data.string());
  folio::SetProgramFolder(folder);
  // As in the viewer, the manual's folder is the current folder (page names a
  // view resolves against the current folder are then the manual's).
  std::filesystem::current_path(data, ec);
  folio::OpenArchive(folio::WithTrailingBackslash(folder) + "interface.dat");

  folio::KindRegistry kinds = folio::StandardKinds();
  folio::RegisterFlashKind(kinds);
  folio::CommandTable commands;
  folio::RegisterEngineCommands(commands);
  folio::RegisterStandardCommands(commands);
  folio::RegisterPrintCommands(commands);
  folio::RegisterFlashCommands(commands);
  folio::RegisterImagePrintCommand(commands);
  folio::EngineEnvironment environment{platform, kinds, commands};
  folio::InstallPictureWindow(environment);

  QJsonArray host;
  QJsonObject result;
  std::string registryPath;
  // A print preview opened by an action is described (and, with --screenshot,
  // saved beside the window's picture as NAME-preview.png) while it is open.
  platform.onModal = [&result, &options](QWidget& window) {
    auto* preview = qobject_cast<folio::TfrmPreviewForm*>(&window);
    if (preview == nullptr) return;
    result["preview"] = preview->Describe();
    if (options.screenshot.empty()) return;
    QString file = QString::fromStdString(options.screenshot);
    if (file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) file.chop(4);
    file += QStringLiteral("-preview.png");
    if (!preview->grab().save(file, "PNG"))
      std::cerr << "folio-inspect: cannot write " << file.toStdString() << "\n";
  };
  {
    folio::TfrmFORM window(environment);
    window.SetClientSize(options.width, options.height);
    // The client area is the size asked for, whatever the screen: the window is
    // looked at and grabbed, never reached for.
    window.keepBounds = true;
    window.show();
    folio::TSkStract engine(window, folio::Utf8ToCp1251(options.screen));
    engine.Build();
    engine.Dispatcher().SetHostHook(
        [&host](const folio::RHelpAction& action) { host.append(folio::ToQString(action.Action)); });
    engine.Activate();
    for (const std::string& action : options.actions) engine.RunAction(folio::Utf8ToCp1251(action));
    QCoreApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < options.waitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    result["window"] = DescribeWindow(window);
    if (!options.screenshot.empty() &&
        !window.grab().save(QString::fromStdString(options.screenshot), "PNG")) {
      std::cerr << "folio-inspect: cannot write " << options.screenshot << "\n";
    }
    // History menus show what they would show if opened now.
    for (folio::TSkObject* object : engine.Objects().ObjectsOf(folio::ObjectKind::PopMenu)) {
      if (auto* menu = dynamic_cast<folio::TSkPopMenu*>(object)) engine.Menus().RebuildHistoryMenu(*menu);
    }
    QJsonArray favourites;
    for (const std::string& entry : engine.Favorites().Entries()) favourites.append(folio::ToQString(entry));
    result["favourites"] = favourites;
    registryPath = engine.Settings().RegistryPath();
    QJsonArray hotkeys;
    for (const auto& entry : window.hotKeys.Entries()) {
      QJsonObject key;
      key["page"] = entry.page;
      key["shortcut"] = QString::fromStdString(folio::ShortcutToText(entry.shortcut));
      key["action"] = folio::ToQString(entry.action);
      hotkeys.append(key);
    }
    result["hotkeys"] = hotkeys;
    QJsonArray objects;
    for (const folio::TSkObject* object : engine.Objects().AllObjects())
      objects.append(DescribeObject(*object));
    result["objects"] = objects;
  }
  // Read back after the engine is gone, which stores its favourites and position.
  QJsonObject stored;
  QJsonObject values;
  if (!registryPath.empty()) {
    for (const std::string& name : settings.Names(registryPath)) {
      values[folio::ToQString(name)] =
          folio::ToQString(settings.Read(registryPath, name).value_or(std::string{}));
    }
  }
  stored["path"] = registryPath.empty() ? QString() : QString::fromStdString(settings.Location(registryPath));
  stored["values"] = values;
  result["settings"] = stored;
  QJsonArray messages;
  for (const auto& message : platform.Recorded().Messages()) {
    QJsonObject entry;
    entry["kind"] = Kind(message.kind);
    entry["text"] = folio::ToQString(message.text);
    messages.append(entry);
  }
  result["messages"] = messages;
  result["host"] = host;
  QJsonArray modal;
  for (const std::string& title : platform.ModalWindows()) modal.append(QString::fromStdString(title));
  result["modal"] = modal;

  folio::SetArchiveMessageSink(nullptr);
  folio::CloseArchive();
  const QByteArray json = QJsonDocument(result).toJson(QJsonDocument::Indented);
  std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
  return 0;
}
