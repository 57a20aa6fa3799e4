#pragma once
// How an import reports how far it is and learns that it should stop: called
// after each step with the steps done and the steps there are; returning false
// stops the import, which then fails with the error "stopped".

#include <cstddef>
#include <functional>

namespace folio {

using ImportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Reports a step when there is someone to tell; true when the import goes on.
inline bool ReportProgress(const ImportProgress& progress, std::size_t done, std::size_t total) {
  return !progress || progress(done, total);
}

inline constexpr const char* kImportStopped = "stopped";

}  // namespace folio
