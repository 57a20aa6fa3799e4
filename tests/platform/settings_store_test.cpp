// The settings store: where keys go, values as text, atomic changes, and a writer
// killed while saving.

#include "platform/settings_store.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../core/test_support.h"
#include "core/describe/favorites.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SettingsStoreTest, EachKeyIsAFileUnderTheFolder) {
  EXPECT_EQ(SettingsFilePath("/home/u/.config/folio", "Software\\Gradient\\IP3010"),
            "/home/u/.config/folio/Software/Gradient/IP3010.ini");
  EXPECT_EQ(SettingsFilePath("/c/", "\\..\\a\\\\.\\b/"), "/c/a/b.ini") << "no climbing out of the folder";
  EXPECT_EQ(SettingsFilePath("/c", Cp("Руководство")), "/c/Руководство.ini");
  EXPECT_EQ(SettingsFilePath("/c", ".."), "/c/settings.ini");
}

TEST(SettingsStoreTest, ValuesSurviveAsTheyWereWritten) {
  TempDir dir;
  const std::string key = "Software\\Folio\\Test";
  {
    QtSettingsStore store(dir.Native());
    EXPECT_EQ(store.Read(key, "favorite_0"), std::nullopt) << "nothing stored yet";
    EXPECT_THAT(store.Names(key), IsEmpty());
    ASSERT_TRUE(store.Apply(key, {{{"favorite_0", Cp("Глава 5, раздел 2=html_load*view*pages\\ch5.htm")},
                                   {"favorite_1", "x=y;z @odd"},
                                   {"pos_frmMain", "10;20;800;600;0"}},
                                  {}}));
    ASSERT_TRUE(store.Apply(key, {{}, {"favorite_1"}}));
  }
  QtSettingsStore again(dir.Native());
  EXPECT_THAT(again.Names(key), ElementsAre("favorite_0", "pos_frmMain"));
  EXPECT_EQ(again.Read(key, "favorite_0"), Cp("Глава 5, раздел 2=html_load*view*pages\\ch5.htm"));
  EXPECT_EQ(again.Read(key, "pos_frmMain"), "10;20;800;600;0");
  EXPECT_TRUE(std::filesystem::exists(dir.Native() + "/Software/Folio/Test.ini"));
  EXPECT_EQ(again.Location(key), dir.Native() + "/Software/Folio/Test.ini");
}

TEST(SettingsStoreTest, AStoreThatCannotBeWrittenSaysSo) {
  TempDir dir;
  dir.Write("Software", "a file where a folder should be");
  QtSettingsStore store(dir.Native());
  EXPECT_FALSE(store.Write("Software\\Folio", "x", "1"));
}

// The favourites stored under the key, in order.
std::vector<std::string> StoredFavorites(SettingsStore& store, const std::string& key) {
  std::vector<std::string> entries;
  for (std::size_t n = 0; n <= kMaxFavorites; ++n) {
    if (std::optional<std::string> value = store.Read(key, FavoriteValueName(n))) entries.push_back(*value);
  }
  return entries;
}

SettingsChange FavoritesChange(const std::vector<std::string>& entries,
                               const std::vector<std::string>& stored) {
  const FavoritesWrite write = PlanFavoritesWrite(entries, stored);
  return {write.values, write.removals};
}

TEST(SettingsStoreTest, AWriterKilledWhileSavingLeavesTheOldOrTheNewFavourites) {
  TempDir dir;
  const std::string key = "Software\\Folio\\Kill";
  std::vector<std::string> many;
  std::vector<std::string> few;
  std::vector<std::string> allNames;
  for (std::size_t n = 0; n < kMaxFavorites; ++n) {
    many.push_back(Cp("Раздел ") + std::to_string(n) + "=html_load*view*pages\\long\\section" +
                   std::to_string(n) + ".htm");
    allNames.push_back(FavoriteValueName(n));
  }
  for (int n = 0; n < 3; ++n) few.push_back("Few " + std::to_string(n) + "=tree_go*t*" + std::to_string(n));
  const SettingsChange toMany = FavoritesChange(many, {});
  const SettingsChange toFew = FavoritesChange(few, allNames);
  {
    QtSettingsStore store(dir.Native());
    ASSERT_TRUE(store.Apply(key, toMany));
  }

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
      for (int i = 0;; ++i) store.Apply(key, i % 2 == 0 ? toFew : toMany);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ran until it was killed";

    QtSettingsStore reader(dir.Native());
    const std::vector<std::string> stored = StoredFavorites(reader, key);
    EXPECT_TRUE(stored == many || stored == few) << "round " << rounds << ": " << stored.size() << " entries";
  }
  EXPECT_GE(rounds, 10);
  // The next writer after a kill still gets through.
  QtSettingsStore store(dir.Native());
  EXPECT_TRUE(store.Apply(key, toFew));
  EXPECT_EQ(StoredFavorites(store, key), few);
}

}  // namespace
}  // namespace folio::test
