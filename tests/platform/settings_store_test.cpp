// The settings store: where keys go, values as text, atomic changes, and a writer
// killed while saving.

#include "platform/settings_store.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../core/test_support.h"
#include "core/base/message_sink.h"
#include "core/describe/favorites.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SettingsFilePath turns a backslash-separated key into one .ini file under the folder. Each
// backslash becomes a folder level and the last part gets ".ini", so "Software\Gradient\IP3010"
// ends as Software/Gradient/IP3010.ini.
TEST(SettingsStoreTest, EachKeyIsAFileUnderTheFolder) {
  EXPECT_EQ(SettingsFilePath("/home/u/.config/folio", "Software\\Gradient\\IP3010"),
            "/home/u/.config/folio/Software/Gradient/IP3010.ini");
  // Here "..", "." and empty parts are dropped, as are the trailing slash and the folder's own
  // slash. Only "a" and "b" remain, and the result is /c/a/b.ini.
  EXPECT_EQ(SettingsFilePath("/c/", "\\..\\a\\\\.\\b/"), "/c/a/b.ini") << "no climbing out of the folder";
  // A key in Cyrillic letters keeps them as they are in the file name.
  EXPECT_EQ(SettingsFilePath("/c", Cp("Руководство")), "/c/Руководство.ini");
  // A key of nothing but ".." leaves no part at all, so the file falls back to settings.ini in the
  // folder itself.
  EXPECT_EQ(SettingsFilePath("/c", ".."), "/c/settings.ini");
}

// The values hold '=', ';', '@', '*', spaces and backslashes, and each must come back unchanged
// from a store opened afresh on the same folder.
TEST(SettingsStoreTest, ValuesSurviveAsTheyWereWritten) {
  TempDir dir;
  const std::string key = "Software\\Folio\\Test";
  {
    // This store lives only in its block, so `again` below is a second store reading what the
    // first left on disk.
    QtSettingsStore store(dir.Native());
    EXPECT_EQ(store.Read(key, "favorite_0"), std::nullopt) << "nothing stored yet";
    EXPECT_THAT(store.Names(key), IsEmpty());
    // The change is {values to set, names to remove}, the same two parts FavoritesChange builds
    // from a planned write.
    ASSERT_TRUE(store.Apply(key, {{{"favorite_0", Cp("Глава 5, раздел 2=html_load*view*pages\\ch5.htm")},
                                   {"favorite_1", "x=y;z @odd"},
                                   {"pos_frmMain", "10;20;800;600;0"}},
                                  {}}));
    // This change only removes: favorite_1 goes and the other two stay.
    ASSERT_TRUE(store.Apply(key, {{}, {"favorite_1"}}));
  }
  QtSettingsStore again(dir.Native());
  // ElementsAre checks order as well, so Names must list favorite_0 before pos_frmMain.
  EXPECT_THAT(again.Names(key), ElementsAre("favorite_0", "pos_frmMain"));
  EXPECT_EQ(again.Read(key, "favorite_0"), Cp("Глава 5, раздел 2=html_load*view*pages\\ch5.htm"));
  EXPECT_EQ(again.Read(key, "pos_frmMain"), "10;20;800;600;0");
  EXPECT_TRUE(std::filesystem::exists(dir.Native() + "/Software/Folio/Test.ini"));
  // Location reports the same path the file was written to.
  EXPECT_EQ(again.Location(key), dir.Native() + "/Software/Folio/Test.ini");
}

// A plain file named Software stands where the key's first folder must be made, so Software/Folio
// cannot be created. Write must report this by returning false.
TEST(SettingsStoreTest, AStoreThatCannotBeWrittenSaysSo) {
  TempDir dir;
  dir.Write("Software", "a file where a folder should be");
  QtSettingsStore store(dir.Native());
  EXPECT_FALSE(store.Write("Software\\Folio", "x", "1"));
}

// The favourites stored under the key, in order.
std::vector<std::string> StoredFavorites(SettingsStore& store, const std::string& key) {
  std::vector<std::string> entries;
  // The loop runs up to and including kMaxFavorites, one past the last slot the writers below
  // fill, so a stray extra entry would also show. Missing names are skipped, and the result keeps
  // slot order.
  for (std::size_t n = 0; n <= kMaxFavorites; ++n) {
    if (std::optional<std::string> value = store.Read(key, FavoriteValueName(n))) entries.push_back(*value);
  }
  return entries;
}

SettingsChange FavoritesChange(const std::vector<std::string>& entries,
                               const std::vector<std::string>& stored) {
  // The plan is made against the names already stored, so it can remove slots that the new list no
  // longer fills.
  const FavoritesWrite write = PlanFavoritesWrite(entries, stored);
  return {write.values, write.removals};
}

