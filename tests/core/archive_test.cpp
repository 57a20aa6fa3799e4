// The archive reader and the lookup: archive first, then the disk, then the
// not-found message.

#include "core/files/archive.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/pack_writer.h"
#include "core/files/paths.h"
#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using test::TempDir;
using Message = RecordingMessageSink::Message;

// A directory entry written by hand, so tests can store any flag, size and offset.
struct RawEntry {
  std::string name;
  // Size and offset are signed so that tests can store negative values and see them refused when
  // read.
  std::int32_t size;
  std::int32_t offset;
  // Only the value 1 means scrambled; the flag test stores other values as well.
  unsigned char flag;
};

void AppendInt32(std::string& out, std::int32_t value) {
  // Going through the unsigned type writes negative values as two's complement, so -1 becomes FF
  // FF FF FF, lowest byte first.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFFu);
}

// Header, then `payload` (from offset 15), then the directory.
std::string RawArchive(const std::string& payload, const std::vector<RawEntry>& entries) {
  // The header is the "QPK" signature, four zero bytes, the directory offset at byte 7, and four
  // more zero bytes: 15 bytes in all. The offset is the header size plus the payload size, so the
  // directory follows the payload directly.
  std::string out = "QPK";
  out.append(4, '\0');
  AppendInt32(out, static_cast<std::int32_t>(kArchiveHeaderSize + payload.size()));
  out.append(4, '\0');
  out += payload;
  for (const RawEntry& e : entries) {
    // Each entry is a length byte, the name, size, offset and flag: 10 bytes plus the name.
    out += static_cast<char>(e.name.size());
    out += e.name;
    AppendInt32(out, e.size);
    AppendInt32(out, e.offset);
    out += static_cast<char>(e.flag);
  }
  return out;
}

std::string Built(const std::vector<PackEntry>& entries) {
  std::string error;
  std::optional<std::string> bytes = BuildArchive(entries, error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(std::string{});
}

// A not-found message is this prefix followed directly by the name, as the expectations below
// build it.
const std::string kNotFoundPrefix = Cp("Не найден файл ") + "\r\n";

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is installed before anything opens, so messages from open failures are recorded;
    // the program folder becomes the temporary folder that disk lookups search.
    SetArchiveMessageSink(&messages_);
    SetProgramFolder(dir_.Folder());
  }
  void TearDown() override {
    // The archive is process-wide state: it is closed here so that an archive opened by one test
    // cannot answer lookups in the next.
    CloseArchive();
    SetArchiveMessageSink(nullptr);
  }

  bool OpenWith(const std::string& bytes) {
    // The archive is written into the program folder under a fixed name; the result is
    // OpenArchive's own.
    dir_.Write("interface.dat", bytes);
    return OpenArchive(ArchivePath());
  }
  std::string ArchivePath() const { return dir_.Folder() + "interface.dat"; }

  static std::string Load(std::string_view name) {
    std::string bytes;
    // LoadPackedFile's success flag is dropped here; because a failed lookup leaves the target
    // untouched and the target starts empty, a miss shows up as "".
    LoadPackedFile(bytes, name);
    return bytes;
  }

  TempDir dir_;
  RecordingMessageSink messages_;
};

TEST_F(ArchiveTest, LookupFollowsArchiveThenDiskRules) {
  ASSERT_TRUE(OpenWith(Built({
      {"struct_main.txt", "main", false},
      {"dup.txt", "first", false},
      {"dup.txt", "second", false},
      {"UPPER.txt", "archived upper", false},
      {"pics\\a.jpg", "archived picture", true},
      {Cp("пример.txt"), "cyrillic", false},
  })));
  // These disk copies decide two cases: the upper-case archive entry is never matched, so its disk
  // copy answers; and a request with '/' misses the archive and reads the picture here.
  dir_.Write("UPPER.txt", "disk upper");
  dir_.Write("pics/a.jpg", "disk picture");

  const struct {
    std::string request;
    std::string expected;
  } cases[] = {
      {"struct_main.txt", "main"},
      {"Struct_Main.TXT", "main"},  // requests are lower-cased
      {"dup.txt", "second"},        // the later of two equal names wins
      {"UPPER.txt", "disk upper"},  // upper-case entries are never found
      {"pics\\a.jpg", "archived picture"},
      {"PICS\\A.JPG", "archived picture"},
      {"pics/a.jpg", "disk picture"},                       // '/' is not '\' in the directory
      {dir_.Folder() + "pics\\a.jpg", "archived picture"},  // full path under the data folder
      {dir_.Folder() + "pics/a.jpg", "archived picture"},
      {Cp("ПРИМЕР.TXT"), "cyrillic"},  // Cyrillic letters are lower-cased too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Load(c.request), c.expected) << c.request;
  }
  // Every request was found somewhere, so no not-found message may appear.
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());
}

