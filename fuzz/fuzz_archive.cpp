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

// The archive lives in a private temporary folder for the whole run.
const std::string& ArchivePath() {
  static const std::string path = [] {
    char folder[] = "/tmp/folio-fuzz-archive-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    folio::SetProgramFolder(folder);
    return std::string(folder) + "/interface.dat";
  }();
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
