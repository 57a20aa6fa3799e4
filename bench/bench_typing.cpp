// The search window as the reader types, offscreen, on a big manual: the
// sample manual's screens over the 10,000 synthetic pages (synthetic_manual.h),
// or FOLIO_BENCH_MANUAL=DIR (a manual with its own screens, such as one made by
// folio-import). A ten-letter word is typed one key every 120 ms into the search
// box, and a 1 ms timer records the longest time the event loop went without
// turning (a stall), up to the moment the list shows the word's hits; it also
// tells when the longest stall ended and the longest one before the list
// first changed (while typing, and on the first run while the text is built).
//   Typing/first   the text in memory is still being built when typing starts
//   Typing/warm    the same word again, the text built
//   Baseline       the same keys with searching as typed off (the box's key cleared)
// FOLIO_BENCH_WORD (UTF-8) gives another word.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "objects/sk_edit_box.h"
#include "platform/platform.h"
#include "synthetic_manual.h"

namespace {

struct Figures {
  double longestStall = 0;     // ms
  double stallAt = 0;          // ms after the first key when the longest stall ended
  double stallBeforeHits = 0;  // ms: the longest while typing and waiting, before the list changes
  double lastKeyToHits = 0;    // ms; -1 when the hits never came
  int hits = 0;
};

void Pump(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

Figures TypeWord(folio::TfrmMain& window, folio::TSkEditBox& box, const QString& word, bool expectHits) {
  Figures figures;
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.elapsed();
  bool hitsCame = false;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (static_cast<double>(now - last) > figures.longestStall) {
      figures.longestStall = static_cast<double>(now - last);
      figures.stallAt = static_cast<double>(now) - 20;
    }
    if (!hitsCame) figures.stallBeforeHits = figures.longestStall;
    last = now;
  });
  box.clear();
  window.SearchList()->clear();
  tick.start();
  Pump(20);
  for (const QChar c : word) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&box, &press);
    Pump(120);
  }
  QElapsedTimer sinceLastKey;
  sinceLastKey.start();
  figures.lastKeyToHits = -1;
  while (sinceLastKey.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    hitsCame = hitsCame || window.SearchList()->count() > 0;
    if (!expectHits) {
      if (sinceLastKey.elapsed() > 1000) break;
    } else if (window.SearchList()->count() > 0 && window.HasSearchResults() &&
               window.SearchResults().size() == static_cast<std::size_t>(window.SearchList()->count())) {
      // The list holds the answer for the whole word once the count stops changing.
      figures.lastKeyToHits = static_cast<double>(sinceLastKey.elapsed());
      Pump(300);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  tick.stop();
  figures.hits = window.SearchList()->count();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::filesystem::path folder;
  bool temporary = false;
  if (const char* given = std::getenv("FOLIO_BENCH_MANUAL")) {
    folder = given;
  } else {
    char buffer[] = "/tmp/folio-bench-typing-XXXXXX";
    if (mkdtemp(buffer) == nullptr) return 1;
    folder = buffer;
    temporary = true;
    std::filesystem::copy(FOLIO_SAMPLE_MANUAL, folder, std::filesystem::copy_options::recursive);
    folio::bench::WriteManual(folder, 10000);
  }
  const char* wordUtf8 = std::getenv("FOLIO_BENCH_WORD");
  const QString word = QString::fromUtf8(wordUtf8 != nullptr ? wordUtf8 : "напряжение");

  folio::RecordingPlatform platform;
  folio::ViewerTables tables = folio::MakeViewerTables();
  folio::EngineEnvironment environment{platform, tables.kinds, tables.commands};
  folio::SetProgramFolder(folio::Utf8ToCp1251(folder.string()) + "/");
  QDir::setCurrent(QString::fromStdString(folder.string()));
  folio::SetArchiveMessageSink(&platform.Messages());
  Figures first;
  Figures warm;
  Figures baseline;
  {
    folio::TfrmMain window(environment);
    window.show();
    window.MainActionHook({"go_main", 0, 0, 0});
    window.ShowActionHook({"go_find", 0, 0, 0});
    folio::TSkObject* object = window.SearchEngine()->GetComponent("edit_find", folio::ObjectKind::EditBox);
    auto* box = object != nullptr ? dynamic_cast<folio::TSkEditBox*>(object->Widget()) : nullptr;
    if (box == nullptr || !box->RunsAsTyped()) {
      std::fprintf(stderr, "the search box does not search as typed\n");
      return 1;
    }
    first = TypeWord(window, *box, word, true);
    warm = TypeWord(window, *box, word, true);
    box->SetRunsAsTyped(false);
    baseline = TypeWord(window, *box, word, false);
  }
  folio::CloseArchive();
  std::printf("Typing \"%s\" (one key every 120 ms) in the search window, offscreen:\n",
              word.toUtf8().constData());
  std::printf("  %-14s %18s %10s %20s %22s %6s\n", "", "longest stall ms", "at ms", "before the hits ms",
              "last key to hits ms", "hits");
  for (const auto& [name, f] :
       {std::pair{"Typing/first", first}, {"Typing/warm", warm}, {"Baseline", baseline}}) {
    std::printf("  %-14s %18.0f %10.0f %20.0f %22.0f %6d\n", name, f.longestStall, f.stallAt,
                f.stallBeforeHits, f.lastKeyToHits, f.hits);
  }
  std::printf("  longest stall / baseline's: first %.2f, warm %.2f\n",
              first.longestStall / baseline.longestStall, warm.longestStall / baseline.longestStall);
  if (temporary) std::filesystem::remove_all(folder);
  return 0;
}