TEST_F(ArchiveTest, FlagOneUnscramblesOtherFlagsReadAsStored) {
  const std::string stored = std::string("ab\0\xff", 4);
  std::string payload;
  std::vector<RawEntry> entries;
  const unsigned char flags[] = {0, 1, 2, 255};
  for (unsigned char flag : flags) {
    // Each entry points at its own copy of the four stored bytes: offsets 15, 19, 23 and 27, since
    // the payload starts right after the 15-byte header.
    entries.push_back({"f" + std::to_string(flag), 4, static_cast<std::int32_t>(15 + payload.size()), flag});
    payload += stored;
  }
  ASSERT_TRUE(OpenWith(RawArchive(payload, entries)));

  std::string unscrambled = stored;
  // Scrambling is a byte-wise XOR with kScrambleKey, so the same step turns stored bytes back into
  // text.
  for (char& c : unscrambled) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
  EXPECT_EQ(Load("f0"), stored);
  EXPECT_EQ(Load("f1"), unscrambled);
  EXPECT_EQ(Load("f2"), stored);
  EXPECT_EQ(Load("f255"), stored);
}

TEST_F(ArchiveTest, WriterStoresScrambledBytesAndReaderRestoresThem) {
  const std::string text = Cp("Описание экрана\r\n[form]\r\n");
  const std::string archive = Built({{"a.txt", text, true}, {"b.txt", text, false}});
  ASSERT_TRUE(OpenWith(archive));
  // Directory entries keep file order, so index 0 is "a.txt", the scrambled one.
  const TData& a = ArchiveState().directory.at(0);
  ASSERT_EQ(a.flag, 1);
  const std::string stored =
      archive.substr(static_cast<std::size_t>(a.offset), static_cast<std::size_t>(a.size));
  EXPECT_NE(stored, text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(stored[i]), static_cast<unsigned char>(text[i]) ^ kScrambleKey);
  }
  EXPECT_EQ(Load("a.txt"), text);
  EXPECT_EQ(Load("b.txt"), text);
}

TEST_F(ArchiveTest, MissingNameShowsMessageAndGivesEmptyStream) {
  ASSERT_TRUE(OpenWith(Built({{"empty.txt", "", false}})));
  const std::string name = Cp("Страницы\\Нет.htm");

  // Constructing a TPack performs the lookup; on a miss it posts the message through the installed
  // sink.
  const TPack missing(name);
  EXPECT_FALSE(missing.Found());
  EXPECT_EQ(missing.Size(), 0u);
  // The name is shown in this system's own form, not with the manual's '\'.
  EXPECT_THAT(messages_.Messages(),
              ::testing::ElementsAre(Message{MessageKind::Plain, kNotFoundPrefix + Cp("Страницы/Нет.htm")}));

  messages_.Clear();  // the quiet lookup answers the same without a message
  // The quiet lookup tells "absent" (nullopt) apart from "present but empty" (an engaged empty
  // string).
  EXPECT_EQ(LookUpQuietly(name), std::nullopt);
  EXPECT_EQ(LookUpQuietly("empty.txt"), std::optional<std::string>(""));
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());

  messages_.Clear();
  const TPack empty("empty.txt");  // a stored empty file is found and silent
  EXPECT_TRUE(empty.Found());
  EXPECT_EQ(empty.Size(), 0u);
  const TPack unnamed("");  // an empty name is silent and found nowhere
  EXPECT_FALSE(unnamed.Found());
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());

  std::string kept = "kept";  // a failed lookup leaves the target as it was
  EXPECT_FALSE(LoadPackedFile(kept, "absent.txt"));
  EXPECT_EQ(kept, "kept");
}

