// Opens arbitrary bytes as an archive and looks names up in it: no input may
// crash the reader, read outside the file or hang it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/files/archive.h"
#include "core/files/paths.h"

namespace {

// The archive lives in a private temporary folder for the whole run, in memory
// (/dev/shm) where the system has it: each input rewrites the file, and on a disk
// file system such as ext4 truncating and closing it forces the data out, which
// took most of an execution's time.
const std::string& ArchivePath() {
  static const std::string path = [] {
    char inMemory[] = "/dev/shm/folio-fuzz-archive-XXXXXX";
    char onDisk[] = "/tmp/folio-fuzz-archive-XXXXXX";
    const char* folder = mkdtemp(inMemory);
    if (folder == nullptr) folder = mkdtemp(onDisk);
    if (folder == nullptr) std::abort();
    folio::SetProgramFolder(folder);
    return std::string(folder) + "/interface.dat";
  }();
  // The folder goes when the run ends (a memory file system keeps it otherwise).
  static const bool removeAtExit = [] {
    std::atexit([] {
      std::remove(path.c_str());
      rmdir(path.substr(0, path.rfind('/')).c_str());
    });
    return true;
  }();
  (void)removeAtExit;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static folio::RecordingMessageSink messages;
  folio::SetArchiveMessageSink(&messages);
  messages.Clear();

  const std::string& path = ArchivePath();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  if (folio::OpenArchive(path)) {
    const auto& directory = folio::ArchiveState().directory;
    for (std::size_t i = 0; i < directory.size() && i < 32; ++i) {
      std::string bytes;
      folio::LoadPackedFile(bytes, directory[i].name);
      folio::FileAvailable(directory[i].name);
      folio::ReadEntry(static_cast<int>(i));
    }
    // A name taken from the input's tail exercises lowering and the disk fallback.
    const std::size_t tail = size < 16 ? size : 16;
    const std::string name(reinterpret_cast<const char*>(data + size - tail), tail);
    std::string bytes;
    folio::LoadPackedFile(bytes, name);
    folio::FindEntry(name);
  }
  folio::CloseArchive();
  return 0;
}
