#include "app/manual_start.h"

#include <string_view>

#include "core/base/cp1251.h"
#include "core/base/message_sink.h"
#include "core/files/archive.h"
#include "core/files/disk_files.h"
#include "core/files/ini_file.h"
#include "core/files/paths.h"

namespace folio {
namespace {

constexpr std::string_view kArchiveName = "interface.dat";
constexpr std::string_view kStartFiles[] = {"struct_main.txt", "struct_show.txt"};

// "Руководство не открывается: "
const std::string kCannotOpen =
    "\xD0\xF3\xEA\xEE\xE2\xEE\xE4\xF1\xF2\xE2\xEE \xED\xE5 \xEE\xF2\xEA\xF0\xFB\xE2\xE0\xE5\xF2\xF1\xFF: ";
// "файл повреждён:"
const std::string kDamaged = "\xF4\xE0\xE9\xEB \xEF\xEE\xE2\xF0\xE5\xE6\xE4\xB8\xED:";
// "нет файла "
const std::string kMissing = "\xED\xE5\xF2 \xF4\xE0\xE9\xEB\xE0 ";
// "в файле " ... " нет описания"
const std::string kEmptyStart = "\xE2 \xF4\xE0\xE9\xEB\xE5 ";
const std::string kEmptyEnd = " \xED\xE5\xF2 \xEE\xEF\xE8\xF1\xE0\xED\xE8\xFF";
// "Проверьте его программой folio-check."
const std::string kCheckHint =
    "\xCF\xF0\xEE\xE2\xE5\xF0\xFC\xF2\xE5 \xE5\xE3\xEE \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xEE\xE9 folio-check.";

// Opens the archive with its messages recorded: the file as the disk names it and
// the archive's own word for what is wrong, or nothing when it opened (or there is
// none).
std::optional<std::string> ArchiveProblem(const std::string& path) {
  const std::optional<std::string> native = FindDiskFile(path);
  if (!native) return std::nullopt;  // the manual runs from loose files
  RecordingMessageSink recorded;
  MessageSink* const shown = ArchiveMessageSink();
  SetArchiveMessageSink(&recorded);
  const bool opened = OpenArchive(path);
  SetArchiveMessageSink(shown);
  if (opened) return std::nullopt;
  std::string problem = Utf8ToCp1251(*native);
  for (const auto& message : recorded.Messages()) problem += "\r\n" + message.text;
  return problem;
}

}  // namespace

std::optional<std::string> ManualStartProblem() {
  if (const std::optional<std::string> problem = ArchiveProblem(ProgramPath(kArchiveName))) {
    CloseArchive();
    return kCannotOpen + kDamaged + "\r\n" + *problem + "\r\n" + kCheckHint;
  }
  for (const std::string_view name : kStartFiles) {
    std::string bytes;
    std::string problem;
    if (!TryLoadPackedFile(bytes, name)) {
      problem = kMissing + std::string(name);
    } else if (IniFile::Parse(bytes).SectionNames().empty()) {
      problem = kEmptyStart + std::string(name) + kEmptyEnd;
    }
    if (!problem.empty()) {
      CloseArchive();
      return kCannotOpen + problem + ".\r\n" + kCheckHint;
    }
  }
  return std::nullopt;
}

ReaderLanguage ManualReaderLanguage() {
  std::string bytes;
  if (!TryLoadPackedFile(bytes, kStartFiles[0])) return ReaderLanguage::Russian;
  return ReaderLanguageFromKey(IniFile::Parse(bytes).ReadString("main", "language", ""));
}

}  // namespace folio
