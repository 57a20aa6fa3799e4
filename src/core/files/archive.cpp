#include "core/files/archive.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/base/cp1251.h"
#include "core/files/disk_files.h"
#include "core/files/paths.h"

namespace folio {
namespace {

TDatPack& State() {
  static TDatPack state;
  return state;
}

StderrMessageSink& DefaultSink() {
  static StderrMessageSink sink;
  return sink;
}

MessageSink*& SinkSlot() {
  static MessageSink* sink = nullptr;
  return sink;
}

MessageSink& Sink() {
  MessageSink* sink = SinkSlot();
  return sink != nullptr ? *sink : DefaultSink();
}

constexpr std::string_view kBadSignature =
    "\xCD\xE5\xE2\xE5\xF0\xED\xE0\xFF \xF1\xE8\xE3\xED\xE0\xF2\xF3\xF0\xE0 "
    "\xE0\xF0\xF5\xE8\xE2\xE0";  // "Неверная сигнатура архива"
constexpr std::string_view kInitFailed =
    "\xCE\xF8\xE8\xE1\xEA\xE0 \xE8\xED\xE8\xF6\xE8\xEB\xE8\xE7\xE0\xF6\xE8\xE8 "
    "\xE0\xF0\xF5\xE8\xE2\xE0";  // "Ошибка иницилизации архива"
constexpr std::string_view kNotFound =
    "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB ";  // "Не найден файл "

std::int32_t ReadInt32(const unsigned char* p) {
  const std::uint32_t value = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                              (std::uint32_t{p[3]} << 24);
  return static_cast<std::int32_t>(value);
}

// Reads at an offset without moving a shared file position, so that threads
// reading pages during a search can use the one open archive at once.
bool ReadAt(std::FILE* file, std::uint64_t offset, std::size_t count, std::string& out) {
  out.resize(count);
  const int fd = fileno(file);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Opening and closing the archive wait for the readers that hold an
// ArchiveReadLock (threads of a search) to finish their current file.
std::shared_mutex& ArchiveMutex() {
  static std::shared_mutex mutex;
  return mutex;
}

// Parses the directory bytes (from the directory offset to the end of the file).
// Each entry must lie wholly inside them; a short last entry fails the open.
bool ParseDirectory(std::string_view bytes, std::vector<TData>& directory) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    TData entry;
    entry.nameLength = static_cast<std::uint8_t>(bytes[at]);
    ++at;
    if (bytes.size() - at < std::size_t{entry.nameLength} + 9) return false;
    entry.name.assign(bytes.substr(at, entry.nameLength));
    at += entry.nameLength;
    const auto* fields = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    entry.size = ReadInt32(fields);
    entry.offset = ReadInt32(fields + 4);
    entry.flag = fields[8];
    at += 9;
    directory.push_back(std::move(entry));
  }
  return true;
}

// The folder part of a path: up to and including its last separator or ':'.
std::string FolderOf(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? std::string{} : std::string(path.substr(0, last + 1));
}

void CloseArchiveLocked();

bool FailOpen(std::string_view message) {
  CloseArchiveLocked();
  if (!message.empty()) Sink().ShowMessage(MessageKind::Plain, message);
  return false;
}

bool EntryIsReadable(const TDatPack& state, const TData& entry) {
  return entry.offset >= 0 && entry.size >= 0 &&
         static_cast<std::uint64_t>(entry.offset) + static_cast<std::uint64_t>(entry.size) <= state.fileSize;
}

}  // namespace

const TDatPack& ArchiveState() { return State(); }

void SetArchiveMessageSink(MessageSink* sink) { SinkSlot() = sink; }

MessageSink* ArchiveMessageSink() { return SinkSlot(); }

bool OpenArchive(std::string_view path) {
  const std::unique_lock lock(ArchiveMutex());
  TDatPack& state = State();
  state.dataFolder = ProgramFolder();
  const std::optional<std::string> native = FindDiskFile(path);
  if (!native) return false;
  if (path != state.archivePath) CloseArchiveLocked();

  state.archivePath = std::string(path);
  if (std::string folder = FolderOf(path); !folder.empty()) state.dataFolder = std::move(folder);

  state.stream.reset(std::fopen(native->c_str(), "rb"));
  if (!state.stream) return FailOpen(kInitFailed);
  state.hasDirectory = true;
  state.directory.clear();
  state.lastIndexByName.clear();
  state.entryCount = 0;

  struct stat info {};
  if (fstat(fileno(state.stream.get()), &info) != 0) return FailOpen(kInitFailed);
  state.fileSize = static_cast<std::uint64_t>(info.st_size);
  if (state.fileSize == 0) return true;

  // The whole header is read before the signature is compared, so a file too
  // short to hold one fails as unreadable rather than as foreign.
  std::string header;
  if (state.fileSize < kArchiveHeaderSize || !ReadAt(state.stream.get(), 0, kArchiveHeaderSize, header)) {
    return FailOpen(kInitFailed);
  }
  if (std::string_view(header).substr(0, kArchiveSignature.size()) != kArchiveSignature) {
    return FailOpen(kBadSignature);
  }
  state.directoryOffset = ReadInt32(reinterpret_cast<const unsigned char*>(header.data() + 7));
  if (state.directoryOffset < 0 || static_cast<std::uint64_t>(state.directoryOffset) > state.fileSize) {
    return FailOpen(kInitFailed);
  }

  std::string directory;
  const auto directoryOffset = static_cast<std::uint64_t>(state.directoryOffset);
  if (!ReadAt(state.stream.get(), directoryOffset, static_cast<std::size_t>(state.fileSize - directoryOffset),
              directory) ||
      !ParseDirectory(directory, state.directory)) {
    return FailOpen(kInitFailed);
  }
  state.entryCount = static_cast<std::int32_t>(state.directory.size());
  for (std::int32_t i = 0; i < state.entryCount; ++i) {
    state.lastIndexByName[state.directory[static_cast<std::size_t>(i)].name] = i;
  }
  return true;
}

