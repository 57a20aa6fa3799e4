// folio-import on a generated set of 10,000 pages (100 chapters of 10
// sections of 10 pages, one folder per chapter, UTF-8 text with Cyrillic
// letters, a nested table of contents in the top index page), beside copying
// the same folder with `cp -r` in the same run (the floor: the import copies
// every file too). Each iteration runs in a child process, so the counter
// peak_rss_mb is that child's peak resident memory (wait4's ru_maxrss).

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "import/folder_import.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChapters = 100;
constexpr int kSections = 10;
constexpr int kPagesPerSection = 10;

std::string PageName(int chapter, int section, int page) {
  return "ch" + std::to_string(chapter) + "/s" + std::to_string(section) + "p" + std::to_string(page) +
         ".html";
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The set, made once per run under a new temporary folder.
struct GeneratedSet {
  fs::path root;
  fs::path source;

  GeneratedSet() {
    char buffer[] = "/tmp/folio-bench-import-XXXXXX";
    if (mkdtemp(buffer) == nullptr) std::abort();
    root = buffer;
    source = root / "set";
    std::string contents = "<ul>";
    const std::string text =
        "<p>\xD0\xA1\xD1\x85\xD0\xB5\xD0\xBC\xD0\xB0 (schematic) and the text of the page, "
        "repeated to a few kilobytes as real pages are.</p>";
    for (int c = 0; c < kChapters; ++c) {
      contents += "<li><a href=\"" + PageName(c, 0, 0) + "\">Chapter " + std::to_string(c) + "</a><ul>";
      for (int s = 0; s < kSections; ++s) {
        contents += "<li><a href=\"" + PageName(c, s, 0) + "#top\">Section " + std::to_string(s) + "</a><ul>";
        for (int p = 0; p < kPagesPerSection; ++p) {
          const std::string name = PageName(c, s, p);
          contents += "<li><a href=\"" + name + "\">Page " + std::to_string(p) + "</a></li>";
          std::string body;
          for (int i = 0; i < 20; ++i) body += text;
          const std::string next = PageName(c, s, (p + 1) % kPagesPerSection);
          Write(source / name, "<html><head><meta charset=\"utf-8\"><title>Page " + name +
                                   " - Bench Manual</title></head><body><h1 id=\"top\">Page</h1>" + body +
                                   "<a href=\"../index.html\">Up</a> <a href=\"" +
                                   next.substr(next.find('/') + 1) + "\">Next</a></body></html>");
        }
        contents += "</ul></li>";
      }
      contents += "</ul></li>";
    }
    contents += "</ul>";
    Write(source / "index.html",
          "<html><head><meta charset=\"utf-8\"><title>Bench Manual</title></head><body>" + contents +
              "</body></html>");
  }
  ~GeneratedSet() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

GeneratedSet& Set() {
  static GeneratedSet set;
  return set;
}

struct ChildUsage {
  double peakMb = 0;
  double cpuSeconds = 0;  // user and system
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Runs `work` in a child process and returns the child's peak resident memory
// and processor time (the machine may be shared, so wall time alone misleads).
template <typename Work>
ChildUsage InChild(const Work& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::abort();
  return {static_cast<double>(usage.ru_maxrss) / 1024.0, Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

void Run(benchmark::State& state, bool import) {
  GeneratedSet& set = Set();
  const fs::path target = set.root / "out";
  double peak = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(target, ec);
    state.ResumeTiming();
    const ChildUsage usage = InChild([&] {
      if (!import) {
        execlp("cp", "cp", "-r", set.source.c_str(), target.c_str(), static_cast<char*>(nullptr));
        return false;
      }
      std::string error;
      folio::FolderImportOptions options{set.source, target, {}, {}};
      return folio::ImportFolder(options, error).has_value();
    });
    peak = std::max(peak, usage.peakMb);
    cpu += usage.cpuSeconds;
  }
  state.counters["peak_rss_mb"] = peak;
  state.counters["child_cpu_s"] = cpu / static_cast<double>(state.iterations());
  state.counters["pages"] = kChapters * kSections * kPagesPerSection;
  std::error_code ec;
  fs::remove_all(target, ec);
}

void BM_ImportTenThousandPages(benchmark::State& state) { Run(state, true); }
void BM_CopyTenThousandPagesWithCp(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_ImportTenThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CopyTenThousandPagesWithCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