TEST_F(ArchiveTest, MalformedArchivesNeverOpenHalfway) {
  const std::string good = Built({{"a.txt", "alpha", false}, {"b.txt", "beta", false}});
  std::string badSignature = good;
  badSignature[2] = 'X';
  std::string farDirectory = good;
  // Byte 7 is the low byte of the directory offset; 0x7F makes that offset at least 127, past the
  // end of this short archive.
  farDirectory[7] = '\x7f';  // directory offset beyond the end of the file

  const std::string initFailed = Cp("Ошибка иницилизации архива");
  // An empty file opens as an archive with no entries. The directory is read entry by entry up to
  // the end of the file, with no stored count: a stray length byte 2 followed by only one name
  // byte fails the open, while a complete extra entry appended to the file becomes a third entry.
  const struct {
    std::string label;
    std::string bytes;
    bool opens;
    std::vector<std::string> messages;
    int entries;
  } cases[] = {
      {"empty file", "", true, {}, 0},
      {"good", good, true, {}, 2},
      {"bad signature", badSignature, false, {Cp("Неверная сигнатура архива")}, 0},
      {"header cut short", good.substr(0, 10), false, {initFailed}, 0},
      {"directory cut short", good.substr(0, good.size() - 3), false, {initFailed}, 0},
      {"too few bytes after the last entry", good + "\x02z", false, {initFailed}, 0},
      {"bytes after the last entry form one more",
       good + RawArchive("", {{"c", 0, 0, 0}}).substr(15),
       true,
       {},
       3},
      {"directory offset past the end", farDirectory, false, {initFailed}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    messages_.Clear();
    // Each case starts from a closed archive, so the checks below see only what this open left
    // behind.
    CloseArchive();
    EXPECT_EQ(OpenWith(c.bytes), c.opens);
    std::vector<std::string> shown;
    for (const Message& m : messages_.Messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(ArchiveState().entryCount, c.entries);
    // The archive path is set only when an open succeeds, an empty file included; a failed open
    // leaves no path, no entries and nothing to look up.
    EXPECT_EQ(ArchiveState().archivePath.empty(), !c.opens);
    if (!c.opens) {
      EXPECT_EQ(FindEntry("a.txt"), -1);
    }
  }
}

TEST_F(ArchiveTest, EntryReachingPastTheEndIsUnreadableNotGarbage) {
  const std::string payload = "0123456789";
  // The payload occupies bytes 15 to 24. "inside.txt" reads bytes 15 to 18; the other three
  // entries reach past the end, have a negative size, or start before the file does.
  ASSERT_TRUE(OpenWith(RawArchive(payload, {{"inside.txt", 4, 15, 0},
                                            {"past.txt", 1000, 20, 0},
                                            {"negative.txt", -5, 15, 0},
                                            {"beforestart.txt", 4, -1, 0}})));
  EXPECT_EQ(Load("inside.txt"), "0123");
  for (const char* name : {"past.txt", "negative.txt", "beforestart.txt"}) {
    messages_.Clear();
    // The broken entries are listed in the directory, yet reading them fails with the usual
    // not-found message: bounds are checked when an entry is read, not when the archive opens.
    EXPECT_GE(FindEntry(name), 0) << name;
    EXPECT_EQ(Load(name), "") << name;
    EXPECT_THAT(messages_.Messages(),
                ::testing::ElementsAre(Message{MessageKind::Plain, kNotFoundPrefix + name}));
    EXPECT_FALSE(FileAvailable(name)) << name;
  }
  dir_.Write("past.txt", "loose copy");  // a loose file stands in for the broken entry
  // Because the archive entry cannot be read, the lookup goes on to the disk.
  EXPECT_EQ(Load("past.txt"), "loose copy");
}

TEST_F(ArchiveTest, EmptyArchiveAndNoArchiveBothReadFromDisk) {
  dir_.Write(Cp1251ToUtf8(Cp("Страницы/Глава1.HTM")), "chapter one");
  dir_.Write("top.txt", "top");
  // An empty archive opens with no entries, so every lookup goes to the disk, where each part of
  // the path is matched without regard to case.
  ASSERT_TRUE(OpenWith(""));
  EXPECT_EQ(Load(Cp("страницы\\глава1.htm")), "chapter one");  // components found without regard to case
  EXPECT_EQ(Load(Cp("Страницы/ГЛАВА1.htm")), "chapter one");
  CloseArchive();
  // With no archive open at all, the disk lookup still applies.
  EXPECT_EQ(Load("TOP.TXT"), "top");
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());
}

TEST_F(ArchiveTest, ADiskNameIsReadAsWrittenBeforeAnotherSpellingOfIt) {
  // Two spellings on a disk that tells case apart: the one the name is written
  // in wins; a name spelt otherwise than any file is found by the walk.
  dir_.Write("Lang-MA/Page.htm", "as written");
  dir_.Write("lang-ma/page.htm", "lower case");
  dir_.Write("Other-XY/Only.htm", "only one");
  ASSERT_TRUE(OpenWith(""));
  // The path as written is tried first; only when no file has that exact spelling does the
  // case-blind walk run, which is how "OTHER-xy\only.HTM" finds its file.
  EXPECT_EQ(Load("Lang-MA\\Page.htm"), "as written");
  EXPECT_EQ(Load("lang-ma\\page.htm"), "lower case");
  EXPECT_EQ(Load("OTHER-xy\\only.HTM"), "only one");
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());
}

