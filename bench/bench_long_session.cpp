// A long session in one viewer, offscreen: the sample manual's screens over a
// generated manual of FOLIO_BENCH_PAGES pages (3000 by default, synthetic_manual.h),
// driven through the action dispatcher as the reader's clicks would be:
//   1. every page in order, then as many pages chosen at random;
//   2. every 7th step goes back twice and forward once ("html_back", "html_forward");
//   3. every 50th step types a word into the search as you type and opens the
//      first hit.
// After the first 100 pages and every FOLIO_BENCH_EVERY steps (250) it samples the
// resident memory of the process (and of its child processes: the web renderer's),
// the objects in the application's trees, their active timers, the threads, the
// open file descriptors and the entries in the temporary folder (a private one
// for the run, so other programs' files do not count). It prints the curve and
// exits 1 when the memory at the end is over 1.2 times the 100-page figure, any
// other count stayed, over the last quarter of the run, above all it was in the
// first half, a page asked for was not shown or no search found anything.
// The renderer is the page view's default; FOLIO_RENDERER=web or =light picks one.
// FOLIO_BENCH_MANUAL=DIR runs the session on a copy of a made manual instead (one
// folio-import wrote: its own screens, a page view "html_see"): its pages are
// every .htm/.html file under it, FOLIO_BENCH_WORDS (UTF-8, comma-separated) the
// words searched for, FOLIO_BENCH_STEPS caps the steps (twice the pages by default).

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/main_window.h"
#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "flash/flash_player_setup.h"
#include "objects/sk_html.h"
#include "platform/platform.h"
#include "synthetic_manual.h"
#include "web/web_renderer.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  int step = 0;
  long rssKb = 0;       // this process
  long childRssKb = 0;  // its child processes (the web renderer's)
  long pssKb = 0;       // this process and its children, shared pages divided among their sharers
  long objects = 0;
  long timers = 0;
  long threads = 0;
  long fds = 0;
  long tempEntries = 0;
  long messages = 0;  // messages the viewer gave since the last sample
};

long StatusKb(const fs::path& status, const std::string& field) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  }
  return 0;
}

long CountEntries(const fs::path& folder, bool recursive) {
  long count = 0;
  std::error_code error;
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
      ++count;
    }
  } else {
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error)) {
      ++count;
    }
  }
  return count;
}

// Process ids of every process descended from this one.
std::vector<int> Descendants() {
  std::map<int, int> parentOf;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    int parent = 0;
    char state = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2)
      parentOf[std::stoi(name)] = parent;
  }
  const int self = static_cast<int>(getpid());
  std::vector<int> descendants;
  for (const auto& [pid, parent] : parentOf) {
    for (int up = parent; up > 1;) {
      if (up == self) {
        descendants.push_back(pid);
        break;
      }
      const auto found = parentOf.find(up);
      up = found == parentOf.end() ? 0 : found->second;
    }
  }
  return descendants;
}

// Resident memory of every process descended from this one. The engine's
// processes map the same libraries, so this sum counts their shared pages once
// per process; the proportional figure below counts each page once.
long ChildrenRssKb() {
  long total = 0;
  for (const int pid : Descendants()) total += StatusKb("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
  return total;
}

// Proportional set size of this process and its descendants: each resident page
// divided among the processes that map it, so the sum is the memory the viewer
// as a whole holds.
long TreePssKb() {
  long total = StatusKb("/proc/self/smaps_rollup", "Pss:");
  for (const int pid : Descendants())
    total += StatusKb("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
  return total;
}

// Objects in the trees of the application object and of every top-level
// widget, and the timers registered for them with the main thread's dispatcher
// (QTimer and QObject::startTimer alike).
void WalkObjects(const QObject& object, long& objects, long& timers) {
  ++objects;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    timers += dispatcher->registeredTimers(const_cast<QObject*>(&object)).size();
  }
  for (const QObject* child : object.children()) WalkObjects(*child, objects, timers);
}

Sample Measure(int step, const fs::path& temp, folio::RecordingPlatform& platform) {
  Sample s;
  s.step = step;
  s.rssKb = StatusKb("/proc/self/status", "VmRSS:");
  s.childRssKb = ChildrenRssKb();
  s.pssKb = TreePssKb();
  WalkObjects(*QCoreApplication::instance(), s.objects, s.timers);
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->parent() == nullptr) WalkObjects(*widget, s.objects, s.timers);
  }
  s.threads = CountEntries("/proc/self/task", false);
  s.fds = CountEntries("/proc/self/fd", false);
  s.tempEntries = CountEntries(temp, true);
  s.messages = static_cast<long>(platform.Recorded().Messages().size());
  platform.Recorded().Clear();
  return s;
}

