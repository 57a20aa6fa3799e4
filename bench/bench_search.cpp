// The full-text search over a synthetic manual of 10,000 pages (about 25 MB,
// see synthetic_manual.h), beside grep and ripgrep listing the files that hold
// the same bytes, all measured in the same run:
//   FolioScan      the search as the viewer runs it (workers, pre-filter)
//   FolioOneThread the same on the calling thread alone
//   FolioNoFilter  one thread, every page through the tokenizer (the plain definition)
//   ReadPages      only reading every page through the lookup
//   FolioSearchTool the folio-search program run cold, as ripgrep is run
//   Ripgrep        rg -l -i --no-unicode PATTERN (the pattern's bytes escaped)
//   Grep           LC_ALL=C grep -r -l -i -F PATTERN
//   InMemory       the same search over the manual's text in memory (ManualText), warm
//   InMemoryRefresh the same after looking at every page's size and time, as the
//                  viewer does before a search
//   BuildText      reading every page into the text in memory (once per manual)
// for a word on most pages, a word on none and a two-word phrase. The scan does
// the harder job: Cyrillic case folding, entities decoded, tags respected.
// After the runs a table gives each figure as a ratio to ripgrep's time: the
// best of the runs and the median of them. FOLIO_BENCH_RUNS sets how many runs
// the cold contenders (scans and programs) make (5 unless given).
//
// FOLIO_BENCH_PAGES changes the number of pages; FOLIO_BENCH_MANUAL=DIR runs on
// an existing manual folder (its file.ind and pages) instead, and
// FOLIO_BENCH_WORDS="COMMON|NONE|PHRASE" gives its three texts (UTF-8).

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/search/manual_text.h"
#include "core/search/search_index.h"
#include "core/search/search_scan.h"
#include "synthetic_manual.h"

extern char** environ;

namespace {

struct Manual {
  std::filesystem::path folder;
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  bool temporary = false;
};

Manual& TheManual() {
  static Manual manual = [] {
    Manual m;
    if (const char* existing = std::getenv("FOLIO_BENCH_MANUAL")) {
      m.folder = existing;
    } else {
      char buffer[] = "/tmp/folio-bench-search-XXXXXX";
      if (mkdtemp(buffer) == nullptr) std::abort();
      m.folder = buffer;
      m.temporary = true;
      const char* pages = std::getenv("FOLIO_BENCH_PAGES");
      folio::bench::WriteManual(m.folder, pages != nullptr ? std::atoi(pages) : 10000);
    }
    folio::ResetArchive();
    folio::SetProgramFolder(folio::Utf8ToCp1251(m.folder.string()) + "/");
    folio::OpenArchive(folio::Utf8ToCp1251((m.folder / "interface.dat").string()));
    std::string index;
    folio::LoadPackedFile(index, "file.ind");
    m.lines = folio::SplitIndexLines(index);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m.folder)) {
      if (entry.is_regular_file()) m.bytes += entry.file_size();
    }
    return m;
  }();
  return manual;
}

struct Pattern {
  const char* label;
  const char* utf8;
};
// FOLIO_BENCH_WORDS="COMMON|NONE|PHRASE" (UTF-8) gives the three texts for a
// manual of another language.
const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = [] {
    std::vector<Pattern> chosen = {
        {"common", "ремонт"}, {"none", "трансформатор"}, {"phrase", "блок питания"}};
    if (const char* words = std::getenv("FOLIO_BENCH_WORDS")) {
      static std::vector<std::string> given;
      std::string rest = words;
      for (std::size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1)) {
        given.push_back(rest.substr(0, bar));
      }
      given.push_back(rest);
      for (std::size_t i = 0; i < chosen.size() && i < given.size(); ++i) chosen[i].utf8 = given[i].c_str();
    }
    return chosen;
  }();
  return patterns;
}

// The best (smallest) wall and processor time of each contender, in milliseconds.
// The machine may be shared, so the best of several runs is the fair figure,
// and processor time (all threads, user and system) shows the work done.
struct Best {
  double wall = 1e300;
  double cpu = 1e300;
  std::vector<double> walls;  // every run's, for the median
};
std::map<std::string, Best>& BestTimes() {
  static std::map<std::string, Best> times;
  return times;
}
void Record(const std::string& name, double wall, double cpu) {
  Best& best = BestTimes()[name];
  best.wall = std::min(best.wall, wall);
  best.cpu = std::min(best.cpu, cpu);
  best.walls.push_back(wall);
}
double MedianWall(const Best& times) {
  std::vector<double> walls = times.walls;
  std::sort(walls.begin(), walls.end());
  const std::size_t n = walls.size();
  return n == 0 ? 0 : n % 2 == 1 ? walls[n / 2] : (walls[n / 2 - 1] + walls[n / 2]) / 2;
}
int ColdRuns() {
  const char* runs = std::getenv("FOLIO_BENCH_RUNS");
  return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : 5;
}
double Milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
double SelfCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
}
double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs a program in the manual's folder with its output thrown away; its exit
// code (-1 when it could not run). cpu gets its processor time.
int Run(const std::vector<std::string>& args, double& cpu) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const std::string here = std::filesystem::current_path().string();
  std::filesystem::current_path(TheManual().folder);
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  std::filesystem::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  cpu = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A regular expression matching the bytes exactly: each byte as \xNN.
std::string EscapedBytes(const std::string& bytes) {
  std::string out;
  char buffer[8];
  for (const char c : bytes) {
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(c));
    out += buffer;
  }
  return out;
}