namespace {

void CloseArchiveLocked() {
  TDatPack& state = State();
  state.directory.clear();
  state.directory.shrink_to_fit();
  state.lastIndexByName.clear();
  state.hasDirectory = false;
  state.stream.reset();
  state.fileSize = 0;
  state.entryCount = 0;
  state.archivePath.clear();
}

}  // namespace

void CloseArchive() {
  const std::unique_lock lock(ArchiveMutex());
  CloseArchiveLocked();
}

void ResetArchive() {
  CloseArchive();
  State().dataFolder.clear();
}

std::string DataFolder() { return State().dataFolder; }

int FindEntry(std::string_view name) {
  const TDatPack& state = State();
  if (!state.hasDirectory) return -1;
  const auto it = state.lastIndexByName.find(LowerCp1251(name));
  return it == state.lastIndexByName.end() ? -1 : it->second;
}

std::string MakeDataRelative(std::string_view path, std::string_view folder) {
  return RelativeToFolder(path, folder);
}

// Reads an archive entry into bytes (its room reused); false when it cannot be read.
bool ReadEntryInto(int index, std::string& bytes) {
  const TDatPack& state = State();
  if (!state.stream || index < 0 || static_cast<std::size_t>(index) >= state.directory.size()) return false;
  const TData& entry = state.directory[static_cast<std::size_t>(index)];
  if (!EntryIsReadable(state, entry)) return false;
  if (!ReadAt(state.stream.get(), static_cast<std::uint64_t>(entry.offset),
              static_cast<std::size_t>(entry.size), bytes)) {
    return false;
  }
  if (entry.flag == 1) {
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
  }
  return true;
}

std::optional<std::string> ReadEntry(int index) {
  std::string bytes;
  if (!ReadEntryInto(index, bytes)) return std::nullopt;
  return bytes;
}

ArchiveReadLock::ArchiveReadLock() : lock_(ArchiveMutex()) {}

std::optional<std::string> LookUpQuietly(std::string_view name) {
  std::string bytes;
  if (!ReadPackedFileInto(bytes, name)) return std::nullopt;
  return bytes;
}

bool ReadPackedFileInto(std::string& buffer, std::string_view name) {
  if (name.empty()) return false;
  const TDatPack& state = State();
  // The archive's names are found without regard to case; on the disk the name
  // is tried as written first (a manual made elsewhere keeps folders such as
  // "ar-MA"), and only when that fails are its folders walked without regard to
  // case.
  const std::string relative = MakeDataRelative(name, state.dataFolder);
  if (const int index = FindEntry(relative); index >= 0) {
    if (ReadEntryInto(index, buffer)) return true;
  }
  return ReadDiskFileInto(ResolveDataPath(relative, state.dataFolder), buffer);
}

std::optional<std::string> PackedFileOrigin(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const TDatPack& state = State();
  const std::string relative = MakeDataRelative(name, state.dataFolder);  // as ReadPackedFileInto
  if (const int index = FindEntry(relative); index >= 0) {
    if (EntryIsReadable(state, state.directory[static_cast<std::size_t>(index)])) {
      return NativePath(state.archivePath);
    }
  }
  return FindDiskFile(ResolveDataPath(relative, state.dataFolder));
}

bool TryLoadPackedFile(std::string& target, std::string_view name) {
  std::optional<std::string> bytes = LookUpQuietly(name);
  if (!bytes) return false;
  target = std::move(*bytes);
  return true;
}

std::string NotFoundMessage(std::string_view name) {
  std::string message(kNotFound);
  message += "\r\n";
  message += ShownFileName(name);
  return message;
}

bool LoadPackedFile(std::string& target, std::string_view name) {
  if (name.empty()) return false;
  if (TryLoadPackedFile(target, name)) return true;
  Sink().ShowMessage(MessageKind::Plain, NotFoundMessage(name));
  return false;
}

TPack::TPack(std::string_view name) { found_ = LoadPackedFile(bytes_, name); }

std::unique_ptr<TPack> OpenPackedFile(std::string_view name) { return std::make_unique<TPack>(name); }

bool FileAvailable(std::string_view name) {
  const TDatPack& state = State();
  const int index = FindEntry(MakeDataRelative(name, state.dataFolder));
  if (index >= 0 && EntryIsReadable(state, state.directory[static_cast<std::size_t>(index)])) return true;
  return !name.empty() && FindDiskFile(ProgramPath(name)).has_value();
}

std::string ExtractToTempFile(std::string_view name) {
  const std::string folder = WithTrailingBackslash(LongPathName(TempFolder()));
  const std::string path = TempFileName(folder, "QPK");
  if (path.empty()) return {};
  const TPack pack(name);
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out.write(pack.Bytes().data(), static_cast<std::streamsize>(pack.Size()));
  out.close();
  if (!out) {
    std::remove(NativePath(path).c_str());
    return {};
  }
  return path;
}

void StderrMessageSink::ShowMessage(MessageKind kind, std::string_view text) {
  if (kind == MessageKind::Note && !notes_.First(text)) return;
  // One line per message: the "\r\n" breaks inside become plain line feeds.
  std::string line = Cp1251ToTerminalUtf8(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace folio
