/*
 * Wraps one chmlib handle: Open checks and opens the file, Files filters the units chm_enumerate
 * reports, and Read fetches one unit whole. UnpackChm reads #SYSTEM, then copies each listed file
 * under the folder with progress reports between files, and hands the #SYSTEM bytes to
 * ReadChmSystem. The destructor closes the handle, and copying is deleted so that happens once.
 */
#include "import/chm/chm_archive.h"

#include <chm_lib.h>
#include <fstream>

namespace folio {

namespace fs = std::filesystem;

std::unique_ptr<ChmArchive> ChmArchive::Open(const fs::path& file, std::string& error) {
  std::error_code ec;
  // Checked before chm_open so a missing path or a folder gets its own message rather than the
  // damaged-file one.
  if (!fs::is_regular_file(file, ec)) {
    error = "not a file: " + file.string();
    return nullptr;
  }
  chmFile* handle = chm_open(file.c_str());
  if (handle == nullptr) {
    error = file.string() + " is not a compiled help file (.chm) or is damaged: its header does not read";
    return nullptr;
  }
  return std::unique_ptr<ChmArchive>(new ChmArchive(handle));
}

ChmArchive::~ChmArchive() { chm_close(handle_); }

std::vector<std::string> ChmArchive::Files() const {
  std::vector<std::string> files;
  // Called by chm_enumerate once per unit with `files` as context; returning continue keeps the
  // walk going over every unit.
  const auto collect = [](chmFile*, chmUnitInfo* unit, void* context) -> int {
    const std::string_view path = unit->path;
    // "/#..." and "/$..." are the archive's own tables, "::DataSpace" its storage
    // and "/_#_README_#_" a compiler's note (chmcmd's).
    if (path.starts_with("/") && !path.starts_with("/#") && !path.starts_with("/$") &&
        !path.starts_with("/_#_") && !path.ends_with("/"))
      static_cast<std::vector<std::string>*>(context)->emplace_back(path);
    return CHM_ENUMERATOR_CONTINUE;
  };
  chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collect, &files);
  return files;
}

std::optional<std::string> ChmArchive::Read(std::string_view path) const {
  chmUnitInfo unit{};
  if (chm_resolve_object(handle_, std::string(path).c_str(), &unit) != CHM_RESOLVE_SUCCESS)
    return std::nullopt;
  std::string bytes(static_cast<std::size_t>(unit.length), '\0');
  // A zero-length file is complete as is, so no retrieval is attempted.
  if (unit.length == 0) return bytes;
  const LONGINT64 read = chm_retrieve_object(handle_, &unit, reinterpret_cast<unsigned char*>(bytes.data()),
                                             0, static_cast<LONGINT64>(unit.length));
  // A short count means the archive ended or broke inside this file.
  if (read != static_cast<LONGINT64>(unit.length)) return std::nullopt;
  return bytes;
}

std::optional<HelpSetInfo> UnpackChm(const fs::path& file, const fs::path& folder, std::string& error,
                                     const ImportProgress& progress) {
  const std::unique_ptr<ChmArchive> archive = ChmArchive::Open(file, error);
  if (!archive) return std::nullopt;
  // Read before anything is written, so an archive without #SYSTEM leaves the folder untouched.
  const std::optional<std::string> system = archive->Read("/#SYSTEM");
  if (!system) {
    error = file.string() + " is damaged or not a compiled help file: its #SYSTEM does not read";
    return std::nullopt;
  }
  const std::vector<std::string> files = archive->Files();
  if (files.empty()) {
    error = file.string() + " is damaged: it lists no files";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    // Reported before each file as (done, total), e.g. 0 of 5 before the first; a false return
    // stops the unpacking.
    if (!ReportProgress(progress, i, files.size())) {
      error = kImportStopped;
      return std::nullopt;
    }
    // Names drop their leading '/' and are normalised, so "/a/../../b.htm" becomes "../b.htm" and
    // is refused below.
    const fs::path relative = fs::path(name.substr(1)).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
      error = file.string() + " names a file outside itself: " + name;
      return std::nullopt;
    }
    const std::optional<std::string> bytes = archive->Read(name);
    if (!bytes) {
      error = file.string() + " is damaged or cut short: " + name + " cannot be read whole";
      return std::nullopt;
    }
    const fs::path to = folder / relative;
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    std::ofstream out(to, std::ios::binary);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (!out) {
      error = "cannot write " + to.string();
      return std::nullopt;
    }
  }
  // The final report says all files are done and still lets the caller stop.
  if (!ReportProgress(progress, files.size(), files.size())) {
    error = kImportStopped;
    return std::nullopt;
  }
  return ReadChmSystem(*system);
}

}  // namespace folio
