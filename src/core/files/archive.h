#pragma once
// The packed archive "interface.dat" and the lookup that turns any file name into
// bytes: the archive's directory first, then the disk.
//
// File layout (integers 32-bit little-endian, offsets from the start of the file):
//   0  "QPK"               signature
//   3  4 bytes             reserved
//   7  directory offset    where the first directory entry begins
//   11 4 bytes             reserved
// The directory runs from its offset to the very end of the file; each entry is a
// one-byte name length, the Windows-1251 name, the size, the offset and a flag
// byte (1 = every byte XOR-ed with kScrambleKey). Entry names are lower-case paths
// relative to the archive's folder with '\' between folders.
//
// At most one archive is open in the process: its state below is process-wide
// and used from the user-interface thread only.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/message_sink.h"

namespace folio {

// The one-byte key of scrambled entries; the archive writer uses the same constant.
inline constexpr unsigned char kScrambleKey = 0x5A;
inline constexpr std::string_view kArchiveSignature = "QPK";
inline constexpr std::size_t kArchiveHeaderSize = 15;

// One directory entry as read from the file.
struct TData {
  std::uint8_t nameLength = 0;
  std::string name;  // as stored, not lower-cased
  std::int32_t offset = 0;
  std::int32_t size = 0;
  std::uint8_t flag = 0;
};

// The process-wide archive state.
struct TDatPack {
  std::int32_t directoryOffset = 0;
  std::int32_t entryCount = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream{nullptr, &std::fclose};
  std::uint64_t fileSize = 0;
  std::vector<TData> directory;
  bool hasDirectory = false;  // the directory exists while the archive is open
  // Stored name -> index of its last entry, so a lookup is one hash probe while
  // still answering exactly what a search of the directory from its end would.
  std::unordered_map<std::string, std::int32_t> lastIndexByName;
  std::string archivePath;
  std::string dataFolder;  // with its trailing separator; empty before any open attempt
};

const TDatPack& ArchiveState();

// Where the lookup's messages go. Null restores the default (standard error).
void SetArchiveMessageSink(MessageSink* sink);
// The sink set last (null: standard error).
MessageSink* ArchiveMessageSink();

// Opens the archive at `path` (absolute). A missing file fails silently; a wrong
// signature shows "Неверная сигнатура архива"; a truncated or unreadable directory
// closes the archive and shows "Ошибка иницилизации архива". An empty file opens
// with an empty directory. The data folder becomes the archive's folder.
bool OpenArchive(std::string_view path);
void CloseArchive();
// Closes the archive and forgets the data folder too, as before any open attempt
// (for tests and tools that open archives one after another).
void ResetArchive();

// The data folder: relative names are taken from it.
std::string DataFolder();

// Index of the last directory entry whose stored name equals the lower-cased
// name, or -1.
int FindEntry(std::string_view name);

// A full path under the folder becomes relative to it ('\' between folders);
// anything else is returned unchanged.
std::string MakeDataRelative(std::string_view path, std::string_view folder);

// The bytes of directory entry `index`, unscrambled; nothing when the entry's
// offset and size do not lie inside the archive file or the read fails.
std::optional<std::string> ReadEntry(int index);

// Fills `target` with the file `name`: from the archive, else from the disk. A
// name found in neither place shows "Не найден файл " + "\r\n" + name and leaves
// `target` as it was. An empty name does nothing. Returns whether the file was
// found. An archive entry that lies (partly) outside the archive file is treated
// as unreadable: the lookup goes on to the disk.
bool LoadPackedFile(std::string& target, std::string_view name);

// The same lookup without its message: the bytes, or nothing when the name is
// found nowhere. For callers that must not show a message where they stand (a
// page's pictures are read while the page is laid out or painted) and report
// later with NotFoundMessage.
std::optional<std::string> LookUpQuietly(std::string_view name);

// The lookup's not-found message: "Не найден файл " + "\r\n" + the name, shown
// in this system's own form ('/' between folders).
std::string NotFoundMessage(std::string_view name);

// LoadPackedFile without the not-found message (LookUpQuietly into `target`):
// whether the file was found.
// Other threads may call it while they hold an ArchiveReadLock (the search reads
// pages on worker threads this way); the archive is then not opened or closed
// until they let go.
bool TryLoadPackedFile(std::string& target, std::string_view name);

// TryLoadPackedFile into a buffer kept for reuse: its room is reused, so a
// reader of thousands of files (the search) takes no fresh memory for each. On
// false the buffer holds nothing of use. Under an ArchiveReadLock, as that.
bool ReadPackedFileInto(std::string& buffer, std::string_view name);

// The native path of the file the lookup reads a name from: the archive's when
// it holds a readable entry for the name, else the disk file's; nothing when the
// name is found nowhere. Its size and modification time tell whether the name's
// bytes may have changed. Other threads may call it under an ArchiveReadLock.
std::optional<std::string> PackedFileOrigin(std::string_view name);

class ArchiveReadLock {
 public:
  ArchiveReadLock();

 private:
  std::shared_lock<std::shared_mutex> lock_;
};

// One whole file in memory, filled by name through the lookup; empty when the file
// was found nowhere.
class TPack {
 public:
  explicit TPack(std::string_view name);

  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  bool Empty() const { return bytes_.empty(); }
  // Whether the lookup found the file (an empty file counts as found).
  bool Found() const { return found_; }
  std::string TakeBytes() && { return std::move(bytes_); }

 private:
  std::string bytes_;
  bool found_ = false;
};

std::unique_ptr<TPack> OpenPackedFile(std::string_view name);

// True when the archive holds a readable entry for the name, or a file exists at
// ProgramPath(name).
bool FileAvailable(std::string_view name);

// Writes the file `name` (through the lookup) into a new temporary file whose name
// begins with "QPK" and returns its path; the caller deletes it. "" when no
// temporary file could be written.
std::string ExtractToTempFile(std::string_view name);

}  // namespace folio