void BM_FolioScan(benchmark::State& state, const std::string& name, const Pattern& pattern, int workers,
                  bool filter) {
  const Manual& manual = TheManual();
  const std::string text = folio::Utf8ToCp1251(pattern.utf8);
  folio::ScanOptions options;
  options.workers = workers;
  options.preFilter = filter;
  std::size_t hits = 0;
  for (auto _ : state) {
    const double wall = Now();
    const double cpu = SelfCpu();
    hits = folio::ScanPages(manual.lines, text, {}, options).size();
    Record(name, Now() - wall, SelfCpu() - cpu);
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * manual.bytes));
}

folio::ManualText& TheText() {
  static std::unique_ptr<folio::ManualText> text = folio::ManualText::Build(TheManual().lines);
  return *text;
}

void BM_InMemory(benchmark::State& state, const std::string& name, const Pattern& pattern, bool refresh) {
  folio::ManualText& text = TheText();
  const std::string find = folio::Utf8ToCp1251(pattern.utf8);
  std::size_t hits = 0;
  for (auto _ : state) {
    const double wall = Now();
    const double cpu = SelfCpu();
    if (refresh) text.Refresh();
    hits = text.Find(find).size();
    Record(name, Now() - wall, SelfCpu() - cpu);
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_BuildText(benchmark::State& state, const std::string& name) {
  std::size_t memory = 0;
  for (auto _ : state) {
    const double wall = Now();
    const double cpu = SelfCpu();
    memory = folio::ManualText::Build(TheManual().lines)->MemoryBytes();
    Record(name, Now() - wall, SelfCpu() - cpu);
  }
  state.counters["memory"] = static_cast<double>(memory);
}

void BM_ReadPages(benchmark::State& state, const std::string& name) {
  const Manual& manual = TheManual();
  for (auto _ : state) {
    const double wall = Now();
    const double cpu = SelfCpu();
    std::string page;
    for (const std::string& line : manual.lines) {
      folio::LoadPackedFile(page, folio::ParseIndexLine(line).file);
      benchmark::DoNotOptimize(page.data());
    }
    Record(name, Now() - wall, SelfCpu() - cpu);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * manual.bytes));
}

enum class Tool { kRipgrep, kGrep, kFolioSearch };

void BM_Tool(benchmark::State& state, const std::string& name, const Pattern& pattern, Tool tool) {
  const std::string bytes = folio::Utf8ToCp1251(pattern.utf8);
  const std::vector<std::string> args =
      tool == Tool::kRipgrep
          ? std::vector<std::string>{"rg", "-l", "-i", "--no-unicode", EscapedBytes(bytes), "pages"}
      : tool == Tool::kGrep
          ? std::vector<std::string>{"grep", "-r", "-l", "-i", "-F", bytes, "pages"}
          : std::vector<std::string>{FOLIO_SEARCH_TOOL, TheManual().folder.string(), pattern.utf8};
  for (auto _ : state) {
    const double wall = Now();
    double cpu = 0;
    if (Run(args, cpu) < 0) {
      state.SkipWithError("could not run the program");
      break;
    }
    Record(name, Now() - wall, cpu);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheManual().bytes));
}

