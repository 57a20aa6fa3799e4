// Reading one file out of an archive held in memory, as the shelf reads the
// manuals it lists: the lookup's rules on names, scrambling, and damage.

#include "core/files/archive_peek.h"

#include <cstring>
#include <gtest/gtest.h>

#include "core/files/pack_writer.h"

namespace folio {
namespace {

// Builds the archive with the real writer; if it fails, the writer's error text is attached to a
// test failure and an empty string is returned, so the lookups that follow still run, against no
// archive.
std::string Archive(const std::vector<PackEntry>& entries) {
  std::string error;
  const std::optional<std::string> bytes = BuildArchive(entries, error);
  EXPECT_TRUE(bytes.has_value()) << error;
  return bytes.value_or(std::string());
}

// Overwrites four bytes in place, least significant byte first, which is how the header and
// directory store their numbers: 0x000003E8 (1000) becomes E8 03 00 00 starting at `at`.
void PutUint32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ArchivePeekTest, FindsEntriesAsTheLookupDoes) {
  // The third field asks the writer to scramble that entry. "file.ind" appears twice so the test
  // can check that the later entry wins, and "Capital.txt" keeps its capitals so the test can
  // check that a lower-cased request never matches it.
  const std::string archive =
      Archive({{"struct_main.txt", "[main]\r\ntype=form", true},
               {"file.ind", "first", false},
               {"Capital.txt", "never found", false},
               {"file.ind", "second", false},
               {"\xEF\xE0\xEF\xEA\xE0\\\xF4.txt", "folder", false}});  // "папка\ф.txt"
  struct Case {
    std::string_view name;
    PeekResult result;
    std::string_view bytes;
  };
  const Case cases[] = {
      {"struct_main.txt", PeekResult::Found, "[main]\r\ntype=form"},    // unscrambled
      {"STRUCT_MAIN.TXT", PeekResult::Found, "[main]\r\ntype=form"},    // the request is lower-cased
      {"file.ind", PeekResult::Found, "second"},                        // the later entry wins
      {"Capital.txt", PeekResult::Missing, ""},                         // stored with capitals: never found
      {"\xCF\xC0\xCF\xCA\xC0\\\xD4.TXT", PeekResult::Found, "folder"},  // Cyrillic capitals lower-cased
      {"struct_show.txt", PeekResult::Missing, ""},
  };
  for (const Case& c : cases) {
    // Each lookup goes through the whole in-memory archive by name; a Missing result comes back
    // with empty bytes, not stale ones.
    const PeekedFile peeked = PeekPackedFile(archive, c.name);
    EXPECT_EQ(peeked.result, c.result) << c.name;
    EXPECT_EQ(peeked.bytes, c.bytes) << c.name;
  }
}

TEST(ArchivePeekTest, DamagedArchivesAreSaidNotRead) {
  const std::string good = Archive({{"struct_main.txt", "caption", false}});
  // With one entry named "struct_main.txt" (15 bytes), the directory is the last 25 bytes: a
  // length byte, the name, then 9 more bytes for the size (4), the offset (4) and the flag (1).
  const std::uint32_t directory = static_cast<std::uint32_t>(good.size()) - (1 + 15 + 9);
  std::string wrongSignature = good;
  wrongSignature[0] = 'X';
  std::string directoryBeyondEnd = good;
  // Bytes 7 to 10 of the header hold the directory's offset; pointing it one byte past the end
  // must be refused.
  PutUint32(directoryBeyondEnd, 7, static_cast<std::uint32_t>(good.size()) + 1);
  std::string directoryInsideHeader = good;
  // Offset 3 falls inside the 15-byte header, before any stored file.
  PutUint32(directoryInsideHeader, 7, 3);
  std::string entryBeyondEnd = good;
  // Skipping the length byte and the name reaches the entry's size field; 1000 bytes reach far
  // past this small archive.
  PutUint32(entryBeyondEnd, directory + 1 + 15, 1000);  // size
  std::string negativeOffset = good;
  // The offset field follows the size; read as a signed 32-bit number, 0xFFFFFFF0 is -16.
  PutUint32(negativeOffset, directory + 1 + 15 + 4, 0xFFFFFFF0U);
  const std::string cutDirectory = good.substr(0, good.size() - 3);
  // Ten bytes cannot hold the 15-byte header.
  const std::string shortHeader = good.substr(0, 10);

  const std::pair<const char*, const std::string*> cases[] = {
      {"wrong signature", &wrongSignature},
      {"directory beyond the end", &directoryBeyondEnd},
      {"directory in the header", &directoryInsideHeader},
      {"entry beyond the end", &entryBeyondEnd},
      {"negative offset", &negativeOffset},
      {"directory cut short", &cutDirectory},
      {"header cut short", &shortHeader}};
  for (const auto& [label, bytes] : cases) {
    const PeekedFile peeked = PeekPackedFile(*bytes, "struct_main.txt");
    // Damage gets its own result, separate from Missing, and no partial bytes come back with it.
    EXPECT_EQ(peeked.result, PeekResult::Damaged) << label;
    EXPECT_TRUE(peeked.bytes.empty()) << label;
  }
  // The undamaged archive reads, and an empty archive (directory at the end) has nothing.
  EXPECT_EQ(PeekPackedFile(good, "struct_main.txt").bytes, "caption");
  // An archive with no entries puts its directory exactly at the end of the file; that is valid,
  // so the lookup answers Missing rather than Damaged.
  EXPECT_EQ(PeekPackedFile(Archive({}), "struct_main.txt").result, PeekResult::Missing);
}

}  // namespace
}  // namespace folio