void Pump(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (timer.elapsed() < milliseconds);
}

class Session {
 public:
  Session(folio::TfrmMain& window, folio::TSkHtml& view) : window_(window), view_(view) {}

  int missed = 0;  // pages asked for that the view did not show
  int searches = 0;
  int searchesWithHits = 0;

  // Pages by their names relative to the manual's folder; the generated manual's
  // pages are "pages\\pN.htm" when none are given.
  std::vector<std::string> pageNames;

  void Open(int page) {
    Run("html_load*html_see*" + (pageNames.empty() ? "pages\\p" + std::to_string(page) + ".htm"
                                                   : pageNames[static_cast<std::size_t>(page)]));
  }
  void BackAndForward() {
    Run("html_back*html_see");
    Run("html_back*html_see");
    Run("html_forward*html_see");
  }
  // Types a word into the search as you type and opens the first hit.
  void Search(const std::string& word) {
    QListWidget* list = window_.SearchList();
    if (list == nullptr) return;
    list->clear();
    window_.SearchAsTyped(word);
    QElapsedTimer waited;
    waited.start();
    // The list holds the answer once it shows every hit found.
    while (waited.elapsed() < 20000 &&
           !(list->count() > 0 && window_.HasSearchResults() &&
             window_.SearchResults().size() == static_cast<std::size_t>(list->count()))) {
      Pump(5);
    }
    ++searches;
    if (list->count() > 0) {
      ++searchesWithHits;
      list->setCurrentRow(0);
      window_.OpenSelectedHit();
      Settle();
    }
  }

 private:
  void Run(const std::string& action) {
    window_.ShowEngine().RunAction(action);
    Settle();
  }
  void Settle() {
    QElapsedTimer waited;
    waited.start();
    while (view_.Display().LoadPending() && waited.elapsed() < 10000) Pump(2);
    QCoreApplication::processEvents();
  }

  folio::TfrmMain& window_;
  folio::TSkHtml& view_;
};