// A child process saves the two lists in turn and is killed at a random moment. Each round, a
// fresh reader must find exactly one of the two lists and never a mix or a cut list.
TEST(SettingsStoreTest, AWriterKilledWhileSavingLeavesTheOldOrTheNewFavourites) {
  TempDir dir;
  const std::string key = "Software\\Folio\\Kill";
  std::vector<std::string> many;
  std::vector<std::string> few;
  std::vector<std::string> allNames;
  // `many` fills every slot with long values, so switching between the lists rewrites or removes
  // every slot.
  for (std::size_t n = 0; n < kMaxFavorites; ++n) {
    many.push_back(Cp("Раздел ") + std::to_string(n) + "=html_load*view*pages\\long\\section" +
                   std::to_string(n) + ".htm");
    allNames.push_back(FavoriteValueName(n));
  }
  for (int n = 0; n < 3; ++n) few.push_back("Few " + std::to_string(n) + "=tree_go*t*" + std::to_string(n));
  // toMany is planned against an empty store. toFew is planned against every slot name, so it also
  // clears the slots past its third entry.
  const SettingsChange toMany = FavoritesChange(many, {});
  const SettingsChange toFew = FavoritesChange(few, allNames);
  {
    QtSettingsStore store(dir.Native());
    // The file is seeded with the full list before the first kill, so even a writer killed before
    // its first save leaves `many` behind.
    ASSERT_TRUE(store.Apply(key, toMany));
  }

  // The seed comes from random_device, so the kill moments differ from run to run.
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int rounds = 0;
  for (; rounds < 30 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // Saves one list, then the other, as fast as it can, until it is killed.
      QtSettingsStore store(dir.Native());
      // Even i saves `few` and odd i saves `many`. The loop has no end and Apply's result is
      // ignored, so only the SIGKILL stops the child.
      for (int i = 0;; ++i) store.Apply(key, i % 2 == 0 ? toFew : toMany);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    // The child is reaped before the reader opens the file, so no writer is running while the
    // reader checks.
    waitpid(child, &status, 0);
    // WIFSIGNALED tells a death by the signal apart from a normal exit.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ran until it was killed";

    QtSettingsStore reader(dir.Native());
    const std::vector<std::string> stored = StoredFavorites(reader, key);
    // For example, 3 entries pass only if they equal `few`, and kMaxFavorites entries only if they
    // equal `many`. Any other count fails.
    EXPECT_TRUE(stored == many || stored == few) << "round " << rounds << ": " << stored.size() << " entries";
  }
  EXPECT_GE(rounds, 10);
  // The next writer after a kill still gets through.
  QtSettingsStore store(dir.Native());
  // Whatever the last killed writer left behind must not stop a new store from saving and reading
  // back `few`.
  EXPECT_TRUE(store.Apply(key, toFew));
  EXPECT_EQ(StoredFavorites(store, key), few);
}

// Settings files damaged from outside: read as no values, said once, never a
// crash or a hang; the next change keeps the damaged file aside and writes anew.
TEST(SettingsStoreTest, ADamagedFileGivesDefaultsAndOneMessage) {
  std::mt19937 random(24);  // fixed: the same bytes every run
  std::string noise(4096, '\0');
  // Each byte is the low 8 bits of one draw from the seeded generator.
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  // "[General]\n" is 10 bytes and "favorite_0" another 10, so the zero-byte case puts its zero at
  // offset 20, between the name and its '='.
  const std::string good = "[General]\nfavorite_0=a=b\npos_frmMain=1;2;3;4;0\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"random bytes", noise},
      {"a zero byte inside", good.substr(0, 20) + std::string(1, '\0') + good.substr(20)},
      {"cut inside a UTF-8 letter", "[General]\nfavorite_0=\xD0\x93\xD0"},
      {"a huge value", "[General]\nfavorite_0=" + std::string(3 << 20, 'x') + "\n"},
  };
  const std::string key = "Software\\Folio\\Damaged";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder, so one case's .damaged copy and message cannot leak into the
    // next.
    TempDir dir;
    const std::string file = dir.Write("Software/Folio/Damaged.ini", c.bytes);
    RecordingMessageSink messages;
    QtSettingsStore store(dir.Native());
    // The sink is attached before the first read, so the message from that first read is caught.
    store.ReportDamageTo(&messages);
    EXPECT_EQ(store.Read(key, "favorite_0"), std::nullopt);
    // The zero-byte case still holds an intact pos_frmMain line after the zero. Even so it reads
    // as absent: a damaged file yields no values at all.
    EXPECT_EQ(store.Read(key, "pos_frmMain"), std::nullopt);
    EXPECT_THAT(store.Names(key), IsEmpty());
    // Three reads above, yet only one message.
    ASSERT_EQ(messages.Messages().size(), 1u) << "said once, however often it is read";
    EXPECT_NE(messages.Messages().front().text.find(file), std::string::npos) << "the message names the file";

    // The write succeeds despite the damage. Afterwards only favorite_0 exists, so the new file
    // starts from nothing rather than from whatever parts could be read.
    ASSERT_TRUE(store.Write(key, "favorite_0", "new=t"));
    EXPECT_EQ(store.Read(key, "favorite_0"), "new=t");
    EXPECT_THAT(store.Names(key), ElementsAre("favorite_0"));
    // The damaged bytes, the 3 << 20 = 3,145,728-byte value included, are moved unchanged to the
    // file's name with ".damaged" added.
    EXPECT_EQ(test::ReadFile(file + ".damaged"), c.bytes) << "the damaged file is kept aside";
    // Writing the new file does not report the damage a second time.
    EXPECT_EQ(messages.Messages().size(), 1u);
  }
}

