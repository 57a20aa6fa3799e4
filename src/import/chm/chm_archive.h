#pragma once
// ChmArchive: a compiled HTML help file (.chm) opened with chmlib, its files
// listed and read whole. UnpackChm writes its pages and pictures into a folder
// and reads what its "#SYSTEM" says of the set, so that the importer reads the
// folder as it reads an author's help project.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/help_project.h"
#include "import/import_progress.h"

struct chmFile;

namespace folio {

class ChmArchive {
 public:
  // nullptr with `error` saying why when the file does not open as a .chm.
  static std::unique_ptr<ChmArchive> Open(const std::filesystem::path& file, std::string& error);
  ~ChmArchive();
  ChmArchive(const ChmArchive&) = delete;
  ChmArchive& operator=(const ChmArchive&) = delete;

  // The set's own files ("/page.htm", "/images/a.gif"), without the
  // archive's internal ones ("/#SYSTEM", "/$FIftiMain", "::DataSpace/..."), in archive order.
  std::vector<std::string> Files() const;
  // A file's bytes ("/#SYSTEM" too); nullopt when it is missing or cannot be
  // read whole (a damaged or cut archive).
  std::optional<std::string> Read(std::string_view path) const;

 private:
  explicit ChmArchive(chmFile* handle) : handle_(handle) {}
  chmFile* handle_;
};

// Writes every file of the .chm under `folder` (made if missing) and returns
// what its "#SYSTEM" says; nullopt with `error` saying why for a file that is
// not a .chm, has no "#SYSTEM", holds a file that cannot be read whole or a
// name that would leave the folder. `progress` is told before each file is
// written and when all are (total: the files); when it says stop, unpacking
// stops with the error "stopped" (what was written stays for the caller to remove).
std::optional<HelpSetInfo> UnpackChm(const std::filesystem::path& file, const std::filesystem::path& folder,
                                     std::string& error, const ImportProgress& progress = {});

}  // namespace folio
