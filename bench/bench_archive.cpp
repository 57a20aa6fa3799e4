// Archive lookups on a 10,000-entry directory, each beside a baseline measured
// in the same run:
//   FindEntry      vs a plain search of the stored names from the end (what a
//                  lookup without an index costs)
//   LoadPackedFile vs reading the same bytes with fseek/fread on an open file

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/pack_writer.h"
#include "core/files/paths.h"

namespace {

constexpr int kEntries = 10000;

struct Fixture {
  std::string folder;
  std::vector<std::string> names;     // as stored
  std::vector<std::string> requests;  // mixed case, random order
  std::vector<folio::PackEntry> entries;

  Fixture() {
    char buffer[] = "/tmp/folio-bench-archive-XXXXXX";
    if (mkdtemp(buffer) == nullptr) std::abort();
    folder = buffer;
    for (int i = 0; i < kEntries; ++i) {
      // For example, i = 2345 gives "pages\chapter23\page2345.htm", so the names form 100 chapters
      // of 100 pages each.
      const std::string name =
          "pages\\chapter" + std::to_string(i / 100) + "\\page" + std::to_string(i) + ".htm";
      names.push_back(name);
      // Each entry holds 1024 copies of one letter, cycling from 'a' to 'z' by index, and the
      // third field is true for even indexes only.
      entries.push_back({name, std::string(1024, static_cast<char>('a' + i % 26)), i % 2 == 0});
    }
    std::string error;
    // The build result is unwrapped without checking `error`.
    const std::string bytes = folio::BuildArchive(entries, error).value();
    std::ofstream(folder + "/interface.dat", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    folio::SetProgramFolder(folder);
    if (!folio::OpenArchive(folder + "/interface.dat")) std::abort();

    // The fixed seed gives every run the same request order; names are drawn with replacement, so
    // some repeat and others never appear.
    std::mt19937 random(7);
    for (int i = 0; i < kEntries; ++i) {
      std::string request = names[random() % names.size()];
      // Every stored name starts with "pages", so "Pages..." matches only after the name is
      // lowered.
      request[0] = 'P';  // requests need lowering
      requests.push_back(request);
    }
  }
};

// The function-local static builds the archive once, on the first call; each benchmark calls this
// before its timed loop.
Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_FindEntry(benchmark::State& state) {
  Fixture& f = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(folio::FindEntry(f.requests[i++ % f.requests.size()]));
  }
}
BENCHMARK(BM_FindEntry);

void BM_Baseline_LinearSearchFromEnd(benchmark::State& state) {
  Fixture& f = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    // The baseline lowers each request inside the timed loop, so case folding is part of its cost.
    const std::string wanted = folio::LowerCp1251(f.requests[i++ % f.requests.size()]);
    int found = -1;
    // The scan starts at the last stored name and stops at the first match.
    for (int k = kEntries - 1; k >= 0; --k) {
      if (f.names[static_cast<std::size_t>(k)] == wanted) {
        found = k;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Baseline_LinearSearchFromEnd);

void BM_LoadPackedFile(benchmark::State& state) {
  Fixture& f = Data();
  std::size_t i = 0;
  std::string bytes;
  for (auto _ : state) {
    folio::LoadPackedFile(bytes, f.requests[i++ % f.requests.size()]);
    benchmark::DoNotOptimize(bytes.data());
  }
  // Throughput counts each iteration as one 1024-byte entry.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_LoadPackedFile);

void BM_Baseline_FreadSameBytes(benchmark::State& state) {
  Fixture& f = Data();
  std::FILE* file = std::fopen((f.folder + "/interface.dat").c_str(), "rb");
  const auto& directory = folio::ArchiveState().directory;
  std::size_t i = 0;
  std::string bytes(1024, '\0');
  for (auto _ : state) {
    // The prime stride 7919 shares no factor with 10000 entries, so every entry is visited before
    // any repeats: i = 1 gives entry 7919, and i = 2 gives 15838 % 10000 = 5838.
    const folio::TData& entry = directory[(i++ * 7919) % directory.size()];
    std::fseek(file, entry.offset, SEEK_SET);
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
  }
  std::fclose(file);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_Baseline_FreadSameBytes);

}  // namespace

BENCHMARK_MAIN();