// A file cut short at any point reads without a crash or a hang, and the next
// change writes a whole file again.
TEST(SettingsStoreTest, AFileCutAnywhereStillReadsAndIsWrittenWhole) {
  const std::string key = "Software\\Folio\\Cut";
  TempDir source;
  {
    QtSettingsStore store(source.Native());
    ASSERT_TRUE(
        store.Apply(key, {{{"favorite_0", Cp("Глава 5=pages\\ch5.htm")}, {"pos_frmMain", "1;2;3;4;0"}}, {}}));
  }
  // The file is written once by the store itself, so every cut below is a prefix of a real
  // settings file.
  const std::string whole = test::ReadFile(SettingsFilePath(source.Native(), key));
  ASSERT_FALSE(whole.empty());
  // cut runs from 0, an empty file, up to one byte short of the whole, so the complete file itself
  // is never tried here.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    TempDir dir;
    dir.Write("Software/Folio/Cut.ini", whole.substr(0, cut));
    RecordingMessageSink messages;
    QtSettingsStore store(dir.Native());
    store.ReportDamageTo(&messages);
    // The results of Names and Read are ignored. Only returning, and at most one message, is
    // checked.
    store.Names(key);
    store.Read(key, "favorite_0");
    EXPECT_LE(messages.Messages().size(), 1u) << "cut at " << cut;
    // Every cut file must still take a write and give the new value back.
    ASSERT_TRUE(store.Write(key, "pos_frmMain", "5;6;7;8;0")) << "cut at " << cut;
    EXPECT_EQ(store.Read(key, "pos_frmMain"), "5;6;7;8;0") << "cut at " << cut;
  }
}

// Two viewers of the same manual add favourites at the same moment, each saving
// through Update (read what is stored, add its own, write), many times over: no
// entry of either is lost and the file stays whole.
TEST(SettingsStoreTest, TwoWritersAddingFavouritesAtOnceLoseNone) {
  TempDir dir;
  const std::string key = "Software\\Folio\\Both";
  constexpr int kEach = 10;  // two writers: 20 entries, the whole list
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    // Each writer is a separate process with its own store, so the two share nothing but the
    // folder on disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      QtSettingsStore store(dir.Native());
      bool ok = true;
      for (int n = 0; n < kEach; ++n) {
        const std::string entry = "w" + std::to_string(writer) + "-" + std::to_string(n) + "=t" +
                                  std::to_string(writer) + "-" + std::to_string(n);
        // Update hands the callback the values stored at that moment and saves the change it
        // returns. The callback rebuilds the list from those values, replays one addition of its
        // own entry, and plans the change against all stored names.
        ok = store.Update(key, [&entry](const std::map<std::string, std::string>& stored) {
          std::vector<std::pair<std::string, std::string>> values(stored.begin(), stored.end());
          std::vector<std::string> names;
          for (const auto& [name, value] : stored) names.push_back(name);
          return FavoritesChange(ReplayFavorites(StoredFavoriteEntries(values), {{true, entry}}), names);
        }) && ok;
      }
      // _exit leaves the forked copy of the test process without running atexit handlers or static
      // destructors.
      _exit(ok ? 0 : 1);
    }
    writers.push_back(child);
  }
  for (const pid_t child : writers) {
    int status = 0;
    waitpid(child, &status, 0);
    // Exit code 0 means every one of that child's Updates returned true.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save went through";
  }
  QtSettingsStore reader(dir.Native());
  RecordingMessageSink messages;
  // An empty sink after the reads below shows that the concurrent saves left no damaged file.
  reader.ReportDamageTo(&messages);
  std::vector<std::string> stored = StoredFavorites(reader, key);
  // The two writers interleave in any order, so only the set of entries is compared.
  std::sort(stored.begin(), stored.end());
  std::vector<std::string> expected;
  for (int writer = 0; writer < 2; ++writer) {
    for (int n = 0; n < kEach; ++n)
      expected.push_back("w" + std::to_string(writer) + "-" + std::to_string(n) + "=t" +
                         std::to_string(writer) + "-" + std::to_string(n));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected);
  EXPECT_THAT(messages.Messages(), IsEmpty()) << "the file is whole";
}

}  // namespace
}  // namespace folio::test