TEST_F(ArchiveTest, OpenSetsDataFolderAndMissingFileChangesNothing) {
  dir_.Write("sub/interface.dat", Built({{"a.txt", "in sub", false}}));
  dir_.Write("up.txt", "one level up");
  const std::string sub = dir_.Folder() + "sub/interface.dat";
  ASSERT_TRUE(OpenArchive(sub));
  EXPECT_EQ(DataFolder(), dir_.Folder() + "sub/");
  EXPECT_EQ(Load("..\\up.txt"), "one level up");

  // A file that does not exist fails the open silently and leaves the previous archive in place.
  EXPECT_FALSE(OpenArchive(dir_.Folder() + "missing.dat"));
  EXPECT_EQ(ArchiveState().archivePath, sub);  // the open archive stays open
  EXPECT_EQ(Load("a.txt"), "in sub");
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());
}

TEST_F(ArchiveTest, FileAvailableChecksArchiveThenProgramFolder) {
  ASSERT_TRUE(OpenWith(Built({{"in_archive.txt", "x", false}})));
  dir_.Write("Loose.TXT", "y");
  EXPECT_TRUE(FileAvailable("IN_ARCHIVE.txt"));
  EXPECT_TRUE(FileAvailable("loose.txt"));
  // Names are tried in the archive first, then in the program folder without regard to case; a
  // leading '\' and a full path under the folder both reach the same loose file.
  EXPECT_TRUE(FileAvailable("\\loose.txt"));
  EXPECT_TRUE(FileAvailable(dir_.Folder() + "loose.txt"));
  EXPECT_FALSE(FileAvailable("nowhere.txt"));
  EXPECT_FALSE(FileAvailable("C:\\Manual\\loose.txt"));  // drive letters never exist here
  EXPECT_FALSE(FileAvailable(""));
  EXPECT_THAT(messages_.Messages(), ::testing::IsEmpty());  // the check itself is silent
}

TEST_F(ArchiveTest, ExtractToTempFileWritesAFreshQpkFile) {
  const std::string text = Cp("[form]\r\ntype=form\r\n");
  ASSERT_TRUE(OpenWith(Built({{"struct_main.txt", text, true}})));
  // Each call writes a new file holding the unscrambled bytes; the caller owns it and must remove
  // it, as the loop below does.
  const std::string first = ExtractToTempFile("struct_main.txt");
  const std::string second = ExtractToTempFile("struct_main.txt");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second}) {
    const std::filesystem::path native(path);
    EXPECT_EQ(native.filename().string().substr(0, 3), "QPK");
    EXPECT_EQ(native.extension(), ".tmp");
    EXPECT_EQ(test::ReadFile(path), text);
    std::filesystem::remove(native);
  }
}

}  // namespace
}  // namespace folio