// Every page of a made manual, by its name relative to the folder, in order.
std::vector<std::string> PagesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".htm" || extension == ".html"))
      names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> SplitWords(const std::string& list) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) words.push_back(folio::Utf8ToCp1251(list.substr(start, comma - start)));
    start = comma + 1;
  }
  return words;
}

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const char* madeManual = std::getenv("FOLIO_BENCH_MANUAL");
  int pages = EnvInt("FOLIO_BENCH_PAGES", 3000);
  const int every = EnvInt("FOLIO_BENCH_EVERY", 250);
  char buffer[] = "/tmp/folio-bench-session-XXXXXX";
  if (mkdtemp(buffer) == nullptr) return 1;
  const fs::path work = buffer;
  const fs::path folder = work / "manual";
  const fs::path temp = work / "tmp";
  fs::create_directories(temp);
  setenv("TMPDIR", temp.c_str(), 1);
  std::vector<std::string> pageNames;
  if (madeManual != nullptr) {
    fs::copy(madeManual, folder, fs::copy_options::recursive);
    pageNames = PagesOf(folder);
    pages = static_cast<int>(pageNames.size());
    if (pages == 0) {
      std::fprintf(stderr, "no pages under %s\n", madeManual);
      return 1;
    }
  } else {
    fs::copy(FOLIO_SAMPLE_MANUAL, folder, fs::copy_options::recursive);
    folio::bench::WriteManual(folder, pages);
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();  // the web engine's sandbox and drawing set-up, as the viewer makes them
  folio::PrepareWebPages();
  QApplication app(argc, argv);
  folio::RecordingPlatform platform;
  folio::ViewerTables tables = folio::MakeViewerTables();
  folio::EngineEnvironment environment{platform, tables.kinds, tables.commands};
  folio::InstallWebRenderer(environment);
  folio::SetProgramFolder(folio::Utf8ToCp1251(folder.string()) + "/");
  QDir::setCurrent(QString::fromStdString(folder.string()));
  folio::SetArchiveMessageSink(&platform.Messages());

  std::vector<Sample> curve;
  bool web = false;
  int missed = 0;
  int searches = 0;
  int searchesWithHits = 0;
  int steps = 0;
  {
    folio::TfrmMain window(environment);
    window.show();
    window.MainActionHook({"go_main", 0, 0, 0});
    auto* view = window.ShowEngine().Find<folio::TSkHtml>("html_see", folio::ObjectKind::Html);
    if (view == nullptr) {
      std::fprintf(stderr, "the page screen has no page view \"html_see\"\n");
      return 1;
    }
    web = view->OnWebRenderer();
    window.ShowActionHook({"go_find", 0, 0, 0});
    Pump(50);
    Session session(window, *view);
    session.pageNames = pageNames;
    std::vector<std::string> words = {folio::Utf8ToCp1251("напряжение"), folio::Utf8ToCp1251("ремонт"),
                                      folio::Utf8ToCp1251("блок питания"), folio::Utf8ToCp1251("болт")};
    if (const char* list = std::getenv("FOLIO_BENCH_WORDS")) words = SplitWords(list);
    if (words.empty()) words.push_back(folio::Utf8ToCp1251("ремонт"));
    std::mt19937 random(24);
    steps = std::min(2 * pages, EnvInt("FOLIO_BENCH_STEPS", 2 * pages));
    for (int step = 1; step <= steps; ++step) {
      const int page = step <= pages ? step - 1 : static_cast<int>(random() % static_cast<unsigned>(pages));
      session.Open(page);
      if (step % 7 == 0) session.BackAndForward();
      if (step % 50 == 0) session.Search(words[static_cast<std::size_t>(step / 50) % words.size()]);
      if (step == 100 || step % every == 0 || step == steps) {
        // The reader pauses: what the last step started (a find in the web page,
        // a deferred load, a list being filled) finishes before the counts are taken.
        Pump(500);
        curve.push_back(Measure(step, temp, platform));
        const Sample& s = curve.back();
        std::fprintf(stderr, "  step %d: %ld KB\n", s.step, s.rssKb + s.childRssKb);
      }
    }
    missed = session.missed;
    searches = session.searches;
    searchesWithHits = session.searchesWithHits;
  }
  folio::CloseArchive();
  fs::remove_all(work);

  std::printf(
      "Long session on %s: %d steps over %d pages, in order then at random, back/forward every 7th, "
      "a search every 50th (%s renderer)\n",
      madeManual != nullptr ? madeManual : "a generated manual", steps, pages, web ? "web" : "light");
  std::printf("  %6s %10s %10s %10s %8s %7s %8s %5s %6s %9s\n", "step", "RSS KB", "child KB", "PSS KB",
              "objects", "timers", "threads", "fds", "temp", "messages");
  long peakPss = 0;
  for (const Sample& s : curve) {
    std::printf("  %6d %10ld %10ld %10ld %8ld %7ld %8ld %5ld %6ld %9ld\n", s.step, s.rssKb, s.childRssKb,
                s.pssKb, s.objects, s.timers, s.threads, s.fds, s.tempEntries, s.messages);
    peakPss = std::max(peakPss, s.pssKb);
  }
  std::printf("  peak of the samples, all processes: %ld KB proportional (shared pages counted once)\n",
              peakPss);
  std::printf("  pages not shown when asked for: %d; searches with hits: %d of %d\n", missed,
              searchesWithHits, searches);
  if (curve.size() < 3) return 1;
  const Sample& first =
      *std::find_if(curve.begin(), curve.end(), [](const Sample& s) { return s.step >= 100; });
  const Sample& last = curve.back();
  const double memory =
      static_cast<double>(last.rssKb + last.childRssKb) / static_cast<double>(first.rssKb + first.childRssKb);
  std::printf("  memory at the end / after 100 pages: %.2f (limit 1.20)\n", memory);
  bool failed = memory > 1.2 || missed > 0 || searchesWithHits == 0;
  // A count grew when its floor over the last quarter of the samples is above
  // its ceiling over the first half: an object or timer that comes and goes (a
  // find in the web page at the moment of a sample) is not growth; a count that
  // keeps climbing is.
  const std::pair<const char*, long Sample::*> counts[] = {
      {"objects", &Sample::objects},
      {"timers", &Sample::timers},
      {"threads", &Sample::threads},
      {"file descriptors", &Sample::fds},
      {"temporary files", &Sample::tempEntries},
  };
  for (const auto& [what, member] : counts) {
    long early = 0;
    for (std::size_t i = 0; i <= curve.size() / 2; ++i) early = std::max(early, curve[i].*member);
    long late = last.*member;
    for (std::size_t i = curve.size() - 1 - curve.size() / 4; i < curve.size(); ++i) {
      late = std::min(late, curve[i].*member);
    }
    if (late > early) {
      std::printf("  %s grew: at most %ld in the first half, at least %ld in the last quarter\n", what, early,
                  late);
      failed = true;
    }
  }
  std::printf("  verdict: %s\n", failed ? "FAILED" : "passed");
  return failed ? 1 : 0;
}