void PrintRatios() {
  const auto& times = BestTimes();
  std::printf(
      "\nBest of the runs; ratio = Folio's (or grep's) time / ripgrep's (<= 1.0: as fast or faster)\n");
  std::printf("  %-16s %-8s %9s %9s %8s %8s %9s %10s %8s\n", "", "", "wall ms", "cpu ms", "wall x", "cpu x",
              "MB/s", "median ms", "median x");
  const double megabytes = static_cast<double>(TheManual().bytes) / 1e6;
  for (const Pattern& p : Patterns()) {
    const auto rg = times.find(std::string("Ripgrep/") + p.label);
    if (rg == times.end()) continue;
    for (const char* name : {"FolioScan", "FolioSearchTool", "FolioOneThread", "FolioNoFilter", "Ripgrep",
                             "Grep", "InMemory", "InMemoryRefresh"}) {
      const auto it = times.find(std::string(name) + "/" + p.label);
      if (it == times.end()) continue;
      std::printf("  %-16s %-8s %9.1f %9.1f %8.2f %8.2f %9.0f %10.1f %8.2f\n", name, p.label, it->second.wall,
                  it->second.cpu, it->second.wall / rg->second.wall, it->second.cpu / rg->second.cpu,
                  megabytes / (it->second.wall / 1e3), MedianWall(it->second),
                  MedianWall(it->second) / MedianWall(rg->second));
    }
  }
  if (const auto read = times.find("ReadPages"); read != times.end()) {
    std::printf("  reading every page through the lookup alone: %.1f ms wall, %.1f ms cpu\n",
                read->second.wall, read->second.cpu);
  }
  std::printf("  %zu pages, %.1f MB\n", TheManual().lines.size(), megabytes);
  for (const Pattern& p : Patterns()) {
    const auto scan = times.find(std::string("FolioScan/") + p.label);
    const auto memory = times.find(std::string("InMemory/") + p.label);
    const auto refreshed = times.find(std::string("InMemoryRefresh/") + p.label);
    if (scan == times.end() || memory == times.end() || refreshed == times.end()) continue;
    std::printf("  %-8s cold scan / warm in memory: %.0fx (with the refresh: %.0fx)\n", p.label,
                scan->second.wall / memory->second.wall, scan->second.wall / refreshed->second.wall);
  }
  const auto build = times.find("BuildText");
  const auto scan = times.find(std::string("FolioScan/") + Patterns()[0].label);
  if (build != times.end() && scan != times.end()) {
    const folio::ManualText& text = TheText();
    std::printf(
        "  building the text in memory: %.1f ms wall, %.2fx one cold scan (%s); median %.2fx; processor time "
        "%.1f ms, %.2fx the scan's\n",
        build->second.wall, build->second.wall / scan->second.wall, Patterns()[0].label,
        MedianWall(build->second) / MedianWall(scan->second), build->second.cpu,
        build->second.cpu / scan->second.cpu);
    std::printf("  text in memory: %.1f MB for %.1f MB of pages (%.0f%%), %d pages for %d index lines\n",
                static_cast<double>(text.MemoryBytes()) / 1e6, static_cast<double>(text.PageBytes()) / 1e6,
                100.0 * static_cast<double>(text.MemoryBytes()) / static_cast<double>(text.PageBytes()),
                text.PageCount(), text.LineCount());
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LC_ALL", "C", 1);
  benchmark::Initialize(&argc, argv);
  for (const Pattern& p : Patterns()) {
    const std::string label = p.label;
    benchmark::RegisterBenchmark(("FolioScan/" + label).c_str(), BM_FolioScan, "FolioScan/" + label, p, -1,
                                 true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(ColdRuns());
    benchmark::RegisterBenchmark(("FolioOneThread/" + label).c_str(), BM_FolioScan, "FolioOneThread/" + label,
                                 p, 0, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark(("FolioNoFilter/" + label).c_str(), BM_FolioScan, "FolioNoFilter/" + label,
                                 p, 0, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    // folio-search and ripgrep take turns, so a busy moment of the machine falls on both.
    for (int run = 0; run < ColdRuns(); ++run) {
      benchmark::RegisterBenchmark(("FolioSearchTool/" + label).c_str(), BM_Tool, "FolioSearchTool/" + label,
                                   p, Tool::kFolioSearch)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(1);
      benchmark::RegisterBenchmark(("Ripgrep/" + label).c_str(), BM_Tool, "Ripgrep/" + label, p,
                                   Tool::kRipgrep)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(1);
    }
    benchmark::RegisterBenchmark(("Grep/" + label).c_str(), BM_Tool, "Grep/" + label, p, Tool::kGrep)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
  }
  for (const Pattern& p : Patterns()) {
    const std::string label = p.label;
    for (const bool refresh : {false, true}) {
      const std::string name = (refresh ? "InMemoryRefresh/" : "InMemory/") + label;
      benchmark::RegisterBenchmark(name.c_str(), BM_InMemory, name, p, refresh)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(20);
    }
  }
  benchmark::RegisterBenchmark("BuildText", BM_BuildText, std::string("BuildText"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  benchmark::RegisterBenchmark("ReadPages", BM_ReadPages, std::string("ReadPages"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatios();
  if (TheManual().temporary) std::filesystem::remove_all(TheManual().folder);
  benchmark::Shutdown();
  return 0;
}
