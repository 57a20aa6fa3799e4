// Builds a whole screen offscreen from arbitrary bytes as its description file,
// with every kind and command the viewer has, then clicks the first objects that
// carry an action and runs the first hot keys, so that every key of every kind and
// the actions they name meet bad values. The sample manual's pages, pictures and
// interface archive are at hand, as they are for a real manual.
//
// The input is written to a scratch folder that stands in for the manual's folder
// (its pages, pictures and contents linked from the sample manual) and built from
// there; messages go to a recording platform, so no dialog ever waits.

#include <QApplication>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/engine_environment.h"
#include "engine/rhelp_action.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"
#include "objects/placeholder_object.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kClickedObjects = 8;
constexpr std::size_t kHotKeys = 4;
constexpr const char* kScreenName = "fuzz_screen.txt";

// The viewer's kinds and commands, but Flash and media objects stay placeholders:
// each would start the web engine (Chromium, its processes and threads) or a
// GStreamer pipeline with its own threads for every input, which is their work,
// not the description engine's (the players have tests of their own).
folio::ViewerTables FuzzedTables() {
  folio::ViewerTables tables = folio::MakeViewerTables();
  for (const folio::ObjectKind kind : {folio::ObjectKind::Flash, folio::ObjectKind::Media}) {
    tables.kinds.Register(kind, [kind](QWidget* parent) -> folio::TSkObject* {
      return new folio::TSkPlaceholder(parent, kind);
    });
  }
  return tables;
}

struct Harness {
  std::unique_ptr<QApplication> app;
  fs::path folder;
  folio::ViewerTables tables = FuzzedTables();
};

// A scratch manual folder: the sample manual's files linked in, its interface
// archive open.
fs::path MakeManualFolder() {
  std::string pattern = (fs::temp_directory_path() / "folio-fuzz-screen-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("fuzz_screen: mkdtemp");
    std::abort();
  }
  static fs::path folder;  // removed when the fuzzer exits
  folder = pattern;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  const fs::path sample = FOLIO_SAMPLE_MANUAL;
  for (const auto& entry : fs::directory_iterator(sample)) {
    std::error_code ec;
    fs::create_symlink(entry.path(), folder / entry.path().filename(), ec);
  }
  folio::SetProgramFolder(folio::WithTrailingBackslash(folder.string()));
  fs::current_path(folder);
  // Opened through the scratch folder: loose files are looked up beside the archive.
  if (!folio::OpenArchive((folder / "interface.dat").string())) {
    std::fprintf(stderr, "fuzz_screen: build the sample manual first (%s)\n", FOLIO_SAMPLE_MANUAL);
    std::abort();
  }
  return folder;
}

Harness& TheHarness() {
  static Harness* harness = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_screen";
    static char* argv[] = {name, nullptr};
    auto* made = new Harness;
    made->app = std::make_unique<QApplication>(argc, argv);
    made->folder = MakeManualFolder();
    return made;
  }();
  return *harness;
}

void WriteScreen(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& harness = TheHarness();
  WriteScreen(harness.folder / kScreenName, data, size);

  folio::RecordingPlatform platform;
  folio::SetArchiveMessageSink(&platform.Messages());
  folio::EngineEnvironment environment{platform, harness.tables.kinds, harness.tables.commands};
  {
    folio::TfrmFORM window(environment);
    window.SetClientSize(640, 480);
    window.show();
    folio::TSkStract engine(window, kScreenName);
    engine.Build();
    engine.Dispatcher().SetHostHook([](const folio::RHelpAction&) {});
    engine.Activate();
    QCoreApplication::processEvents();

    // Objects are looked up again before each click: an action may destroy some.
    for (std::size_t clicked = 0; clicked < kClickedObjects; ++clicked) {
      std::size_t seen = 0;
      folio::TSkObject* next = nullptr;
      for (folio::TSkObject* object : engine.Objects().AllObjects()) {
        if (object->Action().empty()) continue;
        if (seen++ == clicked) {
          next = object;
          break;
        }
      }
      if (next == nullptr) break;
      engine.Dispatcher().OnObjectClick(*next);
    }

    std::vector<std::string> hotKeyActions;
    for (const auto& entry : window.hotKeys.Entries()) {
      if (hotKeyActions.size() < kHotKeys) hotKeyActions.push_back(entry.action);
    }
    for (const std::string& action : hotKeyActions) engine.RunAction(action);
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  folio::SetArchiveMessageSink(nullptr);
  // FOLIO_FUZZ_VERBOSE shows what a reproduced input made the viewer say.
  if (qEnvironmentVariableIsSet("FOLIO_FUZZ_VERBOSE")) {
    for (const auto& message : platform.Recorded().Messages()) {
      std::fprintf(stderr, "message: %s\n", folio::Cp1251ToUtf8(message.text).c_str());
    }
  }
  return 0;
}
